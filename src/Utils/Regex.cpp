#include "Utils/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include "Utils/RegexSyntax.h"
#include "Utils/RequiredText.h"
#include "Utils/Text.h"

#include <pcre2.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace Utils {
namespace {

constexpr std::size_t kUnset = PCRE2_UNSET;

// PCRE2's own `.` and `$` follow its newline convention, and none of its
// conventions is Java's set of line terminators, so both are spelled out
// (and `\Z`, which means the same as `$` in the dialect).
constexpr std::string_view kDot = "[^\\n\\r\\x{85}\\x{2028}\\x{2029}]";
constexpr std::string_view kDollar =
    "(?=(?:\\r\\n|(?<!\\r)\\n|[\\r\\x{85}\\x{2028}\\x{2029}])?\\z)";

// Spells one code point so that the engine reads exactly that character:
// ASCII letters and digits as they are, other printable ASCII escaped (an
// escaped punctuation character is literal, in a class too), and everything
// else by its number.
std::string spellCodePoint(char32_t c) {
    if (c < 0x80 && std::isalnum(static_cast<unsigned char>(c)))
        return std::string(1, static_cast<char>(c));
    if (c > 0x20 && c < 0x7F)
        return std::string{'\\', static_cast<char>(c)};
    char hex[16];
    std::snprintf(hex, sizeof hex, "\\x{%X}", static_cast<unsigned>(c));
    return hex;
}

std::string spellProperty(const std::string& category, bool negated) {
    return (negated ? "\\P{" : "\\p{") + category + "}";
}

std::string spellClass(const RegexToken& token) {
    std::string out = token.negated ? "[^" : "[";
    for (const ClassMember& member : token.members) {
        switch (member.kind) {
            case ClassMember::Kind::Range:
                out += spellCodePoint(member.lo);
                if (member.hi != member.lo) {
                    out += '-';
                    out += spellCodePoint(member.hi);
                }
                break;
            case ClassMember::Kind::Escape:
                out += std::string{'\\', member.letter};
                break;
            case ClassMember::Kind::Property:
                out += spellProperty(member.category, member.negated);
                break;
        }
    }
    return out + "]";
}

std::string spellToken(const RegexToken& token) {
    using Kind = RegexToken::Kind;
    switch (token.kind) {
        case Kind::Literal:
            return spellCodePoint(token.codePoint);
        case Kind::Dot:
            return std::string(kDot);
        case Kind::ClassEscape:
            return std::string{'\\', token.letter};
        case Kind::Property:
            return spellProperty(token.category, token.negated);
        case Kind::Class:
            return spellClass(token);
        case Kind::Anchor:
            if (token.letter == '$' || token.letter == 'Z')
                return std::string(kDollar);
            return std::string(token.source);
        default:
            // Groups, alternatives and quantifiers are spelled alike in both.
            return std::string(token.source);
    }
}

// The pattern in the engine's syntax, meaning what the dialect means.
std::string engineText(const std::vector<RegexToken>& tokens) {
    std::string out;
    for (const RegexToken& token : tokens)
        out += spellToken(token);
    return out;
}

bool mentionsProperty(const RegexToken& token) {
    if (token.kind == RegexToken::Kind::Property)
        return true;
    return std::any_of(token.members.begin(), token.members.end(),
                       [](const ClassMember& m) { return m.kind == ClassMember::Kind::Property; });
}

// Two optimisations of PCRE2 10.42 change some answers, so each is turned
// off for the patterns in which its fault can show:
// - auto-possessification takes some pairs of properties for disjoint and
//   makes the first repeat possessive: "\P{Zs}*\P{Nl}" finds nothing in
//   "a". PCRE2_NO_AUTO_POSSESS, for the patterns with a property.
// - the start-of-match optimisations misanswer a repeat inside an atomic
//   group under the JIT ("(?>a+?)b" finds nothing in "aab"), and a leading
//   lookahead whose character is required again later, in the interpreter
//   too ("(?=a)x?a" finds nothing in "xa"). PCRE2_NO_START_OPTIMIZE, for
//   the patterns with an atomic group or a lookahead as written; the
//   lookahead that spells `$` requires no character.
// The rules' patterns have no property today, and those with an atomic
// group or a lookahead start with "^", where the start optimisations save
// little.
uint32_t optionsAvoidingFaults(const std::vector<RegexToken>& tokens) {
    uint32_t options = 0;
    for (const RegexToken& token : tokens) {
        if (mentionsProperty(token))
            options |= PCRE2_NO_AUTO_POSSESS;
        if (token.kind == RegexToken::Kind::GroupOpen &&
            (token.group == GroupKind::Atomic || token.group == GroupKind::LookAhead))
            options |= PCRE2_NO_START_OPTIMIZE;
    }
    return options;
}

std::string engineMessage(int code) {
    PCRE2_UCHAR buffer[256];
    int n = pcre2_get_error_message(code, buffer, sizeof buffer);
    return n < 0 ? "error " + std::to_string(code) : std::string(reinterpret_cast<char*>(buffer));
}

std::size_t codePointLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    return 4;
}

