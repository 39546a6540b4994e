#pragma once

// A random user session on Form1 from a seed: the actions a person could do
// on the window as it stands, random dialog answers, song files made and
// deleted on the drives and the song list damaged, with the rules that must
// hold after every action.

#include "tests/support/scenario.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace mubo::test {

// "20" gives the seeds 1 to 20, "7-9" the seeds 7 to 9, "3,9,12" those seeds.
std::vector<unsigned> parseSeeds(const std::string& text);

class RandomSession {
public:
    explicit RandomSession(unsigned seed);
    ~RandomSession();
    RandomSession(const RandomSession&) = delete;
    RandomSession& operator=(const RandomSession&) = delete;

    // Plays the actions; empty when every rule held, otherwise what broke,
    // the seed and the log of the actions up to the failure.
    std::string run(int actions);

private:
    struct Action {
        int weight;
        std::function<bool()> act; // false: not possible now, nothing done
    };

    // ---- the world --------------------------------------------------------
    void makeDrives();
    void makeSong(TestDrive& d);
    std::vector<std::string> songFiles() const;
    std::vector<std::string> filesBelow(const std::string& folder) const;
    std::map<std::string, std::string> snapshot(const std::string& folder) const;

    // ---- what a person can reach ------------------------------------------
    bool reachable(const Control& c) const;
    bool reachable(const MenuItem& item) const;
    bool coveredByPanel(const Control& c, double left, double top) const;

    // ---- drawing --------------------------------------------------------
    int below(int n);
    bool chance(int percent);
    template <class T> T& pickOf(const std::vector<T*>& from) { return *from[static_cast<std::size_t>(below(static_cast<int>(from.size())))]; }
    std::optional<std::string> randomFileAnswer();
    std::string randomInput();
    void scriptDialogs();

    // ---- the actions ----------------------------------------------------
    std::vector<Action> actions();
    bool onList(const std::function<void(ListBox&, int)>& what, const char* verb, bool needsEntry);
    bool keyInList();
    bool popupOnList();
    bool clickSome(const std::vector<Control*>& controls);
    bool menuCommand();
    bool panelChoice();
    bool fileChange();
    bool playerReport();

    // ---- the rules --------------------------------------------------------
    std::string brokenRule();
    std::string listRules() const;
    std::string finalListRule() const;
    std::string dataFileRules();
    std::string rowRules();
    std::string outsideRules() const;
    bool insideTree(const std::string& path) const;
    void noteFinalLists();

    unsigned seed_;
    std::mt19937 random_;
    std::unique_ptr<Scenario> s_;
    std::string tree_;   // everything the session may touch lies below it
    std::string canary_; // a folder beside the tree that nothing may touch
    std::map<std::string, std::string> canaryFiles_;
    std::vector<std::string> planted_; // playlists another program wrote
    std::string lastSongList_;         // as the program or the session last left it
    std::size_t playerCallsChecked_ = 0, launchesChecked_ = 0;
    std::vector<std::string> log_;
    std::string finalLists_;
    std::map<std::string, std::string> playlistsSeen_; // the bytes of each playlist as last checked
    int songsMade_ = 0;
};

} // namespace mubo::test
