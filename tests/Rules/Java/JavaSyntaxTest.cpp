#include "Rules/Java/JavaSyntax.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Rules::CLASSIFY_STEPS;
using Rules::JavaSyntax;
using StepTest = Rules::ClassifyStep::Test;
using Kind = Rules::JavaParser::Kind;
using Rules::LinePattern;
using Pattern = const LinePattern JavaSyntax::*;

static_assert(sizeof(JavaSyntax) == 43 * sizeof(LinePattern) + 6 * sizeof(Utils::Regex),
              "43 line patterns and 6 rewriting patterns, no more");

TEST(JavaSyntaxTest, EveryPatternCompilesWithItsGroups) {
    const JavaSyntax& syntax = JavaSyntax::get();
    EXPECT_EQ(&syntax, &JavaSyntax::get());
    struct Row {
        const char* name;
        const Utils::Regex& pattern;
        int groups;
    };
    const Row rows[] = {
        {"BLOCK_COMMENT_START_PATTERN", syntax.BLOCK_COMMENT_START_PATTERN.regex(), 0},
        {"PACKAGE_PATTERN", syntax.PACKAGE_PATTERN.regex(), 0},
        {"IMPORT_PATTERN", syntax.IMPORT_PATTERN.regex(), 0},
        {"ANNOTATION_PATTERN", syntax.ANNOTATION_PATTERN.regex(), 0},
        {"LINE_COMMENT_PATTERN", syntax.LINE_COMMENT_PATTERN.regex(), 0},
        {"CLOSE_CURLY_PATTERN", syntax.CLOSE_CURLY_PATTERN.regex(), 0},
        {"DO_WHILE_END_PATTERN", syntax.DO_WHILE_END_PATTERN.regex(), 2},
        {"MAIN_DEF_PATTERN", syntax.MAIN_DEF_PATTERN.regex(), 1},
        {"RECORD_DEF_PATTERN", syntax.RECORD_DEF_PATTERN.regex(), 3},
        {"ENUM_DEF_PATTERN", syntax.ENUM_DEF_PATTERN.regex(), 2},
        {"CLASS_DEF_PATTERN", syntax.CLASS_DEF_PATTERN.regex(), 4},
        {"INTERFACE_DEF_PATTERN", syntax.INTERFACE_DEF_PATTERN.regex(), 2},
        {"STATIC_INIT_PATTERN", syntax.STATIC_INIT_PATTERN.regex(), 1},
        {"SYNCHRONIZED_PATTERN", syntax.SYNCHRONIZED_PATTERN.regex(), 2},
        {"SWITCH_PATTERN", syntax.SWITCH_PATTERN.regex(), 2},
        {"CASE_PATTERN", syntax.CASE_PATTERN.regex(), 2},
        {"DEFAULT_CASE_PATTERN", syntax.DEFAULT_CASE_PATTERN.regex(), 1},
        {"BREAK_PATTERN", syntax.BREAK_PATTERN.regex(), 1},
        {"CONTINUE_PATTERN", syntax.CONTINUE_PATTERN.regex(), 1},
        {"FOR_EACH_PATTERN", syntax.FOR_EACH_PATTERN.regex(), 3},
        {"FOR_I_DOWN_PATTERN", syntax.FOR_I_DOWN_PATTERN.regex(), 4},
        {"FOR_I_PATTERN", syntax.FOR_I_PATTERN.regex(), 4},
        {"DO_WHILE_PATTERN", syntax.DO_WHILE_PATTERN.regex(), 1},
        {"WHILE_PATTERN", syntax.WHILE_PATTERN.regex(), 2},
        {"ELSE_IF_PATTERN", syntax.ELSE_IF_PATTERN.regex(), 2},
        {"ELSE_PATTERN", syntax.ELSE_PATTERN.regex(), 1},
        {"IF_PATTERN", syntax.IF_PATTERN.regex(), 2},
        {"TRY_PATTERN", syntax.TRY_PATTERN.regex(), 1},
        {"CATCH_PATTERN", syntax.CATCH_PATTERN.regex(), 3},
        {"FINALLY_PATTERN", syntax.FINALLY_PATTERN.regex(), 1},
        {"THROW_NEW_PATTERN", syntax.THROW_NEW_PATTERN.regex(), 3},
        {"RETHROW_PATTERN", syntax.RETHROW_PATTERN.regex(), 2},
        {"SUPER_CALL_PATTERN", syntax.SUPER_CALL_PATTERN.regex(), 2},
        {"RETURN_VOID_PATTERN", syntax.RETURN_VOID_PATTERN.regex(), 1},
        {"RETURN_PATTERN", syntax.RETURN_PATTERN.regex(), 2},
        {"SYSOUT_PATTERN", syntax.SYSOUT_PATTERN.regex(), 0},
        {"SYSERR_PATTERN", syntax.SYSERR_PATTERN.regex(), 0},
        {"FIELD_DECL_PATTERN", syntax.FIELD_DECL_PATTERN.regex(), 3},
        {"VAR_DECL_PRIMITIVE_PATTERN", syntax.VAR_DECL_PRIMITIVE_PATTERN.regex(), 3},
        {"VAR_DECL_OBJECT_PATTERN", syntax.VAR_DECL_OBJECT_PATTERN.regex(), 4},
        {"VAR_DECL_VAR_PATTERN", syntax.VAR_DECL_VAR_PATTERN.regex(), 3},
        {"METHOD_DEF_PATTERN", syntax.METHOD_DEF_PATTERN.regex(), 4},
        {"BLOCK_COMMENT_END_PATTERN", syntax.BLOCK_COMMENT_END_PATTERN.regex(), 0},
        {"THIS_FIELD", syntax.THIS_FIELD, 1},
        {"PRIMITIVE_CAST", syntax.PRIMITIVE_CAST, 0},
        {"LAMBDA_ARROW", syntax.LAMBDA_ARROW, 2},
        {"METHOD_REF", syntax.METHOD_REF, 2},
        {"SUPER_MEMBER_CALL", syntax.SUPER_MEMBER_CALL, 2},
        {"INSTANCEOF_TEST", syntax.INSTANCEOF_TEST, 2},
    };
    std::set<std::string> texts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.pattern.groupCount(), row.groups);
        texts.insert(row.pattern.pattern());
    }
    EXPECT_EQ(texts.size(), 49u);
}