// The JIT stack starts small, since its whole size is reserved as address
// space, and becomes kJitStackGrowth times larger each time a match runs out
// of it, up to kLargestJitStack, enough for megabyte lines (the engine's own
// 32 KiB overflows on long repeats).
constexpr std::size_t kFirstJitStack = 128 * 1024;
constexpr std::size_t kLargestJitStack = 256 * 1024 * 1024;
constexpr std::size_t kJitStackGrowth = 8;

// Per-thread matching resources: the JIT stack, limits that turn a runaway
// match into an error instead of a hang, and a pool of match blocks, so
// that a callback may itself match while its caller's scan goes on.
class MatchResources {
  public:
    MatchResources() {
        context_ = pcre2_match_context_create(nullptr);
        if (context_ == nullptr)
            throw std::bad_alloc();
        useJitStack(kFirstJitStack);
        pcre2_set_match_limit(context_, 100'000'000);
        pcre2_set_heap_limit(context_, 512 * 1024);  // KiB, for the interpreter
    }
    ~MatchResources() {
        for (pcre2_match_data* data : pool_)
            pcre2_match_data_free(data);
        pcre2_jit_stack_free(stack_);
        pcre2_match_context_free(context_);
    }
    MatchResources(const MatchResources&) = delete;
    MatchResources& operator=(const MatchResources&) = delete;

    // Replaces the JIT stack by a larger one; false when it is already as
    // large as it may be. No match is running while this is called.
    bool growJitStack() {
        if (stackSize_ >= kLargestJitStack)
            return false;
        useJitStack(std::min(stackSize_ * kJitStackGrowth, kLargestJitStack));
        return true;
    }

    pcre2_match_context* context() const { return context_; }

    pcre2_match_data* acquire(uint32_t pairs) {
        if (!pool_.empty() && pcre2_get_ovector_count(pool_.back()) >= pairs) {
            pcre2_match_data* data = pool_.back();
            pool_.pop_back();
            return data;
        }
        pcre2_match_data* data = pcre2_match_data_create(std::max<uint32_t>(pairs, 16), nullptr);
        if (data == nullptr)
            throw std::bad_alloc();
        return data;
    }
    void release(pcre2_match_data* data) { pool_.push_back(data); }

  private:
    void useJitStack(std::size_t size) {
        pcre2_jit_stack* larger =
            pcre2_jit_stack_create(std::min<std::size_t>(size, 32 * 1024), size, nullptr);
        if (larger == nullptr)
            throw std::bad_alloc();
        pcre2_jit_stack_free(stack_);
        stack_ = larger;
        stackSize_ = size;
        pcre2_jit_stack_assign(context_, nullptr, stack_);
    }

    pcre2_match_context* context_ = nullptr;
    pcre2_jit_stack* stack_ = nullptr;
    std::size_t stackSize_ = 0;
    std::vector<pcre2_match_data*> pool_;
};

MatchResources& resources() {
    thread_local MatchResources r;
    return r;
}

