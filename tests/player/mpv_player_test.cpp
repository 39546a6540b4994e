/*
 * Runs a real MpvPlayer on generated tones and checks which songs it announces, which files it
 * says it skipped, its position and state, and which files the process keeps open. A test opens a
 * song or playlist, then runs the event loop until enough ends or announcements have arrived,
 * because the player's reports come in through that loop. The fixture appends to the announced
 * list before it calls onAnnounce, so a hook can tell from the list's size which song is starting.
 * Where a test must catch a song while it is still playing, it uses the timed fixture.
 */
#include "tests/player/player_fixture.h"

#include "platform/qt/qt_host.h"
#include "tests/qt/blocking_work.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace mubo::test {
namespace {

using Names = std::vector<std::string>;

// Songs that take as long to play as they last: what a test reads as a song
// starts is then still what the player is doing.
class TimedPlayerTest : public PlayerTest {
protected:
    // Set in the constructor because SetUp, which runs later, creates the player from this value.
    TimedPlayerTest() { audio = MpvPlayer::Audio::Null; }
};

TEST_F(PlayerTest, PlaysAPlaylistEntryByEntryAndAnnouncesEachSongWithItsLength)
{
    player->open(writePlaylist("list.m3u", {songPath("first tone.mp3"), songPath("second tone.mp3")}));

    ASSERT_TRUE(waitForEnds(2));
    EXPECT_EQ(announcedNames(), (Names{"first tone.mp3", "second tone.mp3"}));
    // The tolerance covers the padding of an MP3: a one-second tone lasts about 1.045 s, which is
    // 0.045 off and well under 0.15.
    for (const Announced& song : announced) EXPECT_NEAR(song.duration, 1.0, 0.15) << song.name;
}

// The sleep blocks this thread without running the event loop, so the reports pile up until
// waitForEnds. Each song must still carry its own length then, although the player itself may have
// moved on.
TEST_F(PlayerTest, AnnouncesEachLengthAlsoWhenTheUserInterfaceWasBusyMeanwhile)
{
    player->open(writePlaylist("list.m3u", {songPath("first tone.mp3"), songPath("second tone.mp3")}));
    QThread::msleep(300); // long enough for both songs to play through if nothing held them

    ASSERT_TRUE(waitForEnds(2));
    EXPECT_EQ(announcedNames(), (Names{"first tone.mp3", "second tone.mp3"}));
    for (const Announced& song : announced) EXPECT_NEAR(song.duration, 1.0, 0.15) << song.name;
}

TEST_F(PlayerTest, ASingleSongIsAnnouncedOnce)
{
    player->open(songPath("second tone.mp3"));

    ASSERT_TRUE(waitForEnds(1));
    ASSERT_EQ(announcedNames(), (Names{"second tone.mp3"}));
    EXPECT_NEAR(announced[0].duration, 1.0, 0.15);
}

TEST_F(PlayerTest, APlaylistGoesOnPastAMissingEntry)
{
    player->open(writePlaylist("list.m3u", {songPath("first tone.mp3"), scratchPath("gone.mp3"),
                                            songPath("second tone.mp3")}));

    // The missing entry is tried and counts as an end too: three entries give three ends but two
    // announcements.
    ASSERT_TRUE(waitForEnds(3));
    EXPECT_EQ(announcedNames(), (Names{"first tone.mp3", "second tone.mp3"}));
}

TEST_F(PlayerTest, APlaylistSkipsAFileThatCannotBePlayedAndNamesIt)
{
    const std::string broken = scratchPath("broken.mp3");
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the player opens the file.
    std::ofstream(broken, std::ios::binary) << "this is no song at all";
    QString statusWhileSecondPlays;
    onAnnounce = [&] {
        // Read at the second announcement, because the message has to be there while the song
        // after the broken file plays.
        if (announced.size() == 2) statusWhileSecondPlays = player->skipped();
    };
    player->open(writePlaylist("list.m3u", {songPath("first tone.mp3"), broken, songPath("second tone.mp3")}));

    ASSERT_TRUE(waitForEnds(3));
    EXPECT_EQ(announcedNames(), (Names{"first tone.mp3", "second tone.mp3"}));
    EXPECT_TRUE(statusWhileSecondPlays.startsWith("could not play broken.mp3: ")) << statusWhileSecondPlays.toStdString();
}

struct SkipCase {
    int broken;            // unplayable files in a row before the second song
    const char* beginning; // of what is told while the second song plays
    std::vector<int> named;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of SkipCase.
void PrintTo(const SkipCase& c, std::ostream* out)
{
    *out << c.broken << " unplayable files";
}

class SkippedFilesTest : public PlayerTest, public ::testing::WithParamInterface<SkipCase> {};

// With broken = 5 the playlist has seven entries, first tone, broken1 to broken5 and second tone,
// so seven ends are awaited. The message must then name files 3, 4 and 5 and must not name 1 and
// 2.
TEST_P(SkippedFilesTest, EveryFileSkippedInARowIsNamedUpToTheLastFew)
{
    std::vector<std::string> entries{songPath("first tone.mp3")};
    for (int i = 1; i <= GetParam().broken; ++i) {
        entries.push_back(scratchPath("broken" + std::to_string(i) + ".mp3"));
        std::ofstream(entries.back(), std::ios::binary) << "this is no song at all";
    }
    entries.push_back(songPath("second tone.mp3"));
    QString told;
    onAnnounce = [&] {
        if (announced.size() == 2) told = player->skipped();
    };
    player->open(writePlaylist("list.m3u", entries));

    ASSERT_TRUE(waitForEnds(GetParam().broken + 2));
    EXPECT_TRUE(told.startsWith(QString::fromLatin1(GetParam().beginning))) << told.toStdString();
    for (int i = 1; i <= GetParam().broken; ++i) {
        const bool named = std::count(GetParam().named.begin(), GetParam().named.end(), i) > 0;
        // Checked both ways: a file that should be named must appear, and one that should have
        // been dropped must not.
        EXPECT_EQ(told.contains(QStringLiteral("broken%1.mp3: ").arg(i)), named) << i << ": " << told.toStdString();
    }
}

// Up to three skipped files are all named. With five, the message starts with the total and names
// just the last three.
INSTANTIATE_TEST_SUITE_P(
    InARow, SkippedFilesTest,
    ::testing::Values(SkipCase{1, "could not play broken1.mp3: ", {1}},
                      SkipCase{2, "could not play broken1.mp3: ", {1, 2}},
                      SkipCase{3, "could not play broken1.mp3: ", {1, 2, 3}},
                      SkipCase{5, "could not play 5 files, the last 3: broken3.mp3: ", {3, 4, 5}}));

// The values are read back without running the event loop, so a setter's effect must show at once.
// A volume above the range is cut to 100, as 140 is here.
TEST_F(PlayerTest, VolumeAndMuteReachThePlayer)
{
    player->setVolume(35);
    EXPECT_EQ(player->volume(), 35);
    player->setVolume(140);
    EXPECT_EQ(player->volume(), 100);
    EXPECT_FALSE(player->muted());
    player->setMuted(true);
    EXPECT_TRUE(player->muted());
    player->setMuted(false);
    EXPECT_FALSE(player->muted());
}

// Ends are still counted during the work while announcements are held back, which is how the test
// sees that the player went on. The held announcements must keep their songs' lengths, since
// nothing is playing any more when they are delivered.
TEST_F(PlayerTest, TheNotificationsWaitForBlockingWorkWhileThePlayerPlaysOnAndThenTellEachSongInOrder)
{
    QtHost host;
    player->holdNotificationsWhileBusy(host);
    std::vector<bool> busyWhenAnnounced;
    onAnnounce = [&] { busyWhenAnnounced.push_back(host.busy()); };
    int endedDuringWork = -1;

    player->open(writePlaylist("list.m3u", {songPath("first tone.mp3"), songPath("second tone.mp3")}));
    blockUntil(host, [&] { return ended == 2; }, [&] { endedDuringWork = ended; });

    EXPECT_EQ(endedDuringWork, 2) << "both songs played through during the work";
    EXPECT_TRUE(busyWhenAnnounced.empty());
    ASSERT_TRUE(waitUntil([&] { return announced.size() == 2; }));
    EXPECT_EQ(announcedNames(), (Names{"first tone.mp3", "second tone.mp3"}));
    for (const Announced& song : announced) EXPECT_NEAR(song.duration, 1.0, 0.15) << song.name;
    EXPECT_EQ(busyWhenAnnounced, (std::vector<bool>{false, false}));
    EXPECT_EQ(player->duration(), 0) << "outside a notification, the length of what plays now: nothing";
}

// The window waits for the window manager's answer as the first song loads,
// and the wait ends only once the second has loaded too: its report is still
// in the queue then. It must be told after the first, which waited for the end.
TEST_F(TimedPlayerTest, ASongThatLoadsJustBeforeAWaitEndsIsToldAfterTheSongThatWaitedForIt)
{
    QtHost host;
    player->holdNotificationsWhileBusy(host);
    int loaded = 0;
    QObject::connect(player.get(), &MpvPlayer::songStarted, [&] { ++loaded; });

    player->open(writePlaylist("list.m3u", {songPath("first tone.mp3"), songPath("second tone.mp3")}));
    // The condition stays false until the first song's report has been read, then blocks the
    // thread itself. The loop inside can end only because idle() changes without this thread's
    // event loop running.
    host.waitUntil(
        [&] {
            if (loaded == 0) return false;
            // Holds this thread, reports unread, until libmpv has played the list to its end.
            QElapsedTimer clock;
            clock.start();
            while (!player->idle() && clock.elapsed() < kPatienceMs) QThread::msleep(2);
            return true;
        },
        kPatienceMs);

    ASSERT_TRUE(waitUntil([&] { return announced.size() == 2; }));
    EXPECT_EQ(announcedNames(), (Names{"first tone.mp3", "second tone.mp3"}));
    for (const Announced& song : announced) EXPECT_NEAR(song.duration, 1.0, 0.15) << song.name;
}

// Uses a player of its own, because the fixture's player has the silent, untimed output.
TEST_F(PlayerTest, WithTheSystemsSoundOutputItPlaysAlsoWhereThereIsNoSoundDevice)
{
    MpvPlayer timed(MpvPlayer::Audio::Device);
    std::vector<double> lengths;
    // The length is taken inside the notification; once the song is over, duration() no longer
    // gives it.
    timed.onNewStream([&] { lengths.push_back(timed.duration()); });
    bool endedTimed = false;
    QObject::connect(&timed, &MpvPlayer::songEnded, [&] { endedTimed = true; });

    timed.open(songPath("first tone.mp3"));

    ASSERT_TRUE(waitUntil([&] { return endedTimed; }, kPatienceMs));
    ASSERT_EQ(lengths.size(), 1u);
    EXPECT_NEAR(lengths[0], 1.0, 0.15);
    EXPECT_TRUE(timed.problem().isEmpty()) << timed.problem().toStdString();
}

struct MissingCase {
    const char* name;
    int ends; // a missing song is tried and fails; a missing playlist is not even read
};

void PrintTo(const MissingCase& c, std::ostream* out)
{
    *out << c.name;
}

class MissingMediaTest : public PlayerTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingMediaTest, PlaysNothingSaysWhyAndLeavesThePlayerUsable)
{
    player->open(scratchPath(GetParam().name));

