// The field syntax and the settings chain on any bytes: every reader, the
// colour editor's rebuild through the twin, and a second rebuild that must
// change nothing.

#include "prefs/field_syntax.h"
#include "prefs/settings_files.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mubo;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    FieldReader reader(bytes);
    Field f;
    while (reader.next(f)) {
        f.asNumber();
        f.asInt16();
        f.asText();
        formatField(f);
    }

    const SettingsFields settings = parseSettings(bytes);
    const std::array<Colour, 6> colours{0, 16777215, 255, 65280, 16711680, 1};
    const std::string twin = formatTwin(carriedPreferences(settings), colours);
    const std::string rebuilt = formatRebuilt(parseSettings(twin));
    if (formatRebuilt(parseSettings(rebuilt)) != rebuilt) std::abort();
    return 0;
}
