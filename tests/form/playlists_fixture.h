#pragma once

// Helpers of the final-playlist scenarios: a start on a stored song list, and
// the final lists filled, focused and selected as a test needs them.

#include "tests/form/library_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mubo::test {

using Texts = std::vector<std::string>;

// Started on a stored song list of the given song files; start-up only loads it.
struct Playlists : Scenario {
    explicit Playlists(std::initializer_list<std::string> songFiles = {}) { startOn(songFiles); }
    int artist(const std::string& key) const
    {
        for (int i = 0; i < form.List2.count(); ++i)
            if (form.List2.text(i) == key) return i;
        ADD_FAILURE() << "no artist " << key;
        return -1;
    }
    void tick(const std::string& key) { user.tick(form.List2, artist(key)); }
    std::vector<std::string> ticked() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < form.List2.count(); ++i)
            if (form.List2.ticked(i)) out.emplace_back(form.List2.text(i));
        return out;
    }

protected:
    struct NotStarted {};
    // For a scenario that makes its files in the temporary folder first.
    explicit Playlists(NotStarted) {}
    void startOn(const std::vector<std::string>& songFiles)
    {
        std::vector<SongRecord> records;
        for (const std::string& path : songFiles) records.push_back(songlist::recordFor(path));
        writeFile("mubo.kel", songlist::encode(records));
        writeFile("mubo.ini", SettingsFile().bytes());
        start();
        dialogs.messages.clear();
    }
};

inline void fill(ListBox& list, const Texts& texts)
{
    list.clear();
    for (const std::string& t : texts) list.addItem(t);
}

// Clicks the entries, which selects them and leaves the focus on the last.
inline void select(UserActions& user, ListBox& list, std::initializer_list<int> positions)
{
    for (int p : positions) user.click(list, p);
}

inline std::vector<int> selectedOf(const ListBox& list)
{
    std::vector<int> out;
    for (int i = 0; i < list.count(); ++i)
        if (list.selected(i)) out.push_back(i);
    return out;
}

// Moves the focus rectangle to an entry with the arrow keys, as a person does.
inline void focusEntry(UserActions& user, ListBox& list, int position)
{
    if (list.listIndex() < 0) user.key(list, key::Down);
    while (list.listIndex() < position) user.key(list, key::Down);
    while (list.listIndex() > position) user.key(list, key::Up);
}

// A key typing the character: the key code of its key, then the character.
inline void type(UserActions& user, ListBox& list, char character)
{
    const int code = character >= 'a' && character <= 'z' ? character - 'a' + 'A' : static_cast<unsigned char>(character);
    user.key(list, code, static_cast<unsigned char>(character));
}

} // namespace mubo::test
