#pragma once

// Shared steps of the preferences and colour editor scenarios.

#include "tests/support/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace mubo::test::prefs {

inline const std::string kSaveFirstQuestion =
    " I think you should save your final playlist before entering the 'Preferences' section otherwise the "
    "playlist may be cleared! Would you like to enter the 'Preferences' section anyway ? ";
inline const std::string kWinampNotFound = "Winamp was not found in the selected directory! Try again later!";
inline const std::string kEditorWelcome = "Please use the slider bars to customize the colour of Mubo!";

// Joins fields with CR LF after each, as the settings files are written.
inline std::string lines(const std::vector<std::string>& fields)
{
    std::string out;
    for (const auto& f : fields) out += f + "\r\n";
    return out;
}

// A text field as written: between double quotes.
inline std::string quoted(const std::string& text)
{
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

// A normal start (not the first) with the given settings and, if asked, a song list.
inline void startWith(Scenario& s, const SettingsFile& settings = {}, bool songList = true)
{
    s.writeFile("mubo.ini", settings.bytes());
    if (songList) s.writeFile("mubo.kel", "");
    s.start();
}

// Opens the colour scheme editor as the user does: the preferences, the colour
// settings asked for, Accept. The lists then hold the editor's sample lines.
inline void openColourEditor(Scenario& s)
{
    s.user.click(s.form.Preferences);
    if (!s.form.Check6.ticked()) s.user.click(s.form.Check6);
    s.user.click(s.form.Command5);
    ASSERT_TRUE(s.form.accept.visible());
}

// A second run of the program in the same application folder with the same drives.
inline void startAgainLike(Scenario& again, const Scenario& first)
{
    again.fs.current = first.fs.current;
    again.fs.table = first.fs.table;
    again.start();
}

inline int shownCount(const Scenario& s, const std::string& text)
{
    const auto texts = s.dialogs.texts();
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

// Every control's visibility, caption and enabled state, and the window's state.
inline std::map<std::string, std::string> lookOf(const Form1& f)
{
    std::map<std::string, std::string> look;
    for (const Control* c : f.controls())
        look[c->name()] = std::string(c->visible() ? "shown" : "hidden") + (c->enabled() ? "" : ",disabled") +
                          "," + c->caption();
    look["window state"] = std::to_string(static_cast<int>(f.state()));
    return look;
}

inline int entryOf(const ListBox& list, const std::string& text)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.text(i) == text) return i;
    return -1;
}

} // namespace mubo::test::prefs
