/*
 * Feeds Java collection code to CollectionOps::toJs and toPy and compares the exact text each
 * returns. Most tests are tables whose rows hold the Java input, the JavaScript result and the
 * Python result, in that order. The rules rewrite text without knowing types or nesting, so many
 * rows pin inputs that stay unchanged or come out cut in odd places. A changed pattern or rule
 * order shows up here as a changed string.
 */
#include "Core/CollectionOps.h"
#include "Support/TwinRows.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

namespace CollectionOps = Core::CollectionOps;

void expectRows(std::initializer_list<TestSupport::TwinRow> rows) {
    TestSupport::expectTwins(rows, CollectionOps::toJs, CollectionOps::toPy);
}

// Only a constructor with a flat type list in angle brackets and empty parentheses is rewritten. A
// raw type, a capacity argument, a nested type list or LinkedHashMap leaves the text as it was,
// and so does the declared type on the left.
TEST(CollectionOpsTest, Constructions) {
    expectRows({
        {"List<String> xs = new ArrayList<String>();", "List<String> xs = [];",
         "List<String> xs = [];"},
        {"new  HashMap<String, Integer>()", "new Map()", "{}"},
        {"new HashSet<>()", "new Set()", "set()"},
        {"new LinkedList<>()", "[]", "[]"},
        {"new ArrayList()", "new ArrayList()", "new ArrayList()"},
        {"new ArrayList<>(10)", "new ArrayList<>(10)", "new ArrayList<>(10)"},
        {"new HashMap<String, List<Integer>>()", "new HashMap<String, List<Integer>>()",
         "new HashMap<String, List<Integer>>()"},
        {"new LinkedHashMap<>()", "new LinkedHashMap<>()", "new LinkedHashMap<>()"},
    });
}

// Factories without arguments stay as they are.
TEST(CollectionOpsTest, Factories) {
    expectRows({
        {"Arrays.asList(1, 2)", "[1, 2]", "[1, 2]"},
        {"List.of(a)", "[a]", "[a]"},
        {"Set.of(a, b)", "new Set([a, b])", "{a, b}"},
        {"List.of() Set.of() Map.of() Arrays.asList()",
         "List.of() Set.of() Map.of() Arrays.asList()",
         "List.of() Set.of() Map.of() Arrays.asList()"},
        // No word boundary before the factory's class name.
        {"ImmutableList.of(a, b)", "Immutable[a, b]", "Immutable[a, b]"},
        {"EnumSet.of(A, B)", "Enumnew Set([A, B])", "Enum{A, B}"},
    });
}

// Arguments are cut at every comma, even inside quotes, then paired; an odd last piece is dropped.
// `"a,b", 1` gives the pieces `"a`, `b"` and `1`, so the first two pair up and 1 is lost. An empty
// piece in the middle keeps its place. The argument text ends at the first ")", which is why f(x)
// leaves a ")" after the result.
TEST(CollectionOpsTest, MapOfPairsItsArguments) {
    expectRows({
        {"Map.of(a, 1, b, 2)", "new Map([[a, 1], [b, 2]])", "{a: 1, b: 2}"},
        {"Map.of(a, 1, b)", "new Map([[a, 1]])", "{a: 1}"},
        {"Map.of(x)", "new Map([])", "{}"},
        {"Map.of(a, , b, c)", "new Map([[a, ], [b, c]])", "{a: , b: c}"},
        {"Map.of(,a,1)", "new Map([[, a]])", "{: a}"},
        {"Map.of(a,1,)", "new Map([[a, 1]])", "{a: 1}"},
        {"Map.of(\"a,b\", 1)", "new Map([[\"a, b\"]])", "{\"a: b\"}"},
        // The inner list is made first; its comma splits the pieces too.
        {"Map.of(a, List.of(1, 2))", "new Map([[a, [1]])", "{a: [1}"},
        {"Map.of(k, f(x))", "new Map([[k, f(x]]))", "{k: f(x})"},
    });
    // toJs leaves `Map.of()` alone, as the Factories rows show, so the empty argument text is
    // tried by a direct call.
    EXPECT_EQ(CollectionOps::mapOfToJs(""), "new Map([])");
    EXPECT_EQ(CollectionOps::mapOfToPy(",,,"), "{}");
    // Tabs, line ends and spaces around each piece are trimmed.
    EXPECT_EQ(CollectionOps::mapOfToPy("\t k \t,\n v "), "{k: v}");
}

