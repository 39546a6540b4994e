#pragma once

// "mubo.ini" (twelve fields), its temporary twin "mubo2.ini", and "path.kel".

#include "platform/controls.h"
#include "prefs/field_syntax.h"
#include "shell/data_files.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace mubo {

// Twelve short fields: a settings file larger than this is no settings file.
constexpr std::uint64_t kSettingsReadLimit = std::uint64_t{1} << 20;

// The fields of a settings file as read; a field the file does not hold, or
// cannot be read, is nothing, and its reader keeps the value it had.
struct SettingsFields {
    std::array<std::optional<Field>, 12> fields;
    // Field n, counted from 1.
    const std::optional<Field>& field(int n) const { return fields.at(static_cast<std::size_t>(n - 1)); }
    bool equalsOne(int n) const { return field(n) && field(n)->equalsOne(); }
    bool isTrue(int n) const { return field(n) && field(n)->isTrue(); }
    std::string text(int n) const { return field(n) ? field(n)->asText() : std::string(); }
};

SettingsFields parseSettings(std::string_view bytes);

// The fields of "mubo.ini", counted from 1.
enum SettingsField : int {
    kUseWinampField = 1,   // Check3: 1 plays with Winamp
    kNoScanField = 2,      // Option4: true starts from the stored song list
    kScanField = 3,        // Option5: true searches the drives at every start
    kDrivesField = 4,      // the chosen drives, "/:/home:"
    kLoginScreenField = 5, // Check4
    kCompactStartField = 6, // Check5: the whole number 1 starts in the compact view
    kFirstColourField = 7, // the six colours, List2's fore and back, then List1's and List4's
};

// What start-up and the preferences take from "mubo.ini". A field the file
// lacks, or that holds something else, leaves its control as it was.
struct StoredSettings {
    bool useWinamp = false;
    bool noScan = false;
    bool scan = false;
    std::string drives; // "" where the file lacks it
    bool loginScreen = false;
    bool compactStart = false;
    std::array<std::optional<Colour>, 6> colours{}; // nothing where the field holds no colour
};
StoredSettings decodeSettings(const SettingsFields& s);

// Fields 1 to 6 as the preferences Accept writes them.
struct PreferenceFields {
    int useWinamp = 0;         // Check3
    bool noScan = false;       // Option4
    bool scan = false;         // Option5
    std::string drives;        // "/:/home:"
    int loginScreen = 0;       // Check4
    int compactStart = 0;      // Check5
};
std::string formatPreferences(const PreferenceFields& p);

// Fields 1 to 6 as the rebuild carries them from "mubo.ini": field 4 as text,
// field 6 as a whole number, the others as they were read. A missing file or
// field gives the empty field: an empty line, "" for field 4, 0 for field 6.
using CarriedFields = std::array<Field, 6>;
CarriedFields carriedPreferences(const std::optional<SettingsFields>& settings);

// "mubo2.ini": the six carried fields, then the six colours as bare numbers.
std::string formatTwin(const CarriedFields& preferences, const std::array<Colour, 6>& colours);

// "mubo.ini" written back from the fields of "mubo2.ini": every field in the
// form it was read in, fields 4 and 12 quoted, field 6 bare.
std::string formatRebuilt(const SettingsFields& twin);

} // namespace mubo
