#include "prefs/settings_files.h"
#include "shell/form1.h"
#include "shell/save_file.h"

namespace mubo {

// The colour editor completes the settings file through its twin: the six
// preference fields and the six colours go to "mubo2.ini", which is then read
// back and written out as "mubo.ini". The new "mubo.ini" replaces the old one
// in a single rename, so a failed write keeps the old settings instead of none.
void Form1::rebuildSettings(const ColourScheme& colours)
{
    const std::string settingsPath = dataFile(kSettingsFile), twinPath = dataFile(kSettingsTwin);
    if (!saveFile(os, twinPath, formatTwin(carriedPreferences(readSettings()), colours))) return;
    if (auto twin = os.fs.readFile(twinPath, kSettingsReadLimit))
        saveFile(os, settingsPath, formatRebuilt(parseSettings(*twin)));
    os.fs.removeForced(twinPath);
}

} // namespace mubo
