#include "Core/CollectionOps.h"

#include "Core/Chain.h"
#include "Utils/Regex.h"
#include "Utils/Text.h"

#include <span>
#include <vector>

namespace Core::CollectionOps {
namespace {

std::string mapOfJs(const Utils::Match& m) {
    return mapOfToJs(m.group(1));
}
std::string mapOfPy(const Utils::Match& m) {
    return mapOfToPy(m.group(1));
}

// The rules in the order they run; the order is part of the result. The
// factories come first so that call arguments are already rewritten. LIST_ADD
// precedes LIST_GET, so `m.get(k).add(v)` keeps its add call. LIST_SET
// precedes MAP_PUT, whose JavaScript form is itself a set call. LIST_REMOVE
// and MAP_REMOVE share their pattern: MAP_REMOVE only sees the remove calls
// that LIST_REMOVE's replacements completed.
std::span<const TwinRule> rules() {
    // Static because the chains keep pointers to these patterns. An argument group such as [^)]+
    // ends at the first ")", so inner calls have to be rewritten before outer ones. For Python,
    // "counts.put(key, counts.get(key) + 1)" first becomes "counts.put(key, counts[key] + 1)" by
    // LIST_GET and then "counts[key] = counts[key] + 1" by MAP_PUT; with MAP_PUT first, the value
    // would be cut off inside the get call.
    static const TwinRule table[] = {
        {"NEW_ARRAY_LIST", R"(new\s+ArrayList<[^>]*>\(\))", {"[]"}, {"[]"}},
        {"NEW_HASH_MAP", R"(new\s+HashMap<[^>]*>\(\))", {"new Map()"}, {"{}"}},
        {"NEW_HASH_SET", R"(new\s+HashSet<[^>]*>\(\))", {"new Set()"}, {"set()"}},
        {"NEW_LINKED_LIST", R"(new\s+LinkedList<[^>]*>\(\))", {"[]"}, {"[]"}},
        {"ARRAYS_AS_LIST", R"(Arrays\.asList\(([^)]+)\))", {"[$1]"}, {"[$1]"}},
        {"LIST_OF", R"(List\.of\(([^)]+)\))", {"[$1]"}, {"[$1]"}},
        {"MAP_OF", R"(Map\.of\(([^)]+)\))", computedBy(mapOfJs), computedBy(mapOfPy)},
        {"SET_OF", R"(Set\.of\(([^)]+)\))", {"new Set([$1])"}, {"{$1}"}},
        {"STREAM_FILTER",
         R"((\w+)\.stream\(\)\.filter\(([^)]+)\)\.collect\(Collectors\.toList\(\)\))",
         {"$1.filter($2)"},
         {"list(filter($2, $1))"}},
        {"STREAM_MAP",
         R"((\w+)\.stream\(\)\.map\(([^)]+)\)\.collect\(Collectors\.toList\(\)\))",
         {"$1.map($2)"},
         {"list(map($2, $1))"}},
        {"LIST_ADD", R"((\w+)\.add\(([^)]+)\))", NONE, {"$1.append($2)"}},
        {"LIST_GET", R"((\w+)\.get\((\d+|\w+)\))", {"$1[$2]"}, {"$1[$2]"}},
        {"LIST_SET", R"((\w+)\.set\(([^,]+),\s*([^)]+)\))", {"$1[$2] = $3"}, {"$1[$2] = $3"}},
        {"LIST_REMOVE", R"((\w+)\.remove\(([^)]+)\))", {"$1.splice($2, 1)"}, {"$1.pop($2)"}},
        {"LIST_SIZE", R"((\w+)\.size\(\))", {"$1.length"}, {"len($1)"}},
        {"LIST_CLEAR", R"((\w+)\.clear\(\))", {"$1.length = 0"}, {"$1.clear()"}},
        {"LIST_CONTAINS", R"((\w+)\.contains\(([^)]+)\))", {"$1.includes($2)"}, {"$2 in $1"}},
        {"LIST_IS_EMPTY", R"((\w+)\.isEmpty\(\))", {"$1.length === 0"}, {"len($1) == 0"}},
        {"MAP_PUT", R"((\w+)\.put\(([^,]+),\s*([^)]+)\))", {"$1.set($2, $3)"}, {"$1[$2] = $3"}},
        {"MAP_GET", R"((\w+)\.get\(([^)]+)\))", {"$1.get($2)"}, {"$1[$2]"}},
        {"MAP_REMOVE", R"((\w+)\.remove\(([^)]+)\))", {"$1.delete($2)"}, {"del $1[$2]"}},
        {"MAP_CONTAINS_KEY", R"((\w+)\.containsKey\(([^)]+)\))", {"$1.has($2)"}, {"$2 in $1"}},
        {"MAP_KEY_SET", R"((\w+)\.keySet\(\))", {"Array.from($1.keys())"}, {"$1.keys()"}},
        {"MAP_VALUES", R"((\w+)\.values\(\))", {"Array.from($1.values())"}, {"$1.values()"}},
        {"MAP_ENTRY_SET", R"((\w+)\.entrySet\(\))", {"Array.from($1.entries())"}, {"$1.items()"}},
    };
    return table;
}

// How one target writes a map of key-value pairs.
struct MapForm {
    // The fixed pieces of text around the entries; the ", " between entries is the same for both
    // targets and is written by buildMap.
    std::string_view open;
    std::string_view pairOpen;
    std::string_view keyValue;  // between a key and its value
    std::string_view pairClose;
    std::string_view close;
};

// Takes the pieces two at a time as key and value. For the arguments "a, 1, b, 2" the loop runs
// with i = 0 and i = 2 and gives "new Map([[a, 1], [b, 2]])" or "{a: 1, b: 2}".
std::string buildMap(std::string_view args, const MapForm& form) {
    const std::vector<std::string_view> pieces = Utils::Text::split(args, ',');
    std::string out(form.open);
    // Testing i + 1 drops an unpaired last piece and also holds for an empty list, where size() -
    // 1 would wrap around to a huge unsigned value.
    for (std::size_t i = 0; i + 1 < pieces.size(); i += 2) {
        if (i > 0)
            out += ", ";
        out += form.pairOpen;
        out += Utils::Text::strip(pieces[i]);
        out += form.keyValue;
        out += Utils::Text::strip(pieces[i + 1]);
        out += form.pairClose;
    }
    out += form.close;
    return out;
}

}  // namespace

std::string toJs(std::string_view text) {
    return runTwinChain<rules, Target::JavaScript>(text);
}

std::string toPy(std::string_view text) {
    return runTwinChain<rules, Target::Python>(text);
}

std::string mapOfToJs(std::string_view args) {
    static constexpr MapForm form{"new Map([", "[", ", ", "]", "])"};
    return buildMap(args, form);
}

std::string mapOfToPy(std::string_view args) {
    // Python pairs have no brackets of their own, so both pair marks are empty.
    static constexpr MapForm form{"{", "", ": ", "", "}"};
    return buildMap(args, form);
}

}  // namespace Core::CollectionOps