TEST(JavaSyntaxTest, ClassificationOrder) {
    struct Row {
        Pattern pattern;
        Kind kind;
        // Search accepts a match within the line, while Whole demands that the pattern cover all
        // of it. The difference shows at line ends: break; with blanks behind it passes because
        // its pattern takes them in, but try { with a blank behind it does not.
        StepTest test;
    };
    // The sequence is deliberate data, not a mere listing. ELSE_PATTERN is a prefix test that
    // would also take an else if, so ELSE_IF_PATTERN has to come first. METHOD_DEF_PATTERN stands
    // last because it accepts nearly any word before a parenthesis once the line is indented,
    // including calls and loop headers that the patterns above it did not want.
    const Row expected[] = {
        {&JavaSyntax::PACKAGE_PATTERN, Kind::PACKAGE, StepTest::Search},
        {&JavaSyntax::IMPORT_PATTERN, Kind::IMPORT, StepTest::Search},
        {&JavaSyntax::ANNOTATION_PATTERN, Kind::ANNOTATION, StepTest::Search},
        {&JavaSyntax::LINE_COMMENT_PATTERN, Kind::COMMENT, StepTest::Search},
        {&JavaSyntax::BLOCK_COMMENT_START_PATTERN, Kind::COMMENT, StepTest::Search},
        {&JavaSyntax::CLOSE_CURLY_PATTERN, Kind::CLOSE_CURLY, StepTest::Whole},
        {&JavaSyntax::DO_WHILE_END_PATTERN, Kind::DO_WHILE_END, StepTest::Search},
        {&JavaSyntax::MAIN_DEF_PATTERN, Kind::MAIN_DEF, StepTest::Search},
        {&JavaSyntax::RECORD_DEF_PATTERN, Kind::RECORD_DEF, StepTest::Search},
        {&JavaSyntax::ENUM_DEF_PATTERN, Kind::ENUM_DEF, StepTest::Search},
        {&JavaSyntax::CLASS_DEF_PATTERN, Kind::CLASS_DEF, StepTest::Search},
        {&JavaSyntax::INTERFACE_DEF_PATTERN, Kind::INTERFACE_DEF, StepTest::Search},
        {&JavaSyntax::STATIC_INIT_PATTERN, Kind::STATIC_INIT, StepTest::Search},
        {&JavaSyntax::SYNCHRONIZED_PATTERN, Kind::SYNCHRONIZED, StepTest::Search},
        {&JavaSyntax::SWITCH_PATTERN, Kind::SWITCH, StepTest::Search},
        {&JavaSyntax::CASE_PATTERN, Kind::CASE, StepTest::Search},
        {&JavaSyntax::DEFAULT_CASE_PATTERN, Kind::DEFAULT_CASE, StepTest::Search},
        {&JavaSyntax::BREAK_PATTERN, Kind::BREAK, StepTest::Whole},
        {&JavaSyntax::CONTINUE_PATTERN, Kind::CONTINUE, StepTest::Whole},
        {&JavaSyntax::FOR_EACH_PATTERN, Kind::FOR_EACH, StepTest::Search},
        {&JavaSyntax::FOR_I_DOWN_PATTERN, Kind::FOR_I_DOWN, StepTest::Search},
        {&JavaSyntax::FOR_I_PATTERN, Kind::FOR_I, StepTest::Search},
        {&JavaSyntax::DO_WHILE_PATTERN, Kind::DO_WHILE, StepTest::Search},
        {&JavaSyntax::WHILE_PATTERN, Kind::WHILE, StepTest::Search},
        {&JavaSyntax::ELSE_IF_PATTERN, Kind::ELSE_IF, StepTest::Search},
        {&JavaSyntax::ELSE_PATTERN, Kind::ELSE, StepTest::Search},
        {&JavaSyntax::IF_PATTERN, Kind::IF, StepTest::Search},
        {&JavaSyntax::TRY_PATTERN, Kind::TRY, StepTest::Whole},
        {&JavaSyntax::CATCH_PATTERN, Kind::CATCH, StepTest::Search},
        {&JavaSyntax::FINALLY_PATTERN, Kind::FINALLY, StepTest::Search},
        {&JavaSyntax::THROW_NEW_PATTERN, Kind::THROW, StepTest::Search},
        {&JavaSyntax::RETHROW_PATTERN, Kind::THROW, StepTest::Search},
        {&JavaSyntax::SUPER_CALL_PATTERN, Kind::SUPER_CALL, StepTest::Search},
        {&JavaSyntax::RETURN_VOID_PATTERN, Kind::RETURN_VOID, StepTest::Whole},
        {&JavaSyntax::RETURN_PATTERN, Kind::RETURN, StepTest::Search},
        {&JavaSyntax::SYSOUT_PATTERN, Kind::SYSOUT, StepTest::Search},
        {&JavaSyntax::SYSERR_PATTERN, Kind::SYSERR, StepTest::Search},
        {&JavaSyntax::FIELD_DECL_PATTERN, Kind::FIELD_DECL, StepTest::Search},
        {&JavaSyntax::VAR_DECL_PRIMITIVE_PATTERN, Kind::VAR_DECL, StepTest::Search},
        {&JavaSyntax::VAR_DECL_OBJECT_PATTERN, Kind::VAR_DECL, StepTest::Search},
        {&JavaSyntax::VAR_DECL_VAR_PATTERN, Kind::VAR_DECL, StepTest::Search},
        {&JavaSyntax::METHOD_DEF_PATTERN, Kind::METHOD_DEF, StepTest::Search},
    };
    // An assertion and not an expectation, because the loop indexes both tables with the same
    // counter and would read past the shorter one.
    ASSERT_EQ(CLASSIFY_STEPS.size(), std::size(expected));
    for (std::size_t i = 0; i < CLASSIFY_STEPS.size(); ++i) {
        // Steps are counted from 1 in messages, so step 1 is the PACKAGE row at index 0.
        SCOPED_TRACE("step " + std::to_string(i + 1));
        // Compared inside EXPECT_TRUE, so a failure prints no values for the two pointers; the
        // step number in the trace tells which row is meant.
        EXPECT_TRUE(CLASSIFY_STEPS[i].pattern == expected[i].pattern);
        EXPECT_EQ(CLASSIFY_STEPS[i].kind, expected[i].kind);
        EXPECT_EQ(CLASSIFY_STEPS[i].test, expected[i].test);
    }
}