    // A missing playlist produces no end at all, so there is nothing to wait for in that case. The
    // pump below gives an unexpected report time to arrive before the counts are checked.
    if (GetParam().ends > 0) {
        ASSERT_TRUE(waitForEnds(GetParam().ends));
    }
    pump(100);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(ended, GetParam().ends);
    EXPECT_TRUE(player->problem().contains(QString::fromLatin1(GetParam().name))) << player->problem().toStdString();
    EXPECT_EQ(player->duration(), 0);

    // The same player must take a good song afterwards, and the earlier problem text must be gone
    // once that song starts.
    player->open(songPath("first tone.mp3"));
    ASSERT_TRUE(waitUntil([&] { return announced.size() == 1; }));
    EXPECT_TRUE(player->problem().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Song, MissingMediaTest, ::testing::Values(MissingCase{"missing.mp3", 1}));
INSTANTIATE_TEST_SUITE_P(Playlist, MissingMediaTest, ::testing::Values(MissingCase{"missing.m3u", 0}));

TEST_F(PlayerTest, AnEmptyPlaylistPlaysNothing)
{
    player->open(writePlaylist("list.m3u", {}));

    // An empty list causes no event to wait for, so the test lets a fixed time pass and then
    // checks that nothing happened.
    pump(200);
    EXPECT_TRUE(announced.empty());
    EXPECT_TRUE(player->idle());
}

TEST_F(TimedPlayerTest, HoldsTheSongButNotThePlaylistFileWhileItPlays)
{
    const std::string list = writePlaylist("list.m3u", {songPath("first tone.mp3")});
    // Both start at the opposite of what is expected, so the test fails if the hook never runs.
    bool heldSong = false, heldList = true;
    onAnnounce = [&] {
        heldSong = processHolds(songPath("first tone.mp3"));
        heldList = processHolds(list);
    };
    player->open(list);

    ASSERT_TRUE(waitForEnds(1));
    EXPECT_TRUE(heldSong);
    EXPECT_FALSE(heldList);
}

// Stops from inside the first song's notification, then sets a folder as the file name. The
// playlist must be empty after that, so the later togglePause finds nothing to start, unlike after
// a plain stop().
TEST_F(TimedPlayerTest, StopAndSetFileNameLetGoOfTheSongAndLeaveNothingToRestart)
{
    const std::string song = songPath("first tone.mp3");
    onAnnounce = [&] {
        player->stop();
        player->setFileName(scratch.path().toStdString());
    };
    player->open(writePlaylist("list.m3u", {song, songPath("second tone.mp3")}));

    // Stopping a song counts as its end, and the second entry is never reached, so one end is all
    // that comes.
    ASSERT_TRUE(waitForEnds(1));
    // The file is let go some time after the end is reported, so both conditions are waited for.
    ASSERT_TRUE(waitUntil([&] { return player->idle() && !processHolds(song); }));
    EXPECT_EQ(player->playlistCount(), 0);
    EXPECT_EQ(player->duration(), 0);
    EXPECT_EQ(player->currentPosition(), 0);

    player->togglePause();
    pump(200);
    EXPECT_EQ(announcedNames(), (Names{"first tone.mp3"}));
}

TEST_F(TimedPlayerTest, PlayAfterStopPlaysOnFromTheStoppedSong)
{
    onAnnounce = [&] {
        if (announced.size() == 2) player->stop();
    };
    player->open(writePlaylist("list.m3u", {songPath("first tone.mp3"), songPath("second tone.mp3"),
                                            songPath("third tone.mp3")}));
    // The first song ends by itself and the second is stopped as it is announced, which makes two
    // ends.
    ASSERT_TRUE(waitForEnds(2));
    ASSERT_TRUE(waitUntil([&] { return player->idle(); }));
    EXPECT_FALSE(processHolds(songPath("second tone.mp3"))) << "a stopped song is let go";

    // The restarted second song is the third announcement, and next() cuts it short for the third
    // end. The third tone then plays out as the fourth.
    onAnnounce = [&] {
        if (announced.size() == 3) player->next();
    };
    player->togglePause();

    ASSERT_TRUE(waitForEnds(4));
    EXPECT_EQ(announcedNames(), (Names{"first tone.mp3", "second tone.mp3", "second tone.mp3", "third tone.mp3"}));
}

TEST_F(TimedPlayerTest, PlayAfterTheLastSongEndedStartsTheLastOpenedMediaAgain)
{
    player->open(songPath("first tone.mp3"));
    ASSERT_TRUE(waitForEnds(1));
    // The end may be reported before the player is idle. Waiting for idle makes sure togglePause
    // restarts the song instead of pausing it.
    ASSERT_TRUE(waitUntil([&] { return player->idle(); }));

    player->togglePause();

    EXPECT_TRUE(waitUntil([&] { return announced.size() == 2; }));
    EXPECT_EQ(announcedNames(), (Names{"first tone.mp3", "first tone.mp3"}));
}

// A paused player stays on its song, so stepping through the playlist can be
// watched one entry at a time.
class PausedPlaylistTest : public PlayerTest {
protected:
    // Opens three songs and pauses at the first announcement that can still be caught. An ASSERT
    // leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
    void openPaused()
    {
        onAnnounce = [&] {
            // Without the check, a second announcement would toggle the pause off again.
            if (!player->paused()) player->togglePause();
        };
        player->open(writePlaylist("list.m3u", {songPath("first tone.mp3"), songPath("second tone.mp3"),
                                                songPath("third tone.mp3")}));
        ASSERT_TRUE(waitUntil([&] { return !announced.empty(); }));
        // The first song may already have ended by the time it was paused.
        pump(100);
        ASSERT_TRUE(player->paused());
        start = player->playlistPosition();
        // Positions count from 1, and each entry reached has been announced once: if the pause
        // caught the second song, both numbers are 2.
        ASSERT_EQ(static_cast<int>(announced.size()), start);
    }
    int start = 0;
};

TEST_F(PausedPlaylistTest, StaysOnItsSong)
{
    ASSERT_NO_FATAL_FAILURE(openPaused());
    const double position = player->currentPosition();

    pump(200);

    EXPECT_EQ(static_cast<int>(announced.size()), start);
    // Compared exactly on purpose: a paused position must not move at all.
    EXPECT_EQ(player->currentPosition(), position);
    EXPECT_FALSE(player->idle());
}

TEST_F(PausedPlaylistTest, NextAndPreviousStepOneEntry)
{
    ASSERT_NO_FATAL_FAILURE(openPaused());
    if (start == 3) player->previous(); // the race above went as far as the last entry
    const int from = player->playlistPosition();
    const size_t seen = announced.size();

    player->next();
    // A step loads and announces its song even while paused. From entry 1 the position goes to 2
    // and back to 1, with one more announcement each time.
    ASSERT_TRUE(waitUntil([&] { return announced.size() == seen + 1; }));
    EXPECT_EQ(player->playlistPosition(), from + 1);
    player->previous();
    ASSERT_TRUE(waitUntil([&] { return announced.size() == seen + 2; }));
    EXPECT_EQ(player->playlistPosition(), from);
}

TEST_F(PausedPlaylistTest, SeekMovesThePosition)
{
    ASSERT_NO_FATAL_FAILURE(openPaused());

    player->seek(0.5);

    // The seek takes effect later, so the position is polled until it is within 0.05 s of the
    // target.
    EXPECT_TRUE(waitUntil([&] { return std::abs(player->currentPosition() - 0.5) < 0.05; }))
        << player->currentPosition();
}

TEST_F(PausedPlaylistTest, OpenPlaysAgainAfterAPause)
{
    ASSERT_NO_FATAL_FAILURE(openPaused());
    // The pausing hook has to go first, or it would pause the newly opened song too.
    onAnnounce = nullptr;

    player->open(songPath("third tone.mp3"));

    // Before the pause start - 1 songs had ended; open ends the paused one and the third tone ends
    // itself. With start = 1 that is 0 + 1 + 1 = 2, which is start + 1.
    ASSERT_TRUE(waitUntil([&] { return ended >= start + 1 && player->idle(); }));
    EXPECT_EQ(announced.back().name, "third tone.mp3");
    EXPECT_FALSE(player->paused());
}

enum class Moment { RightAfterOpen, OnceTheSongIsLoaded, RightAfterStop };

void PrintTo(Moment moment, std::ostream* out)
{
    *out << (moment == Moment::RightAfterOpen        ? "right after open"
             : moment == Moment::OnceTheSongIsLoaded ? "once the song is loaded"
                                                     : "right after stop");
}

class DestroyTest : public PlayerTest, public ::testing::WithParamInterface<Moment> {};

TEST_P(DestroyTest, DestroyingThePlayerLetsGoOfEverything)
{
    const std::string song = songPath("first tone.mp3");
    onAnnounce = [&] {
        if (!player->paused()) player->togglePause(); // keeps the song loaded
    };
    player->open(writePlaylist("list.m3u", {song}));
    // Right after open the event loop has not run yet, so that case destroys the player before any
    // report has been read.
    if (GetParam() != Moment::RightAfterOpen) {
        ASSERT_TRUE(waitUntil([&] { return !announced.empty(); }));
    }
    if (GetParam() == Moment::RightAfterStop) player->stop(); // libmpv now waits on this player to let go

    // The pointer is null from here on, so a late notification would run the hook above on a null
    // player.
    player.reset();

    pump(50); // a report posted before the end must not reach the destroyed player
    EXPECT_FALSE(processHolds(song));
}

INSTANTIATE_TEST_SUITE_P(Moments, DestroyTest,
                         ::testing::Values(Moment::RightAfterOpen, Moment::OnceTheSongIsLoaded, Moment::RightAfterStop));

// Plain tests without the fixture: they need no tones and so run without ffmpeg too. Switch A
// starts on, B and C start off.
TEST(PlayerSetupTest, SwitchesAndActivationAreRecorded)
{
    MpvPlayer player(MpvPlayer::Audio::NullUntimed);
    EXPECT_TRUE(player.switchOn('A'));
    EXPECT_FALSE(player.switchOn('B'));
    EXPECT_FALSE(player.switchOn('C'));
    EXPECT_FALSE(player.activated());

    player.setSwitch('A', false);
    player.setSwitch('C', true);
    player.setActivation(true);

    EXPECT_FALSE(player.switchOn('A'));
    EXPECT_TRUE(player.switchOn('C'));
    EXPECT_TRUE(player.activated());
    EXPECT_FALSE(player.switchOn('D'));
}

TEST(PlayerSetupTest, NothingIsLoadedAtFirst)
{
    MpvPlayer player(MpvPlayer::Audio::NullUntimed);
    EXPECT_TRUE(player.idle());
    EXPECT_EQ(player.duration(), 0);
    EXPECT_EQ(player.currentPosition(), 0);
    // Entries count from 1, so 0 means that no entry is current.
    EXPECT_EQ(player.playlistPosition(), 0);
    player.stop();
    player.setFileName("/");
    player.togglePause(); // nothing was ever opened: nothing to play
    pump(50);
    EXPECT_TRUE(player.idle());
}

} // namespace
} // namespace mubo::test