// A match block borrowed from the pool for the length of one scan.
class MatchData {
  public:
    explicit MatchData(uint32_t pairs) : data_(resources().acquire(pairs)) {}
    ~MatchData() { resources().release(data_); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
    pcre2_match_data* get() const { return data_; }

  private:
    pcre2_match_data* data_;
};

// One piece of a parsed replacement template: literal text, or a group.
struct TemplatePiece {
    std::string literal;
    int group = -1;
};

// Reads a template the way Java's Matcher.appendReplacement does: "\x" is a
// literal x, "$" takes one digit and then more digits while the number
// still names a group of the pattern.
std::vector<TemplatePiece> parseTemplate(std::string_view t, int groups) {
    std::vector<TemplatePiece> pieces(1);
    std::size_t i = 0;
    while (i < t.size()) {
        char c = t[i];
        if (c == '\\') {
            if (++i == t.size())
                throw RegexError("replacement ends with a lone backslash");
            std::size_t n = codePointLength(static_cast<unsigned char>(t[i]));
            pieces.back().literal.append(t.substr(i, n));
            i += n;
        } else if (c == '$') {
            if (++i == t.size() || t[i] < '0' || t[i] > '9') {
                throw RegexError("illegal group reference in replacement: " + std::string(t));
            }
            int ref = t[i++] - '0';
            while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
                int longer = ref * 10 + (t[i] - '0');
                if (longer > groups)
                    break;
                ref = longer;
                ++i;
            }
            if (ref > groups)
                throw RegexError("no group " + std::to_string(ref));
            pieces.push_back({"", ref});
            pieces.emplace_back();
        } else {
            pieces.back().literal.push_back(c);
            ++i;
        }
    }
    return pieces;
}

}  // namespace

namespace detail {

struct Compiled {
    pcre2_code* code = nullptr;
    std::string source;    // the pattern in the engine's syntax
    uint32_t pairs = 0;    // ovector pairs: groups + 1
    uint32_t options = 0;  // given to the compiler
    bool jit = false;
    std::string required;  // text every match contains; may be empty
    // The pattern begins with \G: after an empty match at p, the dialect's
    // next search, from p + 1, can no longer match.
    bool startsAtSearchOffset = false;

    Compiled(std::string engineSource, const std::string& shownPattern, uint32_t compileOptions)
        : source(std::move(engineSource)), options(compileOptions) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(source.data()), source.size(),
                             PCRE2_UTF | compileOptions, &error, &offset, nullptr);
        if (code == nullptr) {
            throw RegexError("bad pattern \"" + shownPattern + "\": " + engineMessage(error) +
                             " at offset " + std::to_string(offset));
        }
        // Without JIT support the interpreter serves, with the same results.
        jit = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
        uint32_t captures = 0;
        pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &captures);
        pairs = captures + 1;
    }
    ~Compiled() { pcre2_code_free(code); }
    Compiled(const Compiled&) = delete;
    Compiled& operator=(const Compiled&) = delete;
};

}  // namespace detail

namespace {

using detail::Compiled;

bool isAscii(std::string_view s) {
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; i < s.size(); ++i) {
        if (static_cast<unsigned char>(s[i]) & 0x80)
            return false;
    }
    return true;
}

// The engine must only see valid UTF-8 and whole characters. Checking here,
// once per operation and with an ASCII fast path, is much cheaper than the
// engine's own check, which it would repeat on every call.
void requireValid(std::string_view subject, std::size_t from) {
    if (!isAscii(subject) && !Text::isValidUtf8(subject)) {
        throw RegexError("subject is not valid UTF-8");
    }
    if (from < subject.size() && (static_cast<unsigned char>(subject[from]) & 0xC0) == 0x80) {
        throw RegexError("search offset inside a character");
    }
}

// One match attempt from `from`. A match that runs out of JIT stack is run
// again with a larger one: the answer depends only on the subject.
int matchAt(const Compiled& code, std::string_view subject, std::size_t from,
            pcre2_match_data* data) {
    MatchResources& r = resources();
    auto bytes = reinterpret_cast<PCRE2_SPTR>(subject.data());
    while (true) {
        // The JIT entry skips the checks that requireValid has already made.
        int rc = code.jit ? pcre2_jit_match(code.code, bytes, subject.size(), from,
                                            PCRE2_NO_UTF_CHECK, data, r.context())
                          : pcre2_match(code.code, bytes, subject.size(), from, PCRE2_NO_UTF_CHECK,
                                        data, r.context());
        if (rc != PCRE2_ERROR_JIT_STACKLIMIT || !r.growJitStack())
            return rc;
    }
}

