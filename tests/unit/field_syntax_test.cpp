/*
 * Reads byte strings with FieldReader, compares the resulting Field values, and checks formatField
 * in the other direction. A field is a number, a truth value, a text or empty, and the tests fix
 * how the bytes decide which of these it becomes and how one kind may still be used as another.
 */
#include "prefs/field_syntax.h"

#include <gtest/gtest.h>

#include <vector>

using namespace mubo;

namespace {

// Collects fields until next reports that no complete one is left.
std::vector<Field> readAll(std::string_view bytes)
{
    std::vector<Field> out;
    FieldReader r(bytes);
    Field f;
    while (r.next(f)) out.push_back(f);
    return out;
}

} // namespace

TEST(FieldSyntax, ReadsEachKindOfField)
{
    // A bare field must be a number as a whole, so "12abc" stays text; blanks around it are
    // dropped. An empty line still yields a field, of the empty kind, which differs from the empty
    // text written as two quotes.
    struct Case {
        const char* bytes;
        Field expected;
    } cases[] = {
        {"1\r\n", Field::ofNumber(1)},
        {"  16777215\r\n", Field::ofNumber(16777215)},
        {"#TRUE#\r\n", Field::ofBool(true)},
        {"#FALSE#\r\n", Field::ofBool(false)},
        {"\"C:E:\"\r\n", Field::ofText("C:E:")},
        {"\"\"\r\n", Field::ofText("")},
        {"\"a, b\"\r\n", Field::ofText("a, b")},
        {"\r\n", Field{}},
        {"  garbage  \r\n", Field::ofText("garbage")},
        {"12abc\r\n", Field::ofText("12abc")},
        {"7\n", Field::ofNumber(7)},
    };
    for (const Case& c : cases) {
        auto fields = readAll(c.bytes);
        // Exactly one field also shows that the line end adds no empty field after it.
        ASSERT_EQ(fields.size(), 1u) << c.bytes;
        EXPECT_EQ(fields[0], c.expected) << c.bytes;
    }
}

TEST(FieldSyntax, CommaEndsABareFieldAndAQuotedFieldRunsToTheNextQuote)
{
    auto fields = readAll("1,2\r\n\"x,y\"\r\n");
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], Field::ofNumber(1));
    EXPECT_EQ(fields[1], Field::ofNumber(2));
    EXPECT_EQ(fields[2], Field::ofText("x,y"));
}

TEST(FieldSyntax, AFieldCutOffInsideItsQuotesIsNotRead)
{
    // The second text has no closing quote and is dropped whole, while the complete field before
    // it is kept.
    auto fields = readAll("\"/music/a.mp3\"\r\n\"/music/b");
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].text, "/music/a.mp3");
}

TEST(FieldSyntax, QuotedNumberReadsAsTheSameNumber)
{
    // True counts as -1. Blanks around a quoted number are ignored, and other text or an empty
    // field gives no number rather than 0.
    struct Case {
        Field field;
        std::optional<double> number;
    } cases[] = {
        {Field::ofText("0"), 0.0},      {Field::ofNumber(0), 0.0},   {Field::ofText(" 42 "), 42.0},
        {Field::ofText("abc"), std::nullopt}, {Field{}, std::nullopt}, {Field::ofBool(true), -1.0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.field.asNumber(), c.number);
    EXPECT_TRUE(Field::ofText("1").equalsOne());
    EXPECT_TRUE(Field::ofBool(true).isTrue());
    // The number 1 is not true, although it equals one; the two questions are separate.
    EXPECT_FALSE(Field::ofNumber(1).isTrue());
    // 70000 lies above 32767, the largest 16-bit value, and gives no result instead of a wrapped
    // one.
    EXPECT_EQ(Field::ofNumber(70000).asInt16(), std::nullopt);
}

TEST(FieldSyntax, WritesEachKindAsItWasRead)
{
    EXPECT_EQ(formatField(Field::ofNumber(16777215)), "16777215\r\n");
    EXPECT_EQ(formatField(Field::ofBool(true)), "#TRUE#\r\n");
    EXPECT_EQ(formatField(Field::ofBool(false)), "#FALSE#\r\n");
    EXPECT_EQ(formatField(Field::ofText("")), "\"\"\r\n");
    // The quotes stay around a text that looks like a number, so it is read back as text.
    EXPECT_EQ(formatField(Field::ofText("0")), "\"0\"\r\n");
    EXPECT_EQ(formatField(Field{}), "\r\n");
}
