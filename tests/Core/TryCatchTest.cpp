#include "Core/TryCatch.h"

#include <gtest/gtest.h>

namespace {

struct Row {
    const char* line;
    const char* js;
    const char* py;
};

TEST(TryCatchTest, RewritesBothTargets) {
    static const Row rows[] = {
        // Throw new: class through the tables, argument text copied.
        {"    throw new IllegalArgumentException(msg);", "    throw new TypeError(msg);",
         "    raise ValueError(msg)"},
        {"throw new Exception();", "throw new Error();", "raise Exception()"},
        {"throw new NullPointerException(name);", "throw new TypeError(name);",
         "raise AttributeError(name)"},
        {"throw  new  Failure ( a ) ;", "throw new Failure( a );", "raise Failure( a )"},
        {"throw new ParseFailure(code, \"$1\\\\\");", "throw new ParseFailure(code, \"$1\\\\\");",
         "raise ParseFailure(code, \"$1\\\\\")"},
        {"throw new IllegalStateException(format(x));",
         "throw new IllegalStateException(format(x));",
         "throw new IllegalStateException(format(x));"},
        // Rethrow: the name is not looked up; the rest of the line goes.
        {"    throw e;", "    throw e;", "    raise e"},
        {"throw e; // again", "throw e;", "raise e"},
        {"throw Exception;", "throw Exception;", "raise Exception"},
        // Try: only a whole-line match.
        {"  try {", "  try {", "  try:"},
        {"try", "try {", "try:"},
        {"try { work(); }", "try { work(); }", "try { work(); }"},
        // Catch: one simple class name; the rest of the line goes.
        {"} catch (IOException e) {", "} catch (e) {", "except IOError as e:"},
        {"  catch(MyError err) { log(err); }", "  } catch (err) {", "  except MyError as err:"},
        {"} catch (IOException | TimeoutException e) {",
         "} catch (IOException | TimeoutException e) {",
         "} catch (IOException | TimeoutException e) {"},
        {"} catch (java.io.IOException e) {", "} catch (java.io.IOException e) {",
         "} catch (java.io.IOException e) {"},
        // Finally: the rest of the line stays.
        {"finally {", "} finally {", "finally:"},
        {"} finally { close(); }", "} finally { close(); }", "finally: close(); }"},
        // Nothing fits.
        {"x = 1;", "x = 1;", "x = 1;"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        EXPECT_EQ(Core::TryCatch::toJs(row.line), row.js);
        EXPECT_EQ(Core::TryCatch::toPy(row.line), row.py);
    }
}

}  // namespace
