#pragma once
// Regular expressions in the dialect every pattern of tarnvel is written in.
//
// The dialect is Java's (java.util.regex without flags):
//   - `.` matches any code point but "\n", "\r", U+0085, U+2028 and U+2029;
//   - `^` matches only at the start of the subject; `$` at its end or right
//     before one final line terminator ("\r\n", "\n", "\r", U+0085, U+2028,
//     U+2029), never between "\r" and "\n";
//   - `\s` is [ \t\n\x0B\f\r], `\w` is [A-Za-z0-9_], `\d` is [0-9], and `\b`
//     is the boundary between a `\w` character and anything else or the edge;
//   - subjects are UTF-8 and matched code point by code point;
//   - quantifiers are greedy with backtracking, alternatives left to right.
// Replacement templates read "$n" as group n and "\x" as a literal x.
// Patterns are read by Utils/RegexSyntax.h, which lists the constructs
// accepted; a construct the engine would read otherwise is refused.
//
// Three answers differ from those of Java 17's own java.util.regex, by
// decision:
//   - its `\b` counts Unicode letters as word characters ("\bx" finds no
//     boundary in "éx"); the one above counts `\w` characters only;
//   - it can step into the middle of a surrogate pair after an empty match
//     or in a lookbehind; UTF-8 has no such position;
//   - a capture inside an atomic group (?>..) is here the one the match found
//     made, absent when that match did not pass it. Java also keeps what an
//     attempt captured there before the attempt failed (at an earlier start,
//     or before backtracking to a choice made ahead of the group), and
//     reports it for a later match that does not pass that capture:
//     "(?>(a)|b)c|b" finds "b" in "ab" with group 1 absent, where Java
//     gives "a".
//
// This header and Regex.cpp are the only code that knows the engine below.

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Utils {

namespace detail {
struct Compiled;  // the engine's compiled form, known only to Regex.cpp
}

// Raised for a pattern that does not compile (a programming error: every
// pattern of the system is fixed or built from quoted text), for a malformed
// replacement template, for a subject that is not valid UTF-8, and when the
// engine gives up on a subject (match or stack limit): a result is either
// exactly the dialect's or no result at all, never a silent "no match".
class RegexError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One match: the span it covers and its numbered groups. A group that did
// not take part in the match is absent, which differs from an empty group.
// Refers to the subject it was found in, which must outlive it.
class Match {
  public:
    Match(std::string_view subject, std::vector<std::size_t> offsets);

    std::size_t start() const { return offsets_[0]; }
    std::size_t end() const { return offsets_[1]; }
    std::string_view text() const { return group(0); }
    std::string_view subject() const { return subject_; }

    // Number of groups of the pattern, group 0 not counted.
    int groupCount() const { return static_cast<int>(offsets_.size() / 2) - 1; }
    // True when group i took part in the match.
    bool has(int i) const;
    // The text of group i; empty when the group is absent or out of range.
    std::string_view group(int i) const;

  private:
    std::string_view subject_;
    std::vector<std::size_t> offsets_;  // start, end per group; npos when absent
};

class Regex {
  public:
    // Compiles `pattern` once. Throws RegexError naming the pattern and the
    // refused construct, or the engine's message and the offset where it
    // stopped.
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    const std::string& pattern() const { return pattern_; }
    // Text that every match contains, read off the pattern's top level
    // ("" when there is none): a subject without it is not searched at all.
    // Read only by tests.
    const std::string& requiredText() const;
    int groupCount() const;

    // The leftmost match that starts at or after byte offset `from`, or
    // none. Lookbehind may see the text before `from`.
    std::optional<Match> search(std::string_view subject, std::size_t from = 0) const;
    bool found(std::string_view subject) const { return search(subject).has_value(); }

    // A match that covers the whole subject (backtracking included), or none.
    std::optional<Match> matchWhole(std::string_view subject) const;
    bool matchesWhole(std::string_view subject) const { return matchWhole(subject).has_value(); }

    // Every match, left to right, without overlap; after an empty match the
    // next search starts one code point further on. Used only by tests,
    // which check the dialect's empty-match rule through it.
    std::vector<Match> findAll(std::string_view subject) const;

    // Replaces every match by `tmpl` expanded for that match. An absent
    // group inserts nothing. The subject is returned unchanged without a
    // match. Throws RegexError for a template that names a missing group or
    // ends in a lone backslash.
    std::string replaceAll(std::string_view subject, std::string_view tmpl) const;

    struct Replaced {
        std::string text;
        std::size_t count;  // matches replaced
    };
    // replaceAll that also says how many matches it replaced.
    Replaced replaceAllCounted(std::string_view subject, std::string_view tmpl) const;

    // Replaces every match by what `rewrite` returns for it, inserted as it
    // is: nothing in it is read as a group reference or an escape.
    using Rewrite = std::function<std::string(const Match&)>;
    std::string replaceAllWith(std::string_view subject, const Rewrite& rewrite) const;

    // replaceAll and replaceAllWith on `text` itself; return the number of
    // matches replaced. An unmatched text is neither copied nor touched.
    std::size_t replaceAllInPlace(std::string& text, std::string_view tmpl) const;
    std::size_t replaceAllInPlace(std::string& text, const Rewrite& rewrite) const;

    // Replaces the first match only, by `tmpl` expanded. No rule uses it
    // yet; tests keep it exact.
    std::string replaceFirst(std::string_view subject, std::string_view tmpl) const;

    // The pieces between matches. Trailing empty pieces are dropped; a
    // leading empty piece stays only when a match of positive width starts
    // the subject; a subject without a match is one piece, so "" gives {""}.
    std::vector<std::string> split(std::string_view subject) const;

    // A pattern text that matches `literal` exactly, whatever it holds.
    static std::string quote(std::string_view literal);

  private:
    const detail::Compiled& wholeForm() const;

    std::string pattern_;
    std::unique_ptr<detail::Compiled> code_;
    // Anchored at both ends; compiled on first use of matchWhole.
    mutable std::unique_ptr<detail::Compiled> whole_;
    mutable std::once_flag wholeOnce_;
};

}  // namespace Utils
