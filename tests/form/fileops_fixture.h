#pragma once

// Helpers of the file-operation scenarios: a library of real song files on
// one test drive, found by a search at start-up or loaded from a stored song
// list, and the steps a person takes to choose songs in the scratch list.

#include "tests/form/library_fixture.h"
#include "tests/support/permissions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace mubo::test {

struct Song {
    std::string file;  // below the music drive: "Music/Band - One.mp3"
    std::string bytes; // the file's content
};

struct FileopsScenario : Scenario {
    explicit FileopsScenario(std::initializer_list<Song> songs) : music(drive())
    {
        for (const Song& s : songs) music.file(s.file, s.bytes);
    }

    // Starts by searching the music drive, which writes the song list.
    void startSearching()
    {
        writeFile("mubo.ini", SettingsFile().searchAtStart(letters({&music})).bytes());
        started();
    }
    // Starts with "Do not scan" chosen, loading a song list of the files given.
    void startLoading(std::initializer_list<std::string> files)
    {
        std::vector<SongRecord> records;
        for (const std::string& f : files) records.push_back(songlist::recordFor(song(f)));
        writeFile("mubo.kel", songlist::encode(records));
        writeFile("mubo.ini", SettingsFile().bytes());
        started();
    }

    std::string song(const std::string& file) const { return music.path(file); }
    bool has(const std::string& file) const { return fileExists(song(file)); }
    std::string bytesOf(const std::string& file) const { return readBytes(song(file)); }

    void tick(const std::string& artist)
    {
        for (int i = 0; i < form.List2.count(); ++i)
            if (form.List2.text(i) == artist) return user.tick(form.List2, i);
        ADD_FAILURE() << "no artist " << artist;
    }
    // A click on the first scratch entry of the text not chosen yet: it is selected and focused.
    void choose(const std::string& entry)
    {
        for (int i = 0; i < form.List1.count(); ++i)
            if (form.List1.text(i) == entry && !form.List1.selected(i)) return user.click(form.List1, i);
        ADD_FAILURE() << "no unselected entry " << entry;
    }

    // Opens the buttons under the scratch list, as a person must, and clicks one.
    void clickScratchButton(CommandButton& button)
    {
        if (!button.visible()) user.click(form.Picture2);
        user.click(button);
    }

    TestDrive& music;

private:
    void started()
    {
        start();
        dialogs.messages.clear();
    }
};

inline void makeReadOnly(const std::string& path)
{
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
}


} // namespace mubo::test
