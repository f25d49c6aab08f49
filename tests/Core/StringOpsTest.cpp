/*
 * Checks the rewriting of Java string calls and number parsing into JavaScript and Python. Whole
 * expressions run through toJs and toPy by way of expectRows, while the last test asks mapMethodJs
 * and mapMethodPy directly with a receiver, a method name and an argument text. The rewriting
 * works on plain text, not on parsed code, so many rows pin down where a match begins and ends and
 * what stays untouched.
 */
#include "Core/StringOps.h"
#include "Support/TwinRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace StringOps = Core::StringOps;

// Binds the two functions under test, so that a row needs just the input, the JavaScript text and
// the Python text, in that order.
void expectRows(std::initializer_list<TestSupport::TwinRow> rows) {
    TestSupport::expectTwins(rows, StringOps::toJs, StringOps::toPy);
}

TEST(StringOpsTest, NumberParsingAndPrinting) {
    // A call without an argument is left alone. In "Integer.parseInt(s.trim())" the argument is
    // taken as "s.trim(", up to the first ")". The rewritten call closes with its own ")" and the
    // second one of the input follows, so the brackets still balance and the trim call can be
    // rewritten afterwards.
    expectRows({
        {"int x = Integer.parseInt(s);", "int x = parseInt(s);", "int x = int(s);"},
        {"Integer.parseInt(s, 16)", "parseInt(s, 16)", "int(s, 16)"},
        {"Integer.parseInt()", "Integer.parseInt()", "Integer.parseInt()"},
        // The argument ends at the first ")"; the trim call is found later.
        {"Integer.parseInt(s.trim())", "parseInt(s.trim())", "int(s.strip())"},
        // No word boundary: a longer name is matched too.
        {"MyInteger.parseInt(a)", "MyparseInt(a)", "Myint(a)"},
        {"Long.parseLong(v)", "parseInt(v)", "int(v)"},
        {"Double.parseDouble(v)", "parseFloat(v)", "float(v)"},
        {"Integer.toString(n)", "String(n)", "str(n)"},
        {"String.valueOf(n)", "String(n)", "str(n)"},
    });
}

TEST(StringOpsTest, ConstantPositions) {
    // Positions are rewritten when they are written as digits; names such as i or a keep the Java
    // call. The JavaScript text is rebuilt from the numbers, which is why "1,3" comes out as "1,
    // 3".
    expectRows({
        {"s.charAt(0)", "s[0]", "s[0]"},
        {"s.charAt(i)", "s.charAt(i)", "s.charAt(i)"},
        {"s.substring(a, b)", "s.substring(a, b)", "s.substring(a, b)"},
        {"s.substring(1,3)", "s.slice(1, 3)", "s[1:3]"},
        {"s.substring(1, 3)", "s.slice(1, 3)", "s[1:3]"},
        {"s.substring(2)", "s.slice(2)", "s[2:]"},
    });
}

TEST(StringOpsTest, MethodCalls) {
    // The receiver is the word directly before the ".", so "this.name.length()" becomes "this."
    // followed by "len(name)" in Python. Argument text is copied with its blanks: "a.equals( b )"
    // puts " b " after "=== " and yields two blanks. The Python forms of matches and replaceAll
    // put "import re; " in front of the call, at the place where the receiver stood.
    expectRows({
        {"name.length()", "name.length", "len(name)"},
        // Only the last word before the "." is the receiver.
        {"this.name.length()", "this.name.length", "this.len(name)"},
        // A call on a call's result has no receiver word.
        {"s.trim().toUpperCase()", "s.trim().toUpperCase()", "s.strip().toUpperCase()"},
        // The argument ends at the first ")"; the inner call stays as it is.
        {"a.equals(b.trim())", "a === b.trim()", "a == b.trim()"},
        {"a.equals( b )", "a ===  b ", "a ==  b "},
        {"list.contains(x)", "list.includes(x)", "x in list"},
        {"s.isBlank()", "s.length === 0", "len(s) == 0"},
        {"s.matches(p)", "new RegExp(p).test(s)", "import re; bool(re.fullmatch(p, s))"},
        {"s.replaceAll(p, r)", "s.replaceAll(p, r)", "import re; re.sub(p, r, s)"},
        {"a.length() + b.length()", "a.length + b.length", "len(a) + len(b)"},
        // Names must be followed directly by "(", with no blanks around ".".
        {"s.stripLeading()", "s.stripLeading()", "s.stripLeading()"},
        {"m.containsKey(k)", "m.containsKey(k)", "m.containsKey(k)"},
        {"s . length()", "s . length()", "s . length()"},
        {"String.format(f, n)", "String.format(f, n)", "String.format(f, n)"},
    });
}

