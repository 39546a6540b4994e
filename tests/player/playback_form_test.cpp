// The play commands and the progress display on the real libmpv player, with
// the program's own objects and no window.

#include "library/songlist.h"
#include "platform/qt/qt_host.h"
#include "playback/time_text.h"
#include "shell/program.h"
#include "tests/player/player_fixture.h"
#include "tests/qt/blocking_work.h"
#include "tests/support/scenario.h"

#include <optional>

namespace mubo::test {
namespace {

using Texts = std::vector<std::string>;

// Songs of one and of two seconds, made once for these tests.
class PlaybackOnRealPlayer : public ToneSongsTest, protected RealPlayerPlatform {
protected:
    explicit PlaybackOnRealPlayer(MpvPlayer::Audio audio = MpvPlayer::Audio::NullUntimed) : RealPlayerPlatform(audio) {}

    void SetUp() override
    {
        if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed; it makes the songs these tests play";
        ASSERT_NO_FATAL_FAILURE(makeToneSongsApp(fs, root.path()));
        program.start();
        if (program.splash.loaded()) program.splash.Timer1.fire();
        ASSERT_TRUE(form.loaded());
        // Every title the window is given, in order.
        form.setObserver([this] {
            if (captions.empty() || captions.back() != form.caption()) captions.push_back(form.caption());
        });
        QObject::connect(&player, &MpvPlayer::songEnded, [this] { ++ended; });
    }

    std::string appPath(const std::string& name) const { return fs.current + "/" + name; }
    std::string lengthTitle(const std::string& length) const
    {
        return Form1::kProgressBanner + "Total length of current song " + length;
    }

    TempDir root;
    // The platform comes from the RealPlayerPlatform base, which is built before these members;
    // form refers into program and so has to follow it.
    Program program{platform};
    Form1& form = program.form;
    Texts captions;
    int ended = 0;
};

// Songs that take as long to play as they last, as a listener hears them.
class TimedPlaybackOnRealPlayer : public PlaybackOnRealPlayer {
protected:
    TimedPlaybackOnRealPlayer() : PlaybackOnRealPlayer(MpvPlayer::Audio::Null) {}
};

TEST_F(PlaybackOnRealPlayer, APlaylistAnnouncesEachSongWithItsLengthAndATickShowsTheElapsedTime)
{
    form.List4.addItem(" Short");
    form.List4.addItem(" Long");
    form.List4.userClick(0);
    form.List4.userDoubleClick(0);
    EXPECT_EQ(readBytes(appPath("list.m3u")), crlf({song("Band - Short.mp3"), song("Band - Long.mp3")}));

    ASSERT_TRUE(waitUntil([&] { return ended == 2; }));
    EXPECT_EQ(captions, (Texts{lengthTitle("0 : 1"), lengthTitle("0 : 2")}));
    EXPECT_EQ(form.Timer1.interval(), 900);

    // Fired by hand rather than after its 900 ms. Both songs have ended, so playback no longer
    // moves the position between this tick and the expected text below.
    form.Timer1.fire();
    EXPECT_EQ(form.caption(), lengthTitle("0 : 2") + " minutes. Elapsed Time : " +
                                  minutesAndSeconds(player.currentPosition()));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PlaybackOnRealPlayer, ASongPlayedAloneIsAnnouncedOnce)
{
    form.List1.addItem(" Long");
    form.List1.userClick(0);
    form.play.userClick();

    ASSERT_TRUE(waitUntil([&] { return ended == 1; }));
    // Keeps the event loop running a little longer, because a second announcement arriving after
    // the song's end would otherwise go unnoticed.
    pump(100);
    EXPECT_EQ(captions, (Texts{lengthTitle("0 : 2")}));
    EXPECT_TRUE(player.switchOn('C'));
}

TEST_F(PlaybackOnRealPlayer, ASongStartingDuringASearchLeavesTheSearchsTitleUntilTheSearchEnds)
{
    form.List4.addItem(" Short");
    form.Picture7.userClick();
    // The song plays through during the search.
    blockUntil(host, [&] { return ended == 1; }, [this] { form.setCaption("/searching/here"); });
    const Texts duringSearch = captions;
    ASSERT_TRUE(waitUntil([&] { return form.caption() != "/searching/here"; }));

    EXPECT_EQ(duringSearch, (Texts{"/searching/here"}));
    EXPECT_EQ(captions, (Texts{"/searching/here", lengthTitle("0 : 1")}));
}

// Where the player is, in seconds from the start of the playlist of a short song and a long one.
double playedSoFar(MpvPlayer& player)
{
    const double shortSong = 1.045; // what ffmpeg's one-second tone lasts
    return (player.playlistPosition() == 2 ? shortSong : 0.0) + player.currentPosition();
}

TEST_F(TimedPlaybackOnRealPlayer, TheMusicPlaysOnThroughALongCommandAndTheTitleThenShowsTheSongNowPlaying)
{
    form.List4.addItem(" Short");
    form.List4.addItem(" Long");
    QElapsedTimer clock;
    clock.start();
    form.Picture7.userClick();
    double worstLag = 0;

    // The first song starts and ends during the command, the second starts and plays on a while.
    std::optional<double> startedAt; // on the clock, when the player's time was 0
    blockUntil(
        host, [&] { return player.playlistPosition() == 2 && player.currentPosition() > 0.3; },
        [&] {
            form.setCaption("/searching/here");
            if (player.playlistPosition() == 0 || player.currentPosition() <= 0) return; // not yet playing
            const double now = clock.elapsed() / 1000.0 - playedSoFar(player);
            if (!startedAt) startedAt = now;
            worstLag = std::max(worstLag, now - *startedAt);
        });

    EXPECT_EQ(player.playlistPosition(), 2) << "the second song plays when the command ends";
    EXPECT_LT(worstLag, 0.35) << "the player's time went on with the clock";
    EXPECT_EQ(captions, (Texts{"/searching/here"})) << "the notifications wait for the command";
    ASSERT_TRUE(waitUntil([&] { return form.caption() == lengthTitle("0 : 2"); }));
    EXPECT_EQ(captions, (Texts{"/searching/here", lengthTitle("0 : 1"), lengthTitle("0 : 2")}))
        << "each song's notification, in order";
}

} // namespace
} // namespace mubo::test
