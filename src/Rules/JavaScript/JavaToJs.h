#pragma once
// The JavaScript rule set: a Java source text turned line by line into
// JavaScript text. Each classified line gives its own text (or nothing), with
// the source line's indentation in front; block structure stays in braces.

#include "Core/Scope.h"
#include "Rules/Java/JavaParser.h"
#include "Utils/Regex.h"
#include "Utils/StringHash.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Rules::JavaToJs {

// The names declared by a source's field declarations: every use of one in
// the produced text gets "this." in front (see addThisToFields). A name
// declared twice is held once; the names keep the order of their first
// declaration, which is the order they are applied in.
class FieldNames {
  public:
    FieldNames() = default;
    // For tests: the names added in order.
    FieldNames(std::initializer_list<std::string_view> names);

    // Adds `name` unless it is held already.
    void add(std::string_view name);
    bool empty() const { return fields_.empty(); }
    std::size_t size() const { return fields_.size(); }  // for tests

    // The text with "this." before every use of every name (the behaviour of
    // addThisToFields for a non-empty set).
    std::string prefixUses(std::string_view text) const;

  private:
    struct Field {
        std::string name;
        std::string doubled;                // "this.this." + name
        std::unique_ptr<Utils::Regex> use;  // compiled only for the name-by-name form
    };

    std::string prefixInOneScan(std::string_view text) const;
    std::string prefixNameByName(std::string_view text) const;
    std::string undoDoubledPrefixes(std::string text) const;
    void compileUsePatterns();

    std::vector<Field> fields_;
    std::unordered_set<std::string, Utils::StringHash, std::equal_to<>> index_;
    // True while every name is a plain word other than "this": then one scan
    // over the text finds the same uses as one pattern per name.
    bool oneScan_ = true;
};

// The whole translation of one source text, import header first; before the
// pipeline's clean-up. Never fails.
std::string run(std::string_view source);

// The JavaScript text for one classified line (possibly several lines joined
// by "\n", each beginning with the line's indentation), or nothing when the
// line is dropped. Pushes a frame on `scope` for lines that open a block and
// declares the name of a local declaration. A line whose text does not fit
// the pattern of its kind (the classifier never produces one) is converted
// as OTHER.
std::optional<std::string> convert(const JavaParser::Line& line, Core::Scope& scope);

// The expression pass: string, collection and expression rewriting, then
// casts, instanceof, lambdas, method references and the exception accessors.
std::string applyAll(std::string_view text);
// applyAll for a condition: instanceof rewritten once more, then stripped.
std::string applyAllCond(std::string_view text);

// A Java parameter list as a comma-separated list of names; "" for a blank
// list. A blank parameter gives an empty name, and no ", " is written while
// the result is still empty ("int a, , int b" gives "a, , b", ", int b" "b").
std::string cleanParams(std::string_view list);
// One line indent + "this.N = N;" per component N, each ending in "\n"; ""
// for a blank list.
std::string buildAssignments(std::string_view list, std::string_view indent);

// "this." before each use of a field name: a name neither preceded by a word
// character or "." nor followed by a word character or "(", anywhere in the
// text (comments and string literals included); a "this.this.N" that results
// or was there already becomes "this.N". The text as it is for no names.
std::string addThisToFields(std::string_view text, const FieldNames& fieldNames);

// The shared line-part helpers (Rules/Java/LineParts.h), kept for tests.
std::string_view extractInner(std::string_view text, std::string_view marker);
std::optional<Utils::Match> firstMatch(std::string_view text,
                                       std::initializer_list<const Utils::Regex*> patterns);

// The class form of a record header: the class line, a constructor taking
// the components and assigning each to its field, and the constructor's
// closing line; the class itself stays open. Lines joined by "\n".
std::string recordForm(std::string_view indent, std::string_view name, std::string_view components);
// A synchronized block as a comment naming the lock, then a bare "{" line.
std::string synchronizedForm(std::string_view indent, std::string_view lock);

}  // namespace Rules::JavaToJs
