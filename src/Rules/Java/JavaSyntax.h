#pragma once
// The compiled Java-syntax patterns shared by the line classifier and both
// rule sets, and the ordered table of tests that picks a line's kind.
//
// The classifier tests the first 43 patterns, the line patterns; the rule
// sets match many of them again to take a line's parts out (the group
// numbers are noted beside each), and the last six serve only the rule
// sets' expression rewriting. Three line patterns, whose backtracking grows
// with the square of some long lines, carry a linear fast form.

#include "Rules/Java/FastSearch.h"
#include "Rules/Java/JavaParser.h"
#include "Rules/Java/LinePattern.h"
#include "Utils/Regex.h"

#include <algorithm>
#include <array>

namespace Rules {

struct JavaSyntax {
    // The one shared instance, compiled on first use.
    static const JavaSyntax& get();

    const LinePattern BLOCK_COMMENT_START_PATTERN{R"(^\s*/\*.*)"};
    const LinePattern PACKAGE_PATTERN{R"(^\s*package\s+[\w.]+;)"};
    const LinePattern IMPORT_PATTERN{R"(^\s*import\s+[\w.]+(?:\*)?;)"};
    const LinePattern ANNOTATION_PATTERN{R"(^\s*@\w+.*)"};
    const LinePattern LINE_COMMENT_PATTERN{R"(^\s*//.*)"};
    const LinePattern CLOSE_CURLY_PATTERN{R"(^\s*\}\s*$)"};
    // 1 indentation, 2 condition.
    const LinePattern DO_WHILE_END_PATTERN{R"(^(\s*)\}\s*while\s*\((.+)\)\s*;)"};
    // 1 indentation.
    const LinePattern MAIN_DEF_PATTERN{R"(^(\s*)public\s+static\s+void\s+main\s*\(.*\)\s*\{?)"};
    // 1 indentation, 2 record name, 3 component list.
    const LinePattern RECORD_DEF_PATTERN{
        R"(^(\s*)(?:public\s+)?record\s+(\w+)\s*\(([^)]*)\)\s*\{?)"};
    // 1 indentation, 2 enum name.
    const LinePattern ENUM_DEF_PATTERN{R"(^(\s*)(?:public\s+)?enum\s+(\w+)\s*\{?)"};
    // 1 indentation, 2 class name, 3 superclass (absent without extends),
    // 4 interfaces as written (absent without implements).
    const LinePattern CLASS_DEF_PATTERN{
        R"(^(\s*)(?:public\s+|private\s+|protected\s+)?(?:abstract\s+|final\s+)?class\s+(\w+)(?:\s+extends\s+(\w+))?(?:\s+implements\s+([\w,\s]+))?\s*\{?)"};
    // 1 indentation, 2 interface name.
    const LinePattern INTERFACE_DEF_PATTERN{
        R"(^(\s*)(?:public\s+)?interface\s+(\w+)(?:\s+extends\s+[\w,\s]+)?\s*\{?)"};
    // 1 indentation.
    const LinePattern STATIC_INIT_PATTERN{R"(^(\s*)static\s*\{)"};
    // 1 indentation, 2 lock expression.
    const LinePattern SYNCHRONIZED_PATTERN{R"(^(\s*)synchronized\s*\(([^)]+)\)\s*\{?)"};
    // 1 indentation, 2 selector.
    const LinePattern SWITCH_PATTERN{R"(^(\s*)switch\s*\(([^)]+)\)\s*\{?)"};
    // 1 indentation, 2 label.
    const LinePattern CASE_PATTERN{R"(^(\s*)case\s+([^:]+):\s*$)"};
    // 1 indentation.
    const LinePattern DEFAULT_CASE_PATTERN{R"(^(\s*)default:\s*$)"};
    // 1 indentation.
    const LinePattern BREAK_PATTERN{R"(^(\s*)break;\s*$)"};
    // 1 indentation.
    const LinePattern CONTINUE_PATTERN{R"(^(\s*)continue;\s*$)"};
    // 1 indentation, 2 loop variable, 3 iterated expression.
    const LinePattern FOR_EACH_PATTERN{
        R"(^(\s*)for\s*\(\s*(?:[\w<>]+)\s+(\w+)\s*:\s*([^)]+)\)\s*\{?)"};
    // 1 indentation, 2 loop variable, 3 start expression, 4 bound expression.
    //
    // In "\s*([^;]+)\s*;" every way of splitting the text reaches the same
    // ";" (the first one), and the pattern goes on from there alike, so only
    // the first split can succeed: the blanks, then the rest up to the ";",
    // or the last blank when nothing else stands before it. The fast form's
    // atomic groups commit to that split instead of retrying every other one.
    const LinePattern FOR_I_DOWN_PATTERN{
        R"(^(\s*)for\s*\(\s*(?:int|long)\s+(\w+)\s*=\s*([^;]+)\s*;\s*\w+\s*>\s*([^;]+)\s*;.*\)\s*\{?)",
        LinePattern::OnePath{
            R"(^(\s*)for\s*\(\s*(?:int|long)\s+(\w+)\s*=(?>\s*([^;\s][^;]*+|\s))\s*;\s*\w+\s*>(?>\s*([^;\s][^;]*+|\s))\s*;.*\)\s*\{?)"}};
    // 1 indentation, 2 loop variable, 3 start number, 4 bound expression.
    // The start is a number, which backtracks into nothing; the fast form
    // takes the bound as FOR_I_DOWN_PATTERN's does.
    const LinePattern FOR_I_PATTERN{
        R"(^(\s*)for\s*\(\s*(?:int|long)\s+(\w+)\s*=\s*(\d+)\s*;\s*\w+\s*<\s*([^;]+)\s*;.*\)\s*\{?)",
        LinePattern::OnePath{
            R"(^(\s*)for\s*\(\s*(?:int|long)\s+(\w+)\s*=\s*(\d+)\s*;\s*\w+\s*<(?>\s*([^;\s][^;]*+|\s))\s*;.*\)\s*\{?)"}};
    // 1 indentation.
    const LinePattern DO_WHILE_PATTERN{R"(^(\s*)do\s*\{\s*$)"};
    // 1 indentation, 2 condition.
    const LinePattern WHILE_PATTERN{R"(^(\s*)while\s*\((.+)\)\s*\{?)"};
    // 1 indentation, 2 condition.
    const LinePattern ELSE_IF_PATTERN{R"(^(\s*)\}?\s*else\s+if\s*\((.+)\)\s*\{?)"};
    // 1 indentation.
    const LinePattern ELSE_PATTERN{R"(^(\s*)\}?\s*else\s*\{?)"};
    // 1 indentation, 2 condition.
    const LinePattern IF_PATTERN{R"(^(\s*)if\s*\((.+)\)\s*\{?)"};
    // 1 indentation.
    const LinePattern TRY_PATTERN{R"(^(\s*)try\s*\{?)"};
    // 1 indentation, 2 exception type or types joined by "|", 3 variable.
    const LinePattern CATCH_PATTERN{R"(^(\s*)\}?\s*catch\s*\(\s*([\w|]+)\s+(\w+)\s*\)\s*\{?)"};
    // 1 indentation.
    const LinePattern FINALLY_PATTERN{R"(^(\s*)\}?\s*finally\s*\{?)"};
    // 1 indentation, 2 class name, 3 argument text.
    const LinePattern THROW_NEW_PATTERN{R"(^(\s*)throw\s+new\s+(\w+)\s*\(([^)]*)\)\s*;)"};
    // 1 indentation, 2 variable.
    const LinePattern RETHROW_PATTERN{R"(^(\s*)throw\s+(\w+)\s*;)"};
    // 1 indentation, 2 argument text.
    const LinePattern SUPER_CALL_PATTERN{R"(^(\s*)super\(([^)]*)\);)"};
    // 1 indentation.
    const LinePattern RETURN_VOID_PATTERN{R"(^(\s*)return;$)"};
    // 1 indentation, 2 returned expression.
    const LinePattern RETURN_PATTERN{R"(^(\s*)return\s+(.*);$)"};
    // Not anchored: a print call anywhere in the line.
    const LinePattern SYSOUT_PATTERN{R"(System\.out\.print(?:ln)?\()"};
    const LinePattern SYSERR_PATTERN{R"(System\.err\.print(?:ln)?\()"};
    // 1 indentation, 2 type, 3 field name.
    const LinePattern FIELD_DECL_PATTERN{
        R"(^(\s*)(?:private\s+|public\s+|protected\s+|static\s+|final\s+)+([\w<>\[\]]+)\s+(\w+)\s*;)"};
    // The three declaration forms, tried in this order: 1 indentation,
    // 2 variable, 3 initial value; the object form has the type as 2, then
    // 3 variable, 4 initial value.
    const LinePattern VAR_DECL_PRIMITIVE_PATTERN{
        R"(^(\s*)(?:final\s+)?(?:int|long|double|float|boolean|String|char|byte|short)\s+(\w+)\s*=\s*(.+);)"};
    const LinePattern VAR_DECL_OBJECT_PATTERN{
        R"(^(\s*)(?:final\s+)?([A-Z][\w<>,\s]*)\s+(\w+)\s*=\s*(.+);)"};
    const LinePattern VAR_DECL_VAR_PATTERN{R"(^(\s*)var\s+(\w+)\s*=\s*(.+);)"};
    // 1 indentation, 2 return type (whatever the type run took: it may be
    // several words or indentation alone), 3 method name, 4 parameter list.
    const LinePattern METHOD_DEF_PATTERN{
        R"(^(\s*)(?:public\s+|private\s+|protected\s+|static\s+|final\s+|synchronized\s+|default\s+)*([\w<>\[\]?,\s]+)\s+(\w+)\s*\(([^)]*)\)\s*(?:throws\s+[\w,\s]+)?\s*\{?)",
        FastSearch::methodDef};
    const LinePattern BLOCK_COMMENT_END_PATTERN{R"(.*\*/\s*$)"};

