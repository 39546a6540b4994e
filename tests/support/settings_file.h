#pragma once

// "mubo.ini" as a test writes it: a normal start that loads the stored song
// list, plays with the built-in player and shows white lists on black, unless
// a step below says otherwise. Each step sets the fields of one preference.

#include <array>
#include <string>
#include <vector>

namespace mubo::test {

class SettingsFile {
public:
    // Field 1: play through the external player.
    SettingsFile& externalPlayer(bool on = true)
    {
        useExternal_ = on;
        return *this;
    }
    // Fields 2 to 4: search these drives ("C:E:") at every start instead of loading the stored list.
    SettingsFile& searchAtStart(const std::string& drives)
    {
        noScan_ = false;
        scan_ = true;
        drives_ = drives;
        return *this;
    }
    // Fields 2 and 3: neither search nor load at start.
    SettingsFile& neitherSearchNorLoad()
    {
        noScan_ = scan_ = false;
        return *this;
    }
    // Field 4 alone: the chosen drives, kept while start-up only loads.
    SettingsFile& drives(const std::string& drives)
    {
        drives_ = drives;
        return *this;
    }
    // Field 5.
    SettingsFile& loginScreen(bool on = true)
    {
        loginScreen_ = on;
        return *this;
    }
    // Field 6: start in the compact view.
    SettingsFile& compactStart(bool on = true)
    {
        compactStart_ = on;
        return *this;
    }
    // Fields 7 to 12 as whole numbers: List2's fore and back, then List1's and List4's.
    SettingsFile& colours(const std::array<std::string, 6>& colours)
    {
        colours_ = colours;
        return *this;
    }
    // Colours that tell the lists apart on screen: List2 yellow on dark blue,
    // List1 white on green, List4 red on navy.
    SettingsFile& distinctColours() { return colours({"65535", "4194304", "16777215", "32768", "255", "8388608"}); }
    // Black text on white in the three lists.
    SettingsFile& blackOnWhite() { return colours({"0", "16777215", "0", "16777215", "0", "16777215"}); }
    // Fields 1 to 6 only, as an Accept of the preferences leaves the file.
    SettingsFile& sixFields()
    {
        sixFields_ = true;
        return *this;
    }

    // The file: each field as the program writes it, fields 4 and 12 quoted, CR LF after each.
    std::string bytes() const
    {
        std::vector<std::string> fields = {useExternal_ ? "1" : "0", flag(noScan_),
                                           flag(scan_),              quoted(drives_),
                                           loginScreen_ ? "1" : "0", compactStart_ ? "1" : "0"};
        if (!sixFields_)
            for (std::size_t i = 0; i < colours_.size(); ++i)
                fields.push_back(i + 1 == colours_.size() ? quoted(colours_[i]) : colours_[i]);
        std::string out;
        for (const std::string& field : fields) out += field + "\r\n";
        return out;
    }

private:
    static std::string flag(bool on) { return on ? "#TRUE#" : "#FALSE#"; }
    static std::string quoted(const std::string& text) { return "\"" + text + "\""; }

    bool useExternal_ = false;
    bool noScan_ = true;
    bool scan_ = false;
    std::string drives_;
    bool loginScreen_ = false;
    bool compactStart_ = false;
    std::array<std::string, 6> colours_ = {"16777215", "0", "16777215", "0", "16777215", "0"};
    bool sixFields_ = false;
};

} // namespace mubo::test
