#include "tests/form/playback_fixture.h"

#include <gtest/gtest.h>

using namespace mubo;
using namespace mubo::test;

namespace {

using Texts = std::vector<std::string>;
using Launched = std::vector<std::vector<std::string>>;

// The second path holds spaces, a ";" and "$(id)", which a shell would split or expand, so it
// arrives unchanged only if it travels as one argument.
const std::vector<std::string> kSongs{"/m/A - One.mp3", "/m/My Band; rm x - Two $(id).mp3", "/m/C - Three.mp3"};

} // namespace

TEST(PlaylistHandoff, GivesTheProgramPathAndThePlaylistAsTwoArgumentsAndLeavesTheEmbeddedPlayerStopped)
{
    Playback s(kSongs, {" One", " Two $(id)"}, true);
    ASSERT_TRUE(s.form.winampSetting);
    s.user.doubleClick(s.form.List4, 0);

    EXPECT_EQ(s.launcher.launched, (Launched{{s.program, s.handedListPath()}}));
    EXPECT_EQ(s.playlist(), crlf({"/m/A - One.mp3", "/m/My Band; rm x - Two $(id).mp3"}));
    EXPECT_EQ(s.player.calls, kRelease); // released before the write, and not started
    EXPECT_FALSE(s.form.MediaPlayer1.visible());
    EXPECT_TRUE(s.dialogs.messages.empty());
    EXPECT_TRUE(s.selected(s.form.List4).empty());
}

TEST(PlaylistHandoff, PlayAllOnEitherListHandsOffAfterItsRelease)
{
    Playback s(kSongs, {" Three"}, true);
    s.user.click(s.form.Picture7);
    s.form.List6.addItem(" One");
    // With List4 hidden, Picture7 plays List6: the second run replaces the playlist, and its
    // release has one more "stop" in front.
    s.form.List4.setVisible(false);
    s.form.List6.setVisible(true);
    s.user.click(s.form.Picture7);

    EXPECT_EQ(s.launcher.launched, (Launched{{s.program, s.handedListPath()}, {s.program, s.handedListPath()}}));
    EXPECT_EQ(s.player.calls, kRelease + kReleaseForList6);
    EXPECT_EQ(s.playlist(), crlf({"/m/A - One.mp3"}));
}

TEST(SongHandoff, GivesTheProgramPathAndTheSongAsTwoArguments)
{
    Playback s(kSongs, {" One", " Two $(id)"}, true);
    s.user.click(s.form.List4, 1);
    s.user.click(s.form.pal);
    s.form.List1.addItem(" Three");
    s.user.click(s.form.List1, 0);
    s.user.click(s.form.play);
    // pal has deselected entry 1 but left it focused, and playAlone goes by the focus, so the
    // third launch repeats the first.
    s.form.playAlone(s.form.List4);

    const std::string program = s.fs.shortPath(s.program); // a song is handed over in short paths
    EXPECT_EQ(s.launcher.launched, (Launched{{program, "/m/My Band; rm x - Two $(id).mp3"},
                                             {program, "/m/C - Three.mp3"},
                                             {program, "/m/My Band; rm x - Two $(id).mp3"}}));
    EXPECT_TRUE(s.player.calls.empty());
    EXPECT_FALSE(s.hasFile("list.m3u"));
    EXPECT_TRUE(s.dialogs.messages.empty());
}

TEST(SongHandoff, ASongPathThatDoesNotStartAtARootIsNeverHandedOver)
{
    Playback s({"-x - Evil.mp3", "/m/A - One.mp3"}, {" Evil", " One"}, true);
    s.user.click(s.form.List4, 0);
    s.user.click(s.form.pal);
    EXPECT_TRUE(s.launcher.launched.empty()) << "the song list's record is left out";
    s.form.songHandoff("-evil.mp3");
    EXPECT_TRUE(s.launcher.launched.empty());
    EXPECT_EQ(s.dialogs.texts(),
              std::vector<std::string>{"Mubo did not hand -evil.mp3 to winamp: a song's path must start at a drive's root."});
}

TEST(Handoff, ReadsPathKelAnewEachTime)
{
    Playback s(kSongs, {" One"}, true);
    const std::string other = joinPath(s.root.path(), nativePath("Other Player/amp.exe"));
    // The file has to exist, even if empty, because a path with no file behind it ends in the
    // wrong-path message instead of a launch.
    writeBytes(other, "");
    s.user.click(s.form.List4, 0);

    s.user.click(s.form.Picture7);
    s.form.playAlone(s.form.List4);
    s.writeFile("path.kel", playerPathFile(other));
    s.user.click(s.form.Picture7);
    s.form.playAlone(s.form.List4);

    EXPECT_EQ(s.launcher.launched, (Launched{{s.program, s.handedListPath()},
                                             {s.fs.shortPath(s.program), "/m/A - One.mp3"},
                                             {other, s.handedListPath()},
                                             {s.fs.shortPath(other), "/m/A - One.mp3"}}));
}

TEST(Handoff, AProgramThatIsMissingOrWillNotStartGetsTheWrongPathMessage)
{
    struct Case {
        const char* name;
        void (*breakIt)(Playback&);
        bool launchTried;
    } cases[] = {
        {"program file gone", [](Playback& s) { s.fs.removeForced(s.program); }, false},
        {"path.kel gone", [](Playback& s) { s.fs.removeForced(s.appPath("path.kel")); }, false},
        {"path.kel empty", [](Playback& s) { s.writeFile("path.kel", ""); }, false},
        {"a folder named", [](Playback& s) { s.writeFile("path.kel", playerPathFile(s.root.path())); }, false},
        {"will not start", [](Playback& s) { s.launcher.starts = false; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - std::begin(cases));
        Playback s(kSongs, {" One", " Three"}, true);
        s.user.click(s.form.List4, 1);
        c.breakIt(s);

        s.user.click(s.form.Picture7);
        EXPECT_EQ(s.playlist(), crlf({"/m/A - One.mp3", "/m/C - Three.mp3"})) << c.name << ": the list stays written";
        s.user.click(s.form.pal);

        EXPECT_EQ(s.dialogs.messages, (std::vector<Message>{{kWrongPlayerPath, Buttons::Ok, kProgramTitle},
                                                            {kWrongPlayerPath, Buttons::Ok, kProgramTitle}}))
            << c.name;
        EXPECT_EQ(s.launcher.launched.size(), c.launchTried ? 2u : 0u) << c.name;
        EXPECT_EQ(s.player.calls, kRelease) << c.name << ": the embedded player is not started instead";
    }
}