// Walks the matches of `code` in `subject` from `from`, left to right, and
// calls `visit(ovector)` for each until it returns false. After an empty
// match the next search starts one code point further on.
template <typename Visit>
void scan(const Compiled& code, std::string_view subject, std::size_t from, Visit&& visit) {
    requireValid(subject, from);
    if (from > subject.size() || subject.find(code.required, from) == std::string_view::npos)
        return;
    MatchData data(code.pairs);
    while (from <= subject.size()) {
        int rc = matchAt(code, subject, from, data.get());
        if (rc == PCRE2_ERROR_NOMATCH)
            return;
        if (rc < 0)
            throw RegexError("matching failed: " + engineMessage(rc));
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(data.get());
        std::size_t start = ov[0];
        std::size_t end = ov[1];
        if (!visit(ov))
            return;
        if (start == end) {
            if (end == subject.size() || code.startsAtSearchOffset)
                return;
            end += codePointLength(static_cast<unsigned char>(subject[end]));
        }
        from = end;
    }
}

Match makeMatch(std::string_view subject, const PCRE2_SIZE* ov, uint32_t pairs) {
    return Match(subject, std::vector<std::size_t>(ov, ov + 2 * pairs));
}

void appendGroup(std::string& out, std::string_view subject, const PCRE2_SIZE* ov, int group) {
    if (ov[2 * group] == kUnset)
        return;
    out.append(subject.substr(ov[2 * group], ov[2 * group + 1] - ov[2 * group]));
}

void appendExpanded(std::string& out, const std::vector<TemplatePiece>& pieces,
                    std::string_view subject, const PCRE2_SIZE* ov) {
    for (const TemplatePiece& piece : pieces) {
        if (piece.group >= 0) {
            appendGroup(out, subject, ov, piece.group);
        } else {
            out.append(piece.literal);
        }
    }
}

// Replaces matches (all, or only the first) by what `emit` appends for them,
// building the result in `out`. Leaves `out` alone and returns 0 when
// nothing matches, so that callers need not copy an unchanged text.
template <typename Emit>
std::size_t replace(const Compiled& code, std::string_view subject, bool onlyFirst,
                    std::string& out, Emit&& emit) {
    std::size_t copied = 0;
    std::size_t count = 0;
    scan(code, subject, 0, [&](const PCRE2_SIZE* ov) {
        if (count == 0) {
            out.clear();
            out.reserve(subject.size() + 16);
        }
        out.append(subject.substr(copied, ov[0] - copied));
        emit(ov);
        copied = ov[1];
        ++count;
        return !onlyFirst;
    });
    if (count > 0)
        out.append(subject.substr(copied));
    return count;
}

// A template is read on the first match only: most calls find none.
class LazyTemplate {
  public:
    LazyTemplate(std::string_view tmpl, int groups) : tmpl_(tmpl), groups_(groups) {}
    void append(std::string& out, std::string_view subject, const PCRE2_SIZE* ov) {
        if (!pieces_)
            pieces_ = parseTemplate(tmpl_, groups_);
        appendExpanded(out, *pieces_, subject, ov);
    }

  private:
    std::string_view tmpl_;
    int groups_;
    std::optional<std::vector<TemplatePiece>> pieces_;
};

}  // namespace

Match::Match(std::string_view subject, std::vector<std::size_t> offsets)
    : subject_(subject), offsets_(std::move(offsets)) {}

bool Match::has(int i) const {
    return i >= 0 && i <= groupCount() && offsets_[2 * i] != kUnset;
}

std::string_view Match::group(int i) const {
    if (!has(i))
        return {};
    return subject_.substr(offsets_[2 * i], offsets_[2 * i + 1] - offsets_[2 * i]);
}

Regex::Regex(std::string_view pattern) : pattern_(pattern) {
    const std::vector<RegexToken> tokens = readPattern(pattern_);
    code_ = std::make_unique<Compiled>(engineText(tokens), pattern_, optionsAvoidingFaults(tokens));
    code_->required = Utils::requiredText(tokens);
    code_->startsAtSearchOffset = startsAtSearchOffset(tokens);
}

const std::string& Regex::requiredText() const {
    return code_->required;
}

Regex::~Regex() = default;

int Regex::groupCount() const {
    return static_cast<int>(code_->pairs) - 1;
}

