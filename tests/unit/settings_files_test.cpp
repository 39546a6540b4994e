/*
 * Follows settings there and back: parseSettings, carriedPreferences and formatTwin turn a
 * settings file into a twin of twelve lines, and formatRebuilt turns the parsed twin into a
 * settings file again. The first six lines of a twin are the carried preferences, the last six the
 * colours. Expected texts are spelt out line by line, because quotes and the spelling of numbers
 * must come through exactly.
 */
#include "prefs/settings_files.h"
#include "tests/support/scenario.h"

#include <gtest/gtest.h>

using namespace mubo;
using namespace mubo::test;

namespace {

// The same colours as fields 7 to 12 of the example file, so that a twin made with them can be
// rebuilt into the example's bytes.
const std::array<Colour, 6> kWhiteOnBlack = {16777215, 0, 16777215, 0, 16777215, 0};

} // namespace

TEST(SettingsFiles, ExampleFileReadsAsItsTwelveValues)
{
    SettingsFields s = parseSettings(fixtureBytes("settings_example/mubo.ini"));
    EXPECT_TRUE(s.equalsOne(1));
    EXPECT_EQ(*s.field(2), Field::ofBool(false));
    EXPECT_TRUE(s.isTrue(3));
    EXPECT_EQ(s.text(4), "/:/home:");
    EXPECT_EQ(*s.field(5), Field::ofNumber(0));
    EXPECT_EQ(*s.field(6), Field::ofNumber(0));
    for (int n : {7, 9, 11}) EXPECT_EQ(s.field(n)->asNumber(), 16777215.0) << n;
    for (int n : {8, 10}) EXPECT_EQ(*s.field(n), Field::ofNumber(0)) << n;
    // The last colour is text, not a number: it stands in quotes in a settings file, unlike the
    // five before it.
    EXPECT_EQ(*s.field(12), Field::ofText("0"));
}

TEST(SettingsFiles, PreferenceFieldsAreWrittenInTheirOwnForms)
{
    PreferenceFields scanning;
    scanning.useWinamp = 1;
    scanning.scan = true;
    scanning.drives = "/:/home:";
    EXPECT_EQ(formatPreferences(scanning), crlf({"1", "#FALSE#", "#TRUE#", "\"/:/home:\"", "0", "0"}));

    // Fields set in the first case are left at their defaults here and the other way round, so a
    // line that ignores its field would show.
    PreferenceFields loading;
    loading.noScan = true;
    loading.loginScreen = 1;
    loading.compactStart = 1;
    EXPECT_EQ(formatPreferences(loading), crlf({"0", "#TRUE#", "#FALSE#", "\"\"", "1", "1"}));
}

TEST(SettingsFiles, RebuildCarriesTheExampleBackByteForByte)
{
    const std::string example = fixtureBytes("settings_example/mubo.ini");
    const std::string twin = formatTwin(carriedPreferences(parseSettings(example)), kWhiteOnBlack);
    // The twin holds the last colour as a bare 0; formatRebuilt has to put its quotes back for the
    // comparison below to hold.
    EXPECT_EQ(twin, crlf({"1", "#FALSE#", "#TRUE#", "\"/:/home:\"", "0", "0", "16777215", "0", "16777215", "0",
                           "16777215", "0"}));
    EXPECT_EQ(formatRebuilt(parseSettings(twin)), example);
}

TEST(SettingsFiles, WithoutASettingsFileTheSixFieldsAreEmpty)
{
    const std::string twin = formatTwin(carriedPreferences(std::nullopt), {1, 2, 3, 4, 5, 6});
    // Field 4 is written as quoted text and field 6 as a number even with nothing to carry, hence
    // "" and 0. The other four are blank lines, which still count as fields and keep the colours
    // in their places.
    EXPECT_EQ(twin, crlf({"", "", "", "\"\"", "", "0", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(formatRebuilt(parseSettings(twin)),
              crlf({"", "", "", "\"\"", "", "0", "1", "2", "3", "4", "5", "\"6\""}));
}

TEST(SettingsFiles, CarriedFieldsKeepTheFormTheyWereReadIn)
{
    struct Case {
        const char* name;
        std::string settings;
        std::string twinStart; // the six carried fields
    } cases[] = {
        {"quoted numbers stay quoted, field 4 and 6 take their own forms",
         crlf({"\"1\"", "#TRUE#", "#FALSE#", "/", "\"1\"", "\"1\""}),
         crlf({"\"1\"", "#TRUE#", "#FALSE#", "\"/\"", "\"1\"", "1"})},
        {"a file ending early gives empty fields",
         crlf({"1", "#TRUE#"}), crlf({"1", "#TRUE#", "", "\"\"", "", "0"})},
        {"garbage in field 6 reads as 0", crlf({"0", "#TRUE#", "#FALSE#", "\"\"", "0", "lots"}),
         crlf({"0", "#TRUE#", "#FALSE#", "\"\"", "0", "0"})},
        {"an empty file", "", crlf({"", "", "", "\"\"", "", "0"})},
    };
    for (const Case& c : cases) {
        const std::string twin = formatTwin(carriedPreferences(parseSettings(c.settings)), kWhiteOnBlack);
        // The colours after the sixth line are the same in every case and are left out. twinStart
        // ends with a line break, so the sixth field has to end there too.
        EXPECT_EQ(twin.substr(0, c.twinStart.size()), c.twinStart) << c.name;
    }
}

TEST(SettingsFiles, RebuiltFileQuotesFieldsFourAndTwelveOnly)
{
    // Six different colours, so that two swapped lines would show.
    const std::string twin = crlf({"0", "#TRUE#", "#FALSE#", "\"\"", "0", "0", "255", "65280", "16711680",
                                    "4194304", "65535", "16777215"});
    EXPECT_EQ(formatRebuilt(parseSettings(twin)),
              crlf({"0", "#TRUE#", "#FALSE#", "\"\"", "0", "0", "255", "65280", "16711680", "4194304", "65535",
                     "\"16777215\""}));
}

TEST(SettingsFiles, TheRebuildWritesEachNumberBackAsItWasSpelt)
{
    // Spellings that a trip through a number could lose: 0.6 might be rounded to 1, and +2 would
    // come back as 2.
    struct Case {
        const char* name;
        std::string field1, field5;
    } cases[] = {
        {"a fraction stays a fraction, so Winamp stays off", "0.6", "0.4"},
        {"a number beyond any whole number type", "1e19", "-1e19"},
        {"a plus sign", "+2", "+0"},
    };
    for (const Case& c : cases) {
        const std::string settings = crlf({c.field1, "#TRUE#", "#FALSE#", "\"\"", c.field5, "0"});
        const std::string twin = formatTwin(carriedPreferences(parseSettings(settings)), kWhiteOnBlack);
        const std::string rebuilt = formatRebuilt(parseSettings(twin));
        // Fields 4 and 6 are already in the forms the twin gives them, so all six lines can be
        // compared as they stand.
        EXPECT_EQ(rebuilt.substr(0, settings.size()), settings) << c.name;
        // Had 0.6 become 1 on the way, equalsOne would now be true.
        EXPECT_FALSE(parseSettings(rebuilt).equalsOne(1)) << c.name;
    }
}
