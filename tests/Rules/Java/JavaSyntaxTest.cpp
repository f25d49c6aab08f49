/*
 * Pins the regular expressions of JavaSyntax and the CLASSIFY_STEPS table that applies them to a
 * line. Patterns are named by pointer to member, so one table can reach them on the shared object
 * that get returns. The order of the steps counts as much as the patterns, because a line can fit
 * several and the earlier step decides. A new pattern or step therefore needs an entry in the
 * tables here, and the counts have to follow.
 */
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
using Pattern = const Utils::Regex JavaSyntax::*;

// Dividing the class into regex-sized parts works while it holds nothing but Regex members.
// Another member stops the build here, which is the reminder to extend the table below.
static_assert(sizeof(JavaSyntax) == 49 * sizeof(Utils::Regex), "49 pattern constants, no more");

TEST(JavaSyntaxTest, EveryPatternCompilesWithItsGroups) {
    // Pairs a pattern with its number of capturing groups. Code that reads a match addresses
    // groups by number, so an added or removed group would shift the ones behind it.
    struct Row {
        const char* name;
        Pattern pattern;
        int groups;
    };
    // The list has 49 rows: the 42 patterns used by the classification steps and 7 more that no
    // step refers to, from BLOCK_COMMENT_END_PATTERN to INSTANCEOF_TEST.
    const Row rows[] = {
        {"BLOCK_COMMENT_START_PATTERN", &JavaSyntax::BLOCK_COMMENT_START_PATTERN, 0},
        {"PACKAGE_PATTERN", &JavaSyntax::PACKAGE_PATTERN, 0},
        {"IMPORT_PATTERN", &JavaSyntax::IMPORT_PATTERN, 0},
        {"ANNOTATION_PATTERN", &JavaSyntax::ANNOTATION_PATTERN, 0},
        {"LINE_COMMENT_PATTERN", &JavaSyntax::LINE_COMMENT_PATTERN, 0},
        {"CLOSE_CURLY_PATTERN", &JavaSyntax::CLOSE_CURLY_PATTERN, 0},
        {"DO_WHILE_END_PATTERN", &JavaSyntax::DO_WHILE_END_PATTERN, 2},
        {"MAIN_DEF_PATTERN", &JavaSyntax::MAIN_DEF_PATTERN, 1},
        {"RECORD_DEF_PATTERN", &JavaSyntax::RECORD_DEF_PATTERN, 3},
        {"ENUM_DEF_PATTERN", &JavaSyntax::ENUM_DEF_PATTERN, 2},
        {"CLASS_DEF_PATTERN", &JavaSyntax::CLASS_DEF_PATTERN, 4},
        {"INTERFACE_DEF_PATTERN", &JavaSyntax::INTERFACE_DEF_PATTERN, 2},
        {"STATIC_INIT_PATTERN", &JavaSyntax::STATIC_INIT_PATTERN, 1},
        {"SYNCHRONIZED_PATTERN", &JavaSyntax::SYNCHRONIZED_PATTERN, 2},
        {"SWITCH_PATTERN", &JavaSyntax::SWITCH_PATTERN, 2},
        {"CASE_PATTERN", &JavaSyntax::CASE_PATTERN, 2},
        {"DEFAULT_CASE_PATTERN", &JavaSyntax::DEFAULT_CASE_PATTERN, 1},
        {"BREAK_PATTERN", &JavaSyntax::BREAK_PATTERN, 1},
        {"CONTINUE_PATTERN", &JavaSyntax::CONTINUE_PATTERN, 1},
        {"FOR_EACH_PATTERN", &JavaSyntax::FOR_EACH_PATTERN, 3},
        {"FOR_I_DOWN_PATTERN", &JavaSyntax::FOR_I_DOWN_PATTERN, 4},
        {"FOR_I_PATTERN", &JavaSyntax::FOR_I_PATTERN, 4},
        {"DO_WHILE_PATTERN", &JavaSyntax::DO_WHILE_PATTERN, 1},
        {"WHILE_PATTERN", &JavaSyntax::WHILE_PATTERN, 2},
        {"ELSE_IF_PATTERN", &JavaSyntax::ELSE_IF_PATTERN, 2},
        {"ELSE_PATTERN", &JavaSyntax::ELSE_PATTERN, 1},
        {"IF_PATTERN", &JavaSyntax::IF_PATTERN, 2},
        {"TRY_PATTERN", &JavaSyntax::TRY_PATTERN, 1},
        {"CATCH_PATTERN", &JavaSyntax::CATCH_PATTERN, 3},
        {"FINALLY_PATTERN", &JavaSyntax::FINALLY_PATTERN, 1},
        {"THROW_NEW_PATTERN", &JavaSyntax::THROW_NEW_PATTERN, 3},
        {"RETHROW_PATTERN", &JavaSyntax::RETHROW_PATTERN, 2},
        {"SUPER_CALL_PATTERN", &JavaSyntax::SUPER_CALL_PATTERN, 2},
        {"RETURN_VOID_PATTERN", &JavaSyntax::RETURN_VOID_PATTERN, 1},
        {"RETURN_PATTERN", &JavaSyntax::RETURN_PATTERN, 2},
        {"SYSOUT_PATTERN", &JavaSyntax::SYSOUT_PATTERN, 0},
        {"SYSERR_PATTERN", &JavaSyntax::SYSERR_PATTERN, 0},
        {"FIELD_DECL_PATTERN", &JavaSyntax::FIELD_DECL_PATTERN, 3},
        {"VAR_DECL_PRIMITIVE_PATTERN", &JavaSyntax::VAR_DECL_PRIMITIVE_PATTERN, 3},
        {"VAR_DECL_OBJECT_PATTERN", &JavaSyntax::VAR_DECL_OBJECT_PATTERN, 4},
        {"VAR_DECL_VAR_PATTERN", &JavaSyntax::VAR_DECL_VAR_PATTERN, 3},
        {"METHOD_DEF_PATTERN", &JavaSyntax::METHOD_DEF_PATTERN, 4},
        {"BLOCK_COMMENT_END_PATTERN", &JavaSyntax::BLOCK_COMMENT_END_PATTERN, 0},
        {"THIS_FIELD", &JavaSyntax::THIS_FIELD, 1},
        {"PRIMITIVE_CAST", &JavaSyntax::PRIMITIVE_CAST, 0},
        {"LAMBDA_ARROW", &JavaSyntax::LAMBDA_ARROW, 2},
        {"METHOD_REF", &JavaSyntax::METHOD_REF, 2},
        {"SUPER_MEMBER_CALL", &JavaSyntax::SUPER_MEMBER_CALL, 2},
        {"INSTANCEOF_TEST", &JavaSyntax::INSTANCEOF_TEST, 2},
    };
    const JavaSyntax& syntax = JavaSyntax::get();
    // Two calls have to give the same object, so that what is looked up through one reference
    // holds for every other user.
    EXPECT_EQ(&syntax, &JavaSyntax::get());
    std::set<std::string> texts;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The parentheses are needed: a call binds tighter than the pointer-to-member operator, so
        // without them the call would be applied to row.pattern.
        EXPECT_EQ((syntax.*row.pattern).groupCount(), row.groups);
        texts.insert((syntax.*row.pattern).pattern());
    }
    // 49 different texts mean 49 different members, as a member listed twice would add its text
    // just once. Together with the size check above this proves that no pattern is left out of the
    // table.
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
        // Numbered from 1 in the order of the opening parentheses; 0 would be the whole match.
        int group;
        const char* text;  // nullptr: the group is absent
    };
    // The expected texts show what a reader of the groups has to deal with. FOR_I_DOWN_PATTERN
    // takes just the > as the sign, so for i >= 0 the bound arrives as = 0. The implements list
    // keeps the blank before the brace, and a lambda's body runs on to the end of the line,
    // closing parenthesis included.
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
        {"lambda body", &JavaSyntax::LAMBDA_ARROW, "list.forEach((a) -> { f(a); });", 2,
         " f(a); });"},
    };
    const JavaSyntax& syntax = JavaSyntax::get();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The subject is a string literal, so it outlives the match, whose groups point into the
        // searched text.
        auto match = (syntax.*row.pattern).search(row.subject);
        // Dereferencing an empty match would be undefined, so a miss ends the test here and the
        // remaining rows are not tried.
        ASSERT_TRUE(match.has_value());
        // Absent and empty are different results. Without extends, group 3 takes no part in the
        // match and has reports false; in return ; group 2 takes part but covers no characters, so
        // has reports true and the text is empty.
        if (row.text == nullptr) {
            EXPECT_FALSE(match->has(row.group));
        } else {
            EXPECT_TRUE(match->has(row.group));
            EXPECT_EQ(match->group(row.group), row.text);
        }
    }
}

}  // namespace
