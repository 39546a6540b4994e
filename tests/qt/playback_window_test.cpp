// The real window with the real libmpv player and its widget, offscreen.

#include "library/songlist.h"
#include "platform/mpv/embedded_player.h"
#include "platform/mpv/mpv_player.h"
#include "platform/qt/list_box_view.h"
#include "tests/qt/real_player_window.h"

#include <QSlider>
#include <QToolButton>

namespace mubo::test {
namespace {

// Songs made once by ffmpeg for these tests, played in real time, so that the
// window can be watched while each plays.
class PlaybackWindowTest : public ToneSongsTest, protected RealPlayerWindow {
protected:
    // This audio choice keeps to the songs' real length, unlike the untimed one used further down,
    // so a title or position lasts long enough to be seen.
    PlaybackWindowTest() : RealPlayerWindow(MpvPlayer::Audio::Null) {}

    void SetUp() override
    {
        // A skip in SetUp also keeps the test's body from running. The songs and the program's
        // files must exist before start, and a fatal failure in making them ends SetUp before it.
        if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed; it makes the songs these tests play";
        ASSERT_NO_FATAL_FAILURE(makeToneSongsApp(fs, root.path()));
        start();
    }

    TempDir root;
};

TEST_F(PlaybackWindowTest, ADoubleClickOnAFinalListEntryPlaysItAndTheTitleShowsTheSongsLength)
{
    form.List4.addItem(" Long");
    form.List4.addItem(" Short");
    settle();
    auto* finalList = widget<qt::ListBoxView>("List4");
    ASSERT_TRUE(finalList->isVisible());
    EXPECT_FALSE(widget("MediaPlayer1")->isVisible());
    const QPoint row = finalList->visualRect(finalList->model()->index(0, 0)).center();

    // The press is sent to the window rather than the list, so Qt finds the widget under the point
    // and makes the double-click itself.
    QTest::mouseDClick(window()->windowHandle(), Qt::LeftButton, {}, finalList->viewport()->mapTo(window(), row));

    const std::string firstTitle = Form1::kProgressBanner + "Total length of current song 0 : 2";
    EXPECT_TRUE(titleShown([&](const std::string& t) { return t == firstTitle; })) << titlesShown();
    settle();
    EXPECT_TRUE(widget("MediaPlayer1")->isVisible());
    EXPECT_TRUE(dialogs.messages.empty()) << "the first click selected the entry";
    // The playlist holds both entries although only the first was double-clicked, which is why the
    // second song follows without another action.
    EXPECT_EQ(readBytes(fs.current + "/list.m3u"), crlf({song("Band - Long.mp3"), song("Band - Short.mp3")}));
    const std::string secondTitle = Form1::kProgressBanner + "Total length of current song 0 : 1";
    // Only the start of the title is compared here, so text after the length does not matter,
    // whereas the first title had to match exactly.
    EXPECT_TRUE(titleShown([&](const std::string& t) { return t.rfind(secondTitle, 0) == 0; })) << titlesShown();
}

TEST_F(PlaybackWindowTest, TheVolumeControlAndMuteButtonInTheWindowChangeThePlayer)
{
    // The player's place is hidden at the start, and its slider and button count as visible only
    // once it is shown.
    form.MediaPlayer1.setVisible(true);
    settle();
    auto* volume = widget<QSlider>("volumeSlider");
    auto* mute = widget<QToolButton>("muteButton");
    ASSERT_TRUE(volume->isVisible());
    const int before = player.volume();

    volume->setFocus();
    QTest::keyClick(volume, Qt::Key_PageDown);
    // Page Down is a step of 10 from whatever the volume was. Home then goes to the slider's
    // minimum, which must be the player's 0.
    EXPECT_EQ(player.volume(), before - 10);
    QTest::keyClick(volume, Qt::Key_Home);
    EXPECT_EQ(player.volume(), 0);

    QTest::mouseClick(mute, Qt::LeftButton);
    // Muting is a state of its own, so it is checked apart from the volume, which is already 0
    // here.
    EXPECT_TRUE(player.muted());
    QTest::mouseClick(mute, Qt::LeftButton);
    EXPECT_FALSE(player.muted());
}

TEST_F(PlaybackWindowTest, AfterLargeAndCompactWhileASongPlaysEveryControlOfThePlayerWorks)
{
    form.List4.addItem(" Long");
    form.List4.addItem(" Short");
    form.Picture7.userClick();
    // Playlist positions count from 1. The window is switched only once the first song is really
    // playing, as the point is that the player survives the switch.
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.playlistPosition() == 1 && !player.idle(); }, kPatienceMs));

    QTest::keyClick(window(), Qt::Key_L, Qt::ControlModifier); // View > Large runs the start-up again
    settle();
    QTest::keyClick(window(), Qt::Key_C, Qt::ControlModifier); // View > Compact shows the player alone
    settle();

    ASSERT_TRUE(widget("MediaPlayer1")->isVisible());
    for (const char* name : {"previousButton", "playPauseButton", "stopButton", "nextButton", "seekBar"})
        EXPECT_TRUE(widget(name)->isVisible() && widget(name)->isEnabled()) << name;
    QTest::mouseClick(widget("nextButton"), Qt::LeftButton);
    // The player answers in its own time, so the effect of each button is waited for instead of
    // being read straight after the click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.playlistPosition() == 2; }, kPatienceMs));
    QTest::mouseClick(widget("stopButton"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.idle(); }, kPatienceMs));
}