// One filter or map step collected to a list is rewritten, its lambda text carried over as is.
// Parentheses inside the lambda, a second step, toSet or a space before the step prevent the
// match.
TEST(CollectionOpsTest, Streams) {
    expectRows({
        {"xs.stream().filter(x -> x > 0).collect(Collectors.toList())", "xs.filter(x -> x > 0)",
         "list(filter(x -> x > 0, xs))"},
        {"xs.stream().map(x -> x * 2).collect(Collectors.toList())", "xs.map(x -> x * 2)",
         "list(map(x -> x * 2, xs))"},
        {"nums.stream().map(n -> f(n)).collect(Collectors.toList())",
         "nums.stream().map(n -> f(n)).collect(Collectors.toList())",
         "nums.stream().map(n -> f(n)).collect(Collectors.toList())"},
        {"xs.stream().map(f).map(g).collect(Collectors.toList())",
         "xs.stream().map(f).map(g).collect(Collectors.toList())",
         "xs.stream().map(f).map(g).collect(Collectors.toList())"},
        {"xs.stream().map(f).collect(Collectors.toSet())",
         "xs.stream().map(f).collect(Collectors.toSet())",
         "xs.stream().map(f).collect(Collectors.toSet())"},
        {"xs.stream() .map(f).collect(Collectors.toList())",
         "xs.stream() .map(f).collect(Collectors.toList())",
         "xs.stream() .map(f).collect(Collectors.toList())"},
    });
}

// Names carry no type, so `map.remove(k)` gets the list form. A receiver must end in a word: in
// `x.get(i).get(j)` the second get follows "]" after the first rewrite and stays. An index such as
// `k + 1` is rewritten for Python but not for JavaScript.
TEST(CollectionOpsTest, ListAndMapCalls) {
    expectRows({
        {"list.add(x)", "list.add(x)", "list.append(x)"},
        {"list.add(0, x)", "list.add(0, x)", "list.append(0, x)"},
        {"map.get(key)", "map[key]", "map[key]"},
        {"map.get(k + 1)", "map.get(k + 1)", "map[k + 1]"},
        {"getList().get(0)", "getList().get(0)", "getList().get(0)"},
        {"this.items.get(0)", "this.items[0]", "this.items[0]"},
        {"x.get(i).get(j)", "x[i].get(j)", "x[i].get(j)"},
        {"xs.set(i, v)", "xs[i] = v", "xs[i] = v"},
        {"m.put(k ,  v)", "m.set(k , v)", "m[k ] = v"},
        {"map.remove(k)", "map.splice(k, 1)", "map.pop(k)"},
        {"m.size()", "m.length", "len(m)"},
        {"m.clear()", "m.length = 0", "m.clear()"},
        {"m.isEmpty()", "m.length === 0", "len(m) == 0"},
        {"s.contains(x)", "s.includes(x)", "x in s"},
        {"m.containsKey(k)", "m.has(k)", "k in m"},
        {"m.keySet()", "Array.from(m.keys())", "m.keys()"},
        {"m.values()", "Array.from(m.values())", "m.values()"},
        {"m.entrySet()", "Array.from(m.entries())", "m.items()"},
    });
}

// Rules run one after another over the whole text, each seeing what the earlier ones left. For
// `a.remove(b.remove(c))` in JavaScript, LIST_REMOVE takes the text up to the first ")" and gives
// `a.splice(b.remove(c, 1))`; MAP_REMOVE then turns the inner call into `b.delete(c, 1)`.
TEST(CollectionOpsTest, RuleOrder) {
    expectRows({
        // LIST_ADD runs before LIST_GET has made a receiver word for the add.
        {"m.get(k).add(v)", "m[k].add(v)", "m[k].add(v)"},
        // LIST_SET runs before MAP_PUT makes its JavaScript set call.
        {"m.put(k, v)", "m.set(k, v)", "m[k] = v"},
        // MAP_REMOVE sees only the call that LIST_REMOVE completed inside.
        {"a.remove(b.remove(c))", "a.splice(b.delete(c, 1))", "a.pop(del b[c])"},
        // LIST_REMOVE cuts the size call before LIST_SIZE can see it.
        {"list.remove(list.size() - 1)", "list.splice(list.size(, 1) - 1)",
         "list.pop(len(list) - 1)"},
        // MAP_GET finds the inner call once MAP_PUT has left its ")" behind.
        {"map.put(k, map2.get(key + 1))", "map.set(k, map2.get(key + 1))",
         "map[k] = map2[key + 1]"},
    });
}

// Captured text must be copied literally, so "$1" in an argument is not expanded as a group
// reference. The doubled backslashes are C++ escapes: the input holds a backslash and an n, not a
// line end.
TEST(CollectionOpsTest, DollarsAndBackslashesPassThrough) {
    expectRows({
        {"Map.of(\"$x\", 1)", "new Map([[\"$x\", 1]])", "{\"$x\": 1}"},
        {"Map.of(\"\\\\\", \"$1\")", "new Map([[\"\\\\\", \"$1\"]])", "{\"\\\\\": \"$1\"}"},
        {"xs.add(\"$2\\n\")", "xs.add(\"$2\\n\")", "xs.append(\"$2\\n\")"},
        {"xs.contains($0)", "xs.includes($0)", "$0 in xs"},
    });
}

}  // namespace
