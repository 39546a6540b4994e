#include "prefs/settings_files.h"

#include "shell/form1.h"

namespace mubo {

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

std::optional<SettingsFields> Form1::readSettings()
{
    auto bytes = os.fs.readFile(dataFile(kSettingsFile));
    if (!bytes) return std::nullopt;
    return parseSettings(*bytes);
}

std::optional<std::string> Form1::readPlayerPath()
{
    auto bytes = os.fs.readFile(dataFile(kPlayerPathFile));
    if (!bytes) return std::nullopt;
    FieldReader reader(*bytes);
    Field f;
    if (!reader.next(f)) return std::nullopt;
    return f.asText();
}

} // namespace mubo