// The program as it starts: its player started once the window has been painted.
struct DeferredPlayerWindow {
    // The song list and settings are written, and both windows attached, before the test calls
    // start. The player is told to wait for the first paint before there is a window that could be
    // painted.
    DeferredPlayerWindow()
    {
        fs.current = root.path();
        writeBytes(fs.current + "/mubo.kel", ToneSongs::songList());
        writeBytes(fs.current + "/mubo.ini", SettingsFile().bytes());
        player.startAfterFirstPaint();
        front.attach(program.form, WindowLook::Main);
        front.attach(program.splash, WindowLook::Splash);
    }

    TempDir root;
    TestFileSystem fs;
    ScriptedDialogs dialogs;
    QtHost host;
    // The function is kept by the deferred player, so the MpvPlayer is not made along with this
    // member.
    DeferredPlayer player{host, [] { return std::make_unique<MpvPlayer>(MpvPlayer::Audio::NullUntimed); }};
    RecordingLauncher launcher;
    // The members are in order of need: the platform refers to the five above it, and the program
    // to the platform. The front comes last, so it is destroyed while the player and program still
    // exist.
    Platform platform{fs, dialogs, player, launcher, host};
    Program program{platform};
    QtFront front{host, [this](QWidget* parent) { return player.createPlayerWidget(parent); }};
};

TEST(DeferredPlayerInTheWindow, ThePlayersFaceComesIntoItsPlaceOnceTheWindowHasBeenPainted)
{
    if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed; it makes the songs of the song list";
    ToneSongs::make();
    DeferredPlayerWindow run;
    // Checked before the start, so that the wait below proves a change and not a player that was
    // running all along.
    EXPECT_FALSE(run.player.started());
    run.program.start();
    QWidget* window = run.front.topLevel(run.program.form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window && window->isVisible(); }, kPatienceMs));

    ASSERT_TRUE(QTest::qWaitFor([&] { return run.player.started(); }, kPatienceMs));
    QWidget* place = window->findChild<QWidget*>("MediaPlayer1");
    ASSERT_NE(place, nullptr);
    // The place was made with the window, before the player ran, so finding the transport inside
    // it shows that the player's widget was added later.
    EXPECT_NE(place->findChild<QWidget*>("playerTransport"), nullptr);
    // A child widget counts as visible only when its parents are, so the place has to be shown
    // before its transport can be checked.
    run.program.form.MediaPlayer1.setVisible(true);
    run.front.syncNow();
    EXPECT_TRUE(place->findChild<QWidget*>("playerTransport")->isVisible());
    ToneSongs::remove();
}

} // namespace
} // namespace mubo::test