TEST(StringOpsTest, DollarsAndBackslashesPassThrough) {
    // Replacement strings of regex libraries often treat "$1" or a backslash as special, so text
    // copied from the input must not be used as one. The C++ literals double their backslashes:
    // four in a row here mean two in the tested text.
    expectRows({
        {"s.split(x$1)", "s.split(x$1)", "s.split(x$1)"},
        {"s.indexOf('\\\\')", "s.indexOf('\\\\')", "s.find('\\\\')"},
        {"s.equals(\"$2\\n\")", "s === \"$2\\n\"", "s == \"$2\\n\""},
        {"Integer.parseInt($0)", "parseInt($0)", "int($0)"},
        {"s.charAt(0) + s.substring(1, 2)", "s[0] + s.slice(1, 2)", "s[0] + s[1:2]"},
    });
}

TEST(StringOpsTest, MethodTables) {
    struct MethodRow {
        const char* method;
        const char* js;
        const char* py;
    };
    // Methods that take no argument in the target ignore the "a", as in "r.trim()". The argument
    // is one text and is not split at commas, so replaceAll with "p, r" fills "re.sub(p, r, s)"
    // through a single slot. The last three names have no special form and are rebuilt as
    // receiver, name and argument.
    const MethodRow rows[] = {
        {"length", "r.length", "len(r)"},
        {"toUpperCase", "r.toUpperCase()", "r.upper()"},
        {"toLowerCase", "r.toLowerCase()", "r.lower()"},
        {"trim", "r.trim()", "r.strip()"},
        {"strip", "r.trim()", "r.strip()"},
        {"isEmpty", "r.length === 0", "len(r) == 0"},
        {"isBlank", "r.length === 0", "len(r) == 0"},
        {"contains", "r.includes(a)", "a in r"},
        {"startsWith", "r.startsWith(a)", "r.startswith(a)"},
        {"endsWith", "r.endsWith(a)", "r.endswith(a)"},
        {"replace", "r.replace(a)", "r.replace(a)"},
        {"replaceAll", "r.replaceAll(a)", "import re; re.sub(a, r)"},
        {"split", "r.split(a)", "r.split(a)"},
        {"indexOf", "r.indexOf(a)", "r.find(a)"},
        {"lastIndexOf", "r.lastIndexOf(a)", "r.rfind(a)"},
        {"equals", "r === a", "r == a"},
        {"equalsIgnoreCase", "r.toLowerCase() === a.toLowerCase()", "r.lower() == a.lower()"},
        {"concat", "r + a", "r + a"},
        {"matches", "new RegExp(a).test(r)", "import re; bool(re.fullmatch(a, r))"},
        {"compareTo", "r.compareTo(a)", "r.compareTo(a)"},
        {"toCharArray", "r.toCharArray(a)", "r.toCharArray(a)"},
        {"Length", "r.Length(a)", "r.Length(a)"},  // names compare case-sensitively
    };
    for (const MethodRow& row : rows) {
        SCOPED_TRACE(row.method);
        EXPECT_EQ(StringOps::mapMethodJs("r", row.method, "a"), row.js);
        EXPECT_EQ(StringOps::mapMethodPy("r", row.method, "a"), row.py);
    }
    // Inserted texts are not read as placeholders again.
    EXPECT_EQ(StringOps::mapMethodPy("{A}", "contains", "{R}"), "{R} in {A}");
}

}  // namespace