// A kind's rows stand together, no pattern is tried twice, and the kinds
// that only the blank and block-comment steps (or nothing) give have none.
TEST(JavaSyntaxTest, ClassificationTableIsConsistent) {
    // Kinds whose run of rows is over. Meeting one of them again means that its rows are split.
    std::vector<Kind> finished;
    // Patterns of the rows already visited.
    std::vector<Pattern> used;
    for (std::size_t i = 0; i < CLASSIFY_STEPS.size(); ++i) {
        const Rules::ClassifyStep& step = CLASSIFY_STEPS[i];
        SCOPED_TRACE("step " + std::to_string(i + 1));
        // A change of kind closes the previous run. The two THROW rows stand together, so THROW is
        // added once, when SUPER_CALL follows; a later THROW row would then be counted as 1 and
        // fail. The first row has no predecessor, hence the test of i.
        if (i > 0 && CLASSIFY_STEPS[i - 1].kind != step.kind) {
            finished.push_back(CLASSIFY_STEPS[i - 1].kind);
        }
        EXPECT_EQ(std::count(finished.begin(), finished.end(), step.kind), 0);
        // This has to run before the pattern is added below, or each row would find itself.
        EXPECT_EQ(std::count(used.begin(), used.end(), step.pattern), 0);
        used.push_back(step.pattern);
        EXPECT_NE(step.kind, Kind::SUPER_METHOD);
        EXPECT_NE(step.kind, Kind::BLANK);
        EXPECT_NE(step.kind, Kind::OTHER);
    }
}