const Compiled& Regex::wholeForm() const {
    std::call_once(wholeOnce_, [this] {
        whole_ = std::make_unique<Compiled>("(?:" + code_->source + ")\\z", pattern_,
                                            code_->options | PCRE2_ANCHORED);
        whole_->required = code_->required;
    });
    return *whole_;
}

std::optional<Match> Regex::search(std::string_view subject, std::size_t from) const {
    std::optional<Match> found;
    if (from > subject.size())
        return found;
    scan(*code_, subject, from, [&](const PCRE2_SIZE* ov) {
        found = makeMatch(subject, ov, code_->pairs);
        return false;
    });
    return found;
}

std::optional<Match> Regex::matchWhole(std::string_view subject) const {
    const Compiled& whole = wholeForm();
    std::optional<Match> found;
    scan(whole, subject, 0, [&](const PCRE2_SIZE* ov) {
        found = makeMatch(subject, ov, whole.pairs);
        return false;
    });
    return found;
}

std::vector<Match> Regex::findAll(std::string_view subject) const {
    std::vector<Match> all;
    scan(*code_, subject, 0, [&](const PCRE2_SIZE* ov) {
        all.push_back(makeMatch(subject, ov, code_->pairs));
        return true;
    });
    return all;
}

Regex::Replaced Regex::replaceAllCounted(std::string_view subject, std::string_view tmpl) const {
    LazyTemplate expanded(tmpl, groupCount());
    Replaced result;
    result.count = replace(*code_, subject, false, result.text, [&](const PCRE2_SIZE* ov) {
        expanded.append(result.text, subject, ov);
    });
    if (result.count == 0)
        result.text.assign(subject);
    return result;
}

std::string Regex::replaceAll(std::string_view subject, std::string_view tmpl) const {
    return replaceAllCounted(subject, tmpl).text;
}

std::size_t Regex::replaceAllInPlace(std::string& text, std::string_view tmpl) const {
    LazyTemplate expanded(tmpl, groupCount());
    std::string out;
    std::size_t count = replace(*code_, text, false, out,
                                [&](const PCRE2_SIZE* ov) { expanded.append(out, text, ov); });
    if (count > 0)
        text = std::move(out);
    return count;
}

std::size_t Regex::replaceAllInPlace(std::string& text, const Rewrite& rewrite) const {
    std::string out;
    std::size_t count = replace(*code_, text, false, out, [&](const PCRE2_SIZE* ov) {
        out.append(rewrite(makeMatch(text, ov, code_->pairs)));
    });
    if (count > 0)
        text = std::move(out);
    return count;
}

std::string Regex::replaceAllWith(std::string_view subject, const Rewrite& rewrite) const {
    std::string out(subject);
    replaceAllInPlace(out, rewrite);
    return out;
}

std::string Regex::replaceFirst(std::string_view subject, std::string_view tmpl) const {
    LazyTemplate expanded(tmpl, groupCount());
    std::string out;
    if (replace(*code_, subject, true, out,
                [&](const PCRE2_SIZE* ov) { expanded.append(out, subject, ov); }) == 0)
        out.assign(subject);
    return out;
}

std::vector<std::string> Regex::split(std::string_view subject) const {
    std::vector<std::string> pieces;
    std::size_t index = 0;
    bool matched = false;
    scan(*code_, subject, 0, [&](const PCRE2_SIZE* ov) {
        // A zero-width match at the very start makes no leading empty piece.
        if (ov[0] == 0 && ov[1] == 0)
            return true;
        matched = true;
        pieces.emplace_back(subject.substr(index, ov[0] - index));
        index = ov[1];
        return true;
    });
    if (!matched)
        return {std::string(subject)};
    pieces.emplace_back(subject.substr(index));
    while (!pieces.empty() && pieces.back().empty())
        pieces.pop_back();
    return pieces;
}

std::string Regex::quote(std::string_view literal) {
    std::string out = "\\Q";
    std::size_t current = 0;
    for (std::size_t e = literal.find("\\E"); e != std::string_view::npos;
         e = literal.find("\\E", current)) {
        out.append(literal.substr(current, e - current));
        out.append("\\E\\\\E\\Q");
        current = e + 2;
    }
    out.append(literal.substr(current));
    out.append("\\E");
    return out;
}

}  // namespace Utils
