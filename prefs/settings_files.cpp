#include "prefs/settings_files.h"

#include "shell/form1.h"
#include "platform/text.h"

namespace mubo {

namespace {

// A field read as text; what the file lacks is the empty text.
Field textField(const std::optional<Field>& f) { return Field::ofText(f ? f->asText() : std::string()); }

// A field read into a 16-bit whole number; what the file lacks, or what is no
// number, reads as 0, the value such a number starts with.
Field wholeNumberField(const std::optional<Field>& f)
{
    auto n = f ? f->asInt16() : std::nullopt;
    return Field::ofNumber(n.value_or(0));
}

// A field read as whatever value it holds; what the file lacks is the empty field.
Field valueField(const std::optional<Field>& f) { return f.value_or(Field{}); }

std::string formatFields(std::initializer_list<Field> fields)
{
    std::string out;
    for (const Field& f : fields) out += formatField(f);
    return out;
}

} // namespace

SettingsFields parseSettings(std::string_view bytes)
{
    SettingsFields s;
    FieldReader reader(bytes);
    Field f;
    for (auto& slot : s.fields) {
        if (!reader.next(f)) break;
        slot = f;
    }
    return s;
}

namespace {

// A stored colour, when the field holds one.
std::optional<Colour> colourOf(const std::optional<Field>& f)
{
    auto n = f ? f->asNumber() : std::nullopt;
    if (!n || *n < 0 || *n > 4294967295.0 || *n != static_cast<double>(static_cast<std::uint64_t>(*n)))
        return std::nullopt;
    return static_cast<Colour>(*n);
}

} // namespace

StoredSettings decodeSettings(const SettingsFields& s)
{
    StoredSettings d;
    d.useWinamp = s.equalsOne(kUseWinampField);
    d.noScan = s.isTrue(kNoScanField);
    d.scan = s.isTrue(kScanField);
    d.drives = s.text(kDrivesField);
    d.loginScreen = s.equalsOne(kLoginScreenField);
    const auto& compact = s.field(kCompactStartField);
    d.compactStart = compact && compact->asInt16() == 1;
    for (std::size_t i = 0; i < d.colours.size(); ++i)
        d.colours[i] = colourOf(s.field(kFirstColourField + static_cast<int>(i)));
    return d;
}

std::string formatPreferences(const PreferenceFields& p)
{
    return formatFields({Field::ofNumber(p.useWinamp), Field::ofBool(p.noScan), Field::ofBool(p.scan),
                         Field::ofText(p.drives), Field::ofNumber(p.loginScreen), Field::ofNumber(p.compactStart)});
}

CarriedFields carriedPreferences(const std::optional<SettingsFields>& settings)
{
    if (!settings) return {Field{}, Field{}, Field{}, Field::ofText(""), Field{}, Field::ofNumber(0)};
    const SettingsFields& s = *settings;
    return {valueField(s.field(1)), valueField(s.field(2)),    valueField(s.field(3)),
            textField(s.field(4)),  valueField(s.field(5)), wholeNumberField(s.field(6))};
}

std::string formatTwin(const CarriedFields& preferences, const std::array<Colour, 6>& colours)
{
    std::string out;
    for (const Field& f : preferences) out += formatField(f);
    for (Colour c : colours) out += formatField(Field::ofNumber(c));
    return out;
}

std::string formatRebuilt(const SettingsFields& twin)
{
    auto field = [&twin](int n) { return twin.field(n); };
    return formatFields({valueField(field(1)), valueField(field(2)), valueField(field(3)), textField(field(4)),
                         valueField(field(5)), wholeNumberField(field(6)), valueField(field(7)),
                         valueField(field(8)), valueField(field(9)), valueField(field(10)),
                         valueField(field(11)), textField(field(12))});
}

std::optional<SettingsFields> Form1::readSettings()
{
    auto bytes = os.fs.readFile(dataFile(kSettingsFile), kSettingsReadLimit);
    if (!bytes) return std::nullopt;
    return parseSettings(*bytes);
}

std::optional<std::string> Form1::readPlayerPath()
{
    auto bytes = os.fs.readFile(dataFile(kPlayerPathFile), kSettingsReadLimit);
    if (!bytes) return std::nullopt;
    FieldReader reader(*bytes);
    Field f;
    if (!reader.next(f)) return std::nullopt;
    return f.asText();
}

std::optional<std::string> Form1::playerProgram()
{
    const auto stored = readPlayerPath();
    if (!stored || stored->empty()) return std::nullopt;
    if (os.fs.exists(*stored)) return stored;
    // "path.kel" names the program in small letters whatever its case on
    // disk, and Linux file names are case-sensitive.
    const std::string folder = folderOf(*stored), wanted = upperAscii(fileNameOf(*stored));
    FolderEntries entries;
    if (folder.empty() || !os.fs.readFolder(folder, entries)) return std::nullopt;
    for (const std::string& name : entries.files)
        if (upperAscii(name) == wanted) return joinPath(folder, name);
    return std::nullopt;
}

} // namespace mubo