TEST(JavaSyntaxTest, GroupsTakeTheLineApart) {
    struct Row {
        const char* name;
        Pattern pattern;
        const char* subject;
        int group;
        const char* text;  // nullptr: the group is absent
    };
    const Row rows[] = {
        {"call as method", &JavaSyntax::METHOD_DEF_PATTERN, "    update(x);", 3, "update"},
        {"call as method", &JavaSyntax::METHOD_DEF_PATTERN, "    update(x);", 4, "x"},
        {"constructor", &JavaSyntax::METHOD_DEF_PATTERN, "public Foo(int x) {", 2, "public"},
        {"field type", &JavaSyntax::FIELD_DECL_PATTERN, "private int y;", 2, "int"},
        {"field name", &JavaSyntax::FIELD_DECL_PATTERN, "private int y;", 3, "y"},
        {"down start", &JavaSyntax::FOR_I_DOWN_PATTERN, "for (int i = n - 1; i >= 0; i--) {", 3,
         "n - 1"},
        {"down bound", &JavaSyntax::FOR_I_DOWN_PATTERN, "for (int i = n - 1; i >= 0; i--) {", 4,
         "= 0"},
        {"no extends", &JavaSyntax::CLASS_DEF_PATTERN, "class A implements B, C {", 3, nullptr},
        {"implements", &JavaSyntax::CLASS_DEF_PATTERN, "class A implements B, C {", 4, "B, C "},
        {"multi-catch", &JavaSyntax::CATCH_PATTERN, "} catch (A|B e) {", 2, "A|B"},
        {"empty return", &JavaSyntax::RETURN_PATTERN, "return ;", 2, ""},
        {"generic local", &JavaSyntax::VAR_DECL_OBJECT_PATTERN,
         "Map<String, Integer> m = new HashMap<>();", 2, "Map<String, Integer>"},
    };
    const JavaSyntax& syntax = JavaSyntax::get();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto match = (syntax.*row.pattern).search(row.subject);
        ASSERT_TRUE(match.has_value());
        if (row.text == nullptr) {
            EXPECT_FALSE(match->has(row.group));
        } else {
            EXPECT_TRUE(match->has(row.group));
            EXPECT_EQ(match->group(row.group), row.text);
        }
    }
    // A rewriting pattern's groups, found anywhere in the text.
    auto lambda = syntax.LAMBDA_ARROW.search("list.forEach((a) -> { f(a); });");
    ASSERT_TRUE(lambda.has_value());
    EXPECT_EQ(lambda->group(2), " f(a); });");
}

}  // namespace