    // Expression rewriting only.
    // 1 member name.
    const Utils::Regex THIS_FIELD{R"(this\.(\w+))"};
    const Utils::Regex PRIMITIVE_CAST{R"(\((?:int|long|double|float|String|char|byte|short)\)\s*)"};
    // 1 parameter list, 2 body (the rest of the line).
    const Utils::Regex LAMBDA_ARROW{R"(\(([^)]*)\)\s*->\s*\{?(.*))"};
    // 1 class or receiver, 2 method name.
    const Utils::Regex METHOD_REF{R"((\w+)::(\w+))"};
    // 1 method name, 2 argument text.
    const Utils::Regex SUPER_MEMBER_CALL{R"(super\.(\w+)\(([^)]*)\))"};
    // 1 tested value, 2 type name.
    const Utils::Regex INSTANCEOF_TEST{R"((\w+)\s+instanceof\s+(\w+))"};
};

// One test of the classification: a kind, the pattern that claims a line
// for it, and how the pattern is tried: a match anywhere (a pattern that
// starts with "^" can still only match at the start), or a match of the
// entire line.
struct ClassifyStep {
    enum class Test { Search, Whole };

    JavaParser::Kind kind;
    const LinePattern JavaSyntax::*pattern;
    Test test;
};

// The tests that decide a line's kind once the blank and block-comment
// steps have passed it on, in the order they are tried; the first that
// succeeds decides, and a line that none claims is OTHER. THROW, VAR_DECL
// and COMMENT have more than one row; SUPER_METHOD has none.
inline constexpr std::array<ClassifyStep, 42> CLASSIFY_STEPS = [] {
    using enum JavaParser::Kind;
    using enum ClassifyStep::Test;
    using S = JavaSyntax;
    return std::array<ClassifyStep, 42>{{
        {PACKAGE, &S::PACKAGE_PATTERN, Search},
        {IMPORT, &S::IMPORT_PATTERN, Search},
        {ANNOTATION, &S::ANNOTATION_PATTERN, Search},
        {COMMENT, &S::LINE_COMMENT_PATTERN, Search},
        // Reached only by a comment that also closes on its line.
        {COMMENT, &S::BLOCK_COMMENT_START_PATTERN, Search},
        {CLOSE_CURLY, &S::CLOSE_CURLY_PATTERN, Whole},
        {DO_WHILE_END, &S::DO_WHILE_END_PATTERN, Search},
        {MAIN_DEF, &S::MAIN_DEF_PATTERN, Search},
        {RECORD_DEF, &S::RECORD_DEF_PATTERN, Search},
        {ENUM_DEF, &S::ENUM_DEF_PATTERN, Search},
        {CLASS_DEF, &S::CLASS_DEF_PATTERN, Search},
        {INTERFACE_DEF, &S::INTERFACE_DEF_PATTERN, Search},
        {STATIC_INIT, &S::STATIC_INIT_PATTERN, Search},
        {SYNCHRONIZED, &S::SYNCHRONIZED_PATTERN, Search},
        {SWITCH, &S::SWITCH_PATTERN, Search},
        {CASE, &S::CASE_PATTERN, Search},
        {DEFAULT_CASE, &S::DEFAULT_CASE_PATTERN, Search},
        {BREAK, &S::BREAK_PATTERN, Whole},
        {CONTINUE, &S::CONTINUE_PATTERN, Whole},
        {FOR_EACH, &S::FOR_EACH_PATTERN, Search},
        // Before FOR_I: it takes any start expression.
        {FOR_I_DOWN, &S::FOR_I_DOWN_PATTERN, Search},
        {FOR_I, &S::FOR_I_PATTERN, Search},
        {DO_WHILE, &S::DO_WHILE_PATTERN, Search},
        {WHILE, &S::WHILE_PATTERN, Search},
        {ELSE_IF, &S::ELSE_IF_PATTERN, Search},
        {ELSE, &S::ELSE_PATTERN, Search},
        {IF, &S::IF_PATTERN, Search},
        {TRY, &S::TRY_PATTERN, Whole},
        {CATCH, &S::CATCH_PATTERN, Search},
        {FINALLY, &S::FINALLY_PATTERN, Search},
        {THROW, &S::THROW_NEW_PATTERN, Search},
        {THROW, &S::RETHROW_PATTERN, Search},
        {SUPER_CALL, &S::SUPER_CALL_PATTERN, Search},
        {RETURN_VOID, &S::RETURN_VOID_PATTERN, Whole},
        {RETURN, &S::RETURN_PATTERN, Search},
        {SYSOUT, &S::SYSOUT_PATTERN, Search},
        {SYSERR, &S::SYSERR_PATTERN, Search},
        {FIELD_DECL, &S::FIELD_DECL_PATTERN, Search},
        {VAR_DECL, &S::VAR_DECL_PRIMITIVE_PATTERN, Search},
        {VAR_DECL, &S::VAR_DECL_OBJECT_PATTERN, Search},
        {VAR_DECL, &S::VAR_DECL_VAR_PATTERN, Search},
        // Last: it also claims indented calls and anything else shaped like a header.
        {METHOD_DEF, &S::METHOD_DEF_PATTERN, Search},
    }};
}();
static_assert(std::ranges::none_of(CLASSIFY_STEPS,
                                   [](const ClassifyStep& step) {
                                       return step.pattern == nullptr;
                                   }),
              "every classification row names its pattern");

}  // namespace Rules
