#pragma once
// Rewriting of Java expressions into JavaScript or Python: String.format
// calls, casts, Math members (Python), Arrays.sort and Collections calls
// (the latter JavaScript only), size calls, null comparisons and, for
// Python, the boolean operators and literals. Works on text alone: string
// literals and comments are rewritten like any other text.

#include <string>
#include <string_view>

namespace Core::Expr {

// The text stripped, rewritten by the JavaScript chain, then stripped again
// with one final ";" removed. Math members, "&&", "||", "!!", "true",
// "false" and "null" are left as they are.
std::string toJs(std::string_view text);

// Like toJs for Python; additionally replaces "&&", "||", "!!", "true",
// "false" and "null" wherever they occur, inside words too ("nullable"
// becomes "Noneable"). Collections calls pass through unchanged.
std::string toPy(std::string_view text);

// A JavaScript template literal: `fmt` between backticks with each "%s",
// "%d" or "%f" (first one first, searched again after every fill) replaced
// by "${piece}", the pieces being `args` split at "," and stripped, in
// order. A placeholder without a piece gets "${?}"; pieces left over are
// dropped; other conversions ("%.2f", "%n", "%%") stay as written.
std::string fmtToTemplateLiteral(std::string_view fmt, std::string_view args);

// A Python format call: "\"" + fmt with every "%s", then "%d", then "%f"
// turned into "{}" + "\".format(" + args stripped + ")". `args` is not split.
std::string fmtToPyFormat(std::string_view fmt, std::string_view args);

// The JavaScript form of Collections.<op>(args), with args stripped:
// "A.sort()", "A.reverse()", "Math.min(...A)", "Math.max(...A)", and
// "A.<op>()" for any other operation.
std::string collectionToJs(std::string_view op, std::string_view args);

// The Python text for Math.<member>: a call opener such as "math.sqrt(" or
// "abs(", "math.pi" and "math.e" for the constants, "math.<member>(" for a
// name outside the table.
std::string mathToPy(std::string_view member);

}  // namespace Core::Expr
