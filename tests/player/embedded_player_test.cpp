/*
 * Tests how the built-in player is started, at once or later, and what stands in its place when
 * libmpv fails. Both ways take a factory that makes the libmpv player, so a test can pass one that
 * throws. startEmbeddedPlayer runs it straight away and returns a player with a matching widget.
 * DeferredPlayer keeps the factory and holds what the program sets until a background start, a
 * first paint or an open() makes the real player. Its widget is only a place that later receives
 * the player's face or the note about the failure.
 */
#include "platform/mpv/embedded_player.h"

#include "platform/mpv/mpv_player.h"
#include "platform/qt/qt_host.h"
#include "tests/player/player_fixture.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace mubo {
namespace {

TEST(EmbeddedPlayer, IsLibmpvsWhenItStarts)
{
    QtHost host;
    EmbeddedPlayer embedded = startEmbeddedPlayer(host, [] { return std::make_unique<MpvPlayer>(MpvPlayer::Audio::NullUntimed); });
    ASSERT_NE(dynamic_cast<MpvPlayer*>(embedded.player.get()), nullptr);
    // Made without a parent, so the test owns the widget and has to delete it.
    std::unique_ptr<QWidget> face(embedded.widget(nullptr));
    EXPECT_NE(face->findChild<QWidget*>("playerTransport"), nullptr);
}

TEST(EmbeddedPlayer, WhenLibmpvCannotStartPlaysNothingAndSaysWhyInItsPlace)
{
    QtHost host;
    EmbeddedPlayer embedded =
        startEmbeddedPlayer(host, []() -> std::unique_ptr<MpvPlayer> { throw std::runtime_error("libmpv could not be started"); });
    Player& player = *embedded.player;
    player.setFileName("/");
    player.stop();
    player.open("/music/list.m3u");
    player.setSwitch('A', true);
    player.setActivation(true);
    EXPECT_EQ(player.duration(), 0);
    EXPECT_EQ(player.currentPosition(), 0);

    std::unique_ptr<QWidget> face(embedded.widget(nullptr));
    // Here the widget is the note itself; with DeferredPlayer the note is a child of the place.
    auto* note = qobject_cast<QLabel*>(face.get());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->objectName(), "playerStatus");
    EXPECT_TRUE(note->text().startsWith("The embedded player cannot play: libmpv could not be started."))
        << note->text().toStdString();
    EXPECT_TRUE(note->text().contains("Use Winamp to play"));
}

// The program's player, started after the first paint or when first needed.
class DeferredPlayerTest : public test::ToneSongsTest {
protected:

    // Declared before the player, which is built with it, so that it is also destroyed after it.
    QtHost host;
    DeferredPlayer player{host, [] { return std::make_unique<MpvPlayer>(MpvPlayer::Audio::NullUntimed); }};
};

TEST_F(DeferredPlayerTest, KeepsWhatTheProgramSetsUntilThePlayerHasStartedInTheBackgroundThenShowsItsFace)
{
    player.setSwitch('B', true);
    player.setActivation(true);
    player.stop(); // nothing to stop yet
    player.setFileName("/");
    EXPECT_EQ(player.currentPosition(), 0);
    EXPECT_EQ(player.duration(), 0);
    // The place is made before the start, so the face has to appear inside a widget that already
    // exists.
    std::unique_ptr<QWidget> place(player.createPlayerWidget(nullptr));
    EXPECT_EQ(place->findChild<QWidget*>("playerTransport"), nullptr);
    EXPECT_FALSE(player.started());

    player.startInBackground();

    ASSERT_TRUE(test::waitUntil([&] { return player.started(); }));
    EXPECT_NE(place->findChild<QWidget*>("playerTransport"), nullptr) << "the face shows in its place";
    auto* mpv = place->findChild<QWidget*>("playerSeekDisplay");
    ASSERT_NE(mpv, nullptr);
    EXPECT_FALSE(mpv->isHidden()) << "switch B, set before the start, reached the player";
    EXPECT_TRUE(place->findChild<QWidget*>("stopButton")->isEnabled()) << "and so did the activation flag";
}

TEST_F(DeferredPlayerTest, OpeningBeforeTheStartStartsThePlayerAtOnceAndPlays)
{
    if (!test::ToneSongs::made()) GTEST_SKIP() << "ffmpeg could not make the test songs";
    std::vector<double> lengths;
    // Registered before there is a real player, so the callback must be carried over to it when it
    // starts.
    player.onNewStream([&] { lengths.push_back(player.duration()); });

    player.open(test::ToneSongs::path("Band - Long.mp3")); // as a compact start does

    // No events have run since open(), so the start must have happened inside that call.
    EXPECT_TRUE(player.started());
    ASSERT_TRUE(test::waitUntil([&] { return !lengths.empty(); }));
    EXPECT_NEAR(lengths[0], 2.0, 0.15);
}

TEST_F(DeferredPlayerTest, StartsOnceAWindowHasBeenPainted)
{
    player.startAfterFirstPaint();
    // Events run here without any window, so the passing of time alone must not start the player.
    test::pump(100);
    EXPECT_FALSE(player.started()) << "nothing painted yet";

    // A plain window that has nothing to do with the player; its first paint is enough.
    QWidget window;
    window.resize(200, 100);
    window.show();

    EXPECT_TRUE(test::waitUntil([&] { return player.started(); }));
}

TEST(DeferredPlayerWithoutLibmpv, SaysWhyInThePlayersPlace)
{
    QtHost host;
    DeferredPlayer player(host, []() -> std::unique_ptr<MpvPlayer> { throw std::runtime_error("libmpv could not be loaded"); });
    std::unique_ptr<QWidget> place(player.createPlayerWidget(nullptr));

    // The factory first runs, and fails, inside this call, so the exception must be caught there
    // and the note put into the place made earlier.
    player.open("/music/list.m3u");

    auto* note = place->findChild<QLabel*>("playerStatus");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().startsWith("The embedded player cannot play: libmpv could not be loaded."));
}

} // namespace
} // namespace mubo
