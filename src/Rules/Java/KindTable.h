#pragma once
// The shape both rule sets give their conversion: a table of one row per
// line kind, in the order of Kind, that names the pattern whose groups the
// row reads, the rule set's own block bookkeeping, and how the line is
// rendered. A line whose kind's pattern does not match (only a line not made
// by the classifier can miss) is converted by the OTHER row instead.

#include "Core/Scope.h"
#include "Rules/Java/JavaParser.h"
#include "Rules/Java/JavaSyntax.h"
#include "Utils/Regex.h"
#include "Utils/Text.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Rules::KindTable {

using Kind = JavaParser::Kind;
using Line = JavaParser::Line;

// What one line is made of while its row renders it.
struct Parts {
    const Line& line;
    const Utils::Match* match;  // of the row's pattern; null when the row names none
    Core::Scope& scope;

    std::string_view g(int i) const { return match->group(i); }
    bool has(int i) const { return match->has(i); }
    std::optional<std::string_view> optional(int i) const {
        if (!has(i))
            return std::nullopt;
        return g(i);
    }
    // The line's indentation followed by `parts`.
    template <typename... Texts>
    std::string in(const Texts&... parts) const {
        return Utils::Text::concat({line.indent, std::string_view(parts)...});
    }
};

// The target text of a line, which may hold several lines joined by "\n".
using Render = std::string (*)(const Parts&);
// The render of a row whose lines give nothing: they are dropped.
inline constexpr Render DROPPED = nullptr;

template <typename Block>
struct Row {
    Kind kind;
    const LinePattern JavaSyntax::*pattern;  // null: the render needs no groups
    Block block;                             // what the line does to the blocks
    Render render;
};

constexpr std::size_t KIND_COUNT = static_cast<std::size_t>(Kind::OTHER) + 1;

// For a static_assert: one row per kind, in the order of Kind.
template <typename Block>
constexpr bool followsKinds(std::span<const Row<Block>> rows) {
    if (rows.size() != KIND_COUNT)
        return false;
    for (std::size_t i = 0; i < KIND_COUNT; ++i) {
        if (static_cast<std::size_t>(rows[i].kind) != i)
            return false;
    }
    return true;
}

// The line rendered by its kind's row (the OTHER row when the kind's pattern
// misses), nothing for a dropped line; then `track(row.block)`, dropped
// lines included.
template <typename Block, typename Track>
std::optional<std::string> convert(std::span<const Row<Block>> rows, const Line& line,
                                   Core::Scope& scope, Track&& track) {
    const Row<Block>* row = &rows[static_cast<std::size_t>(line.kind)];
    std::optional<Utils::Match> match;
    if (row->pattern) {
        match = (JavaSyntax::get().*row->pattern).search(line.text);
        if (!match)
            row = &rows[static_cast<std::size_t>(Kind::OTHER)];
    }
    std::optional<std::string> text;
    if (row->render != DROPPED)
        text = row->render(Parts{line, match ? &*match : nullptr, scope});
    track(row->block);
    return text;
}

// A local declaration in the first of the three VAR_DECL forms that
// matches: the declared name, recorded as "var" in the top frame of the
// parts' scope, and the initial value as written.
struct Declaration {
    std::string_view name;
    std::string_view value;
};
std::optional<Declaration> declaration(const Parts& parts);

}  // namespace Rules::KindTable
