/*
 * Checks the widget a player builds for itself from both ends: the tests work its child controls
 * and read the player, or change the player and read the controls. The fixture makes the widget
 * after the player, and its controls are looked up by object name, so those names are part of what
 * is tested. Playing, stopping and failing take effect after the call that asks for them, so most
 * checks on them poll with waitUntil or waitForEnds. Tests that need a steady song load one
 * through openPaused; tests of pixels and mouse positions show the widget at a fixed size first.
 */
#include "platform/mpv/player_widget.h"

#include "tests/player/player_fixture.h"

#include <QGuiApplication>
#include <QImage>
#include <QStyleHints>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <ostream>

namespace mubo::test {
namespace {

struct ClockCase {
    double seconds;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of ClockCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ClockCase& c, std::ostream* out)
{
    *out << c.seconds << " s";
}

class ClockTextTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTextTest, ShowsMinutesAndSeconds)
{
    EXPECT_EQ(clockText(GetParam().seconds).toStdString(), GetParam().text) << GetParam().seconds;
}

// Fractions are cut off, not rounded: 59.9 gives 0:59 and 3599.5 gives 59:59. Hours appear from
// 3600 on, and minutes then take two digits, as in 1:02:03 for 3723. A negative time or one that
// is not a number reads 0:00.
INSTANTIATE_TEST_SUITE_P(Times, ClockTextTest,
                         ::testing::Values(ClockCase{0, "0:00"}, ClockCase{1.04, "0:01"}, ClockCase{59.9, "0:59"},
                                           ClockCase{60, "1:00"}, ClockCase{67, "1:07"}, ClockCase{3599.5, "59:59"},
                                           ClockCase{3600, "1:00:00"}, ClockCase{3723, "1:02:03"},
                                           ClockCase{36000, "10:00:00"}, ClockCase{-5, "0:00"},
                                           ClockCase{std::numeric_limits<double>::quiet_NaN(), "0:00"}));

// The widget of a real player; it need not be shown for these tests. The
// songs play in real time, so that what the widget shows can be read while
// one plays.
class PlayerWidgetTest : public PlayerTest {
protected:
    // The constructor runs before SetUp, so the choice of sound output is in place by the time
    // PlayerTest::SetUp has the player ready.
    PlayerWidgetTest() { audio = MpvPlayer::Audio::Null; }
    void SetUp() override
    {
        PlayerTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function; without this
        // check the next line would go on to use a player that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        widget.reset(player->createPlayerWidget(nullptr));
    }
    // The widget goes first, while the player still exists. Only OutlivesItsPlayer takes the other
    // order.
    void TearDown() override { widget.reset(); }

    // Searches the descendants at any depth, and both name and type must match. ASSERT macros
    // cannot be used in a function that returns a value, so a miss records a failure and returns
    // null; most callers dereference the result at once.
    template <typename T> T* child(const char* name) const
    {
        T* found = widget->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString status() const { return child<QLabel>("playerStatus")->text(); }

    // Plays a song and pauses it as soon as it starts, so it stays loaded.
    void openPaused(const std::string& path)
    {
        // The callback stays installed after this function returns, so it may use members but no
        // locals. It asks paused() first because a toggle on a paused player would start it again.
        // A test that lets a later song play through has to clear it.
        onAnnounce = [&] {
            if (!player->paused()) player->togglePause();
        };
        player->open(path);
        // A failed ASSERT leaves only this function, which is why the callers wrap openPaused in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(waitUntil([&] { return !announced.empty() && player->paused(); }));
        pump(50);
    }

    std::unique_ptr<QWidget> widget;
};

struct SwitchCase {
    char which;
    const char* part;
    bool shownAtFirst;
};

void PrintTo(const SwitchCase& c, std::ostream* out)
{
    *out << "switch " << c.which;
}

// PlayerWidgetTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PlayerSwitchTest : public PlayerWidgetTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PlayerSwitchTest, ShowsAndHidesItsPart)
{
    QWidget* part = child<QWidget>(GetParam().part);
    ASSERT_NE(part, nullptr);
    // isHidden() tells whether the part itself was hidden. isVisible() would be false for each
    // part here, since the widget is never shown.
    EXPECT_EQ(!part->isHidden(), GetParam().shownAtFirst);

    // On comes before off so that B and C, hidden at first, go through both changes; A is shown
    // already and must merely stay so until it is switched off.
    player->setSwitch(GetParam().which, true);
    EXPECT_FALSE(part->isHidden());
    player->setSwitch(GetParam().which, false);
    EXPECT_TRUE(part->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Switches, PlayerSwitchTest,
                         ::testing::Values(SwitchCase{'A', "playerTransport", true},
                                           SwitchCase{'B', "playerSeekDisplay", false},
                                           SwitchCase{'C', "playerStatus", false}));

// Nothing is loaded here, so the activation flag alone decides.
TEST_F(PlayerWidgetTest, ActivationEnablesTheControls)
{
    const char* controls[] = {"previousButton", "playPauseButton", "stopButton", "nextButton", "seekBar"};
    for (const char* name : controls) EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;

    player->setActivation(true);
    for (const char* name : controls) EXPECT_TRUE(child<QWidget>(name)->isEnabled()) << name;

    player->setActivation(false);
    for (const char* name : controls) EXPECT_FALSE(child<QWidget>(name)->isEnabled()) << name;
}

TEST_F(PlayerWidgetTest, WhileASongIsLoadedTheControlsWorkWhateverTheActivationFlag)
{
    const char* controls[] = {"previousButton", "playPauseButton", "stopButton", "nextButton", "seekBar"};
    ASSERT_NO_FATAL_FAILURE(openPaused(songPath("first tone.mp3")));
    player->setActivation(false); // as a reload of the window does while the music plays

    for (const char* name : controls) EXPECT_TRUE(child<QWidget>(name)->isEnabled()) << name;
    child<QToolButton>("stopButton")->click();
    // The player can turn idle before the widget has caught up, so the buttons that must go off
    // are polled below. The play button was enabled already and has to stay so.
    EXPECT_TRUE(waitUntil([&] { return player->idle(); }));
    EXPECT_TRUE(child<QWidget>("playPauseButton")->isEnabled()) << "it plays the song again";
    for (const char* name : {"previousButton", "stopButton", "nextButton", "seekBar"})
        EXPECT_TRUE(waitUntil([&] { return !child<QWidget>(name)->isEnabled(); })) << name << ": nothing is loaded";
}

TEST_F(PlayerWidgetTest, WhatPlaysIsShownAlsoWithTheStatusSwitchOff)
{
    // With switch C on the line would be shown anyway, and the checks below would prove nothing.
    ASSERT_FALSE(player->switchOn('C'));
    ASSERT_NO_FATAL_FAILURE(openPaused(writePlaylist("list.m3u", {songPath("first tone.mp3"), songPath("second tone.mp3")})));

    EXPECT_FALSE(child<QLabel>("playerStatus")->isHidden());
    EXPECT_TRUE(status().startsWith("Paused: ")) << status().toStdString();
    player->stop();
    EXPECT_TRUE(waitUntil([&] { return child<QLabel>("playerStatus")->isHidden(); })) << "nothing to tell";
}

TEST_F(PlayerWidgetTest, ShowsTheSongItsTimesAndItsPlaceInThePlaylist)
{
    EXPECT_EQ(status().toStdString(), "Stopped");
    ASSERT_NO_FATAL_FAILURE(openPaused(writePlaylist("list.m3u", {songPath("first tone.mp3"), songPath("second tone.mp3")})));

    ASSERT_TRUE(waitUntil([&] { return status().startsWith("Paused"); })) << status().toStdString();
    // Either song may be the one that starts, so the expected text is chosen by the place the
    // player reports.
    const int place = player->playlistPosition();
    EXPECT_EQ(status().toStdString(), (place == 1 ? "Paused: first tone.mp3 (1 of 2)" : "Paused: second tone.mp3 (2 of 2)"));
    // Fractions are cut off, so either song passes if it lasts at least one second and less than
    // two.
    EXPECT_EQ(child<QLabel>("totalTime")->text(), "0:01");
    // Where the pause falls varies from run to run, so the label is compared with the player's own
    // position and not with a fixed time.
    EXPECT_EQ(child<QLabel>("elapsedTime")->text(), clockText(player->currentPosition()));
    // The bar counts tenths of a second: a song of 1.04 s would give a maximum of 10.
    EXPECT_EQ(child<QSlider>("seekBar")->maximum(), std::lround(player->duration() * 10));
}

TEST_F(PlayerWidgetTest, TellsWhyASongDidNotPlay)
{
    player->open(scratchPath("missing.mp3"));
    // A song that cannot be opened counts as ended too, so this wait also covers the failure.
    ASSERT_TRUE(waitForEnds(1));

    EXPECT_TRUE(status().startsWith("Cannot play missing.mp3: ")) << status().toStdString();
}

TEST_F(PlayerWidgetTest, TheButtonsDriveThePlayer)
{
    player->setActivation(true);
    ASSERT_NO_FATAL_FAILURE(openPaused(songPath("first tone.mp3")));
    auto* playPause = child<QToolButton>("playPauseButton");
    // The tooltip names what a click would do, so a paused player shows "Play".
    EXPECT_EQ(playPause->toolTip(), "Play");

    child<QToolButton>("stopButton")->click();
    EXPECT_TRUE(waitUntil([&] { return status() == "Stopped"; })) << status().toStdString();
    EXPECT_TRUE(player->idle());

    // The callback from openPaused would pause the restarted song at once, and it would never
    // reach its end.
    onAnnounce = nullptr;
    playPause->click(); // starts the stopped song again, unpaused
    // The player is idle before the click as well, so idle() alone would pass immediately. The
    // second announcement proves that the song did start again.
    ASSERT_TRUE(waitUntil([&] { return announced.size() == 2 && player->idle(); }));
    EXPECT_FALSE(player->paused());
}

TEST_F(PlayerWidgetTest, AFileThatCannotBePlayedIsNamedInTheStatusLineWhileTheNextOnePlays)
{
    const std::string broken = scratchPath("broken.mp3");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the player opens the list.
    std::ofstream(broken, std::ios::binary) << "no song";
    QString statusWhileSecondPlays;
    bool statusShown = false;
    // The status is caught in the callback because the text lasts only while the second tone
    // plays. The broken file is never announced, so the second announcement belongs to the third
    // entry; it does count as an end, hence the wait for three.
    onAnnounce = [&] {
        if (announced.size() != 2) return;
        statusWhileSecondPlays = status();
        statusShown = !child<QLabel>("playerStatus")->isHidden();
    };
    ASSERT_FALSE(player->switchOn('C'));
    player->open(writePlaylist("list.m3u", {songPath("first tone.mp3"), broken, songPath("second tone.mp3")}));

    ASSERT_TRUE(waitForEnds(3));
    EXPECT_TRUE(statusWhileSecondPlays.startsWith("Playing: second tone.mp3 (3 of 3); could not play broken.mp3: "))
        << statusWhileSecondPlays.toStdString();
    EXPECT_TRUE(statusShown) << "shown although switch C is off";
    // The player goes idle a moment after the last song has ended.
    EXPECT_TRUE(waitUntil([&] { return status() == "Stopped"; })) << status().toStdString();
    EXPECT_TRUE(child<QLabel>("playerStatus")->isHidden());
}

TEST_F(PlayerWidgetTest, TheVolumeControlAndTheMuteButtonDriveThePlayerAndFollowIt)
{
    auto* volume = child<QSlider>("volumeSlider");
    auto* mute = child<QToolButton>("muteButton");
    EXPECT_EQ(volume->value(), player->volume());

    // Moving a control reaches the player at once and is checked directly; the way back from
    // player to widget is polled.
    volume->setValue(40);
    EXPECT_EQ(player->volume(), 40);
    mute->click();
    EXPECT_TRUE(player->muted());
    // As with the play button, the tooltip tells what the next click does, not the present state.
    EXPECT_TRUE(waitUntil([&] { return mute->toolTip() == "Sound on"; }));
    mute->click();
    EXPECT_FALSE(player->muted());
    EXPECT_TRUE(waitUntil([&] { return mute->toolTip() == "Mute"; }));

    player->setVolume(65); // from elsewhere: the control follows
    EXPECT_TRUE(waitUntil([&] { return volume->value() == 65; }));
    player->setMuted(true);
    EXPECT_TRUE(waitUntil([&] { return mute->isChecked(); }));
}

// How far apart two colours are in brightness, 0 to 255.
int brightnessGap(QColor a, QColor b)
{
    return std::abs(qGray(a.rgb()) - qGray(b.rgb()));
}

// The brightest pixel of what the button shows.
QColor brightestPixel(QWidget& button)
{
    // The grab includes the button's background, so the brightest pixel belongs to the icon only
    // as long as the background is dark.
    const QImage image = button.grab().toImage();
    // Starting from black means that an entirely black picture gives black, a gap of 0 to the
    // window.
    QColor best(Qt::black);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) > qGray(best.rgb())) best = image.pixelColor(x, y);
    return best;
}

TEST_F(PlayerWidgetTest, TheTransportIconsStandOutOnTheBlackWindowEnabledOrNot)
{
    widget->resize(420, 60);
    widget->show();
    pump(50);
    const QColor window(Qt::black);
    // The gaps below are measured against black, which means something only if the window really
    // is black.
    EXPECT_EQ(widget->palette().color(QPalette::Window), window);
    for (bool active : {false, true}) {
        player->setActivation(active);
        for (const char* name : {"previousButton", "playPauseButton", "stopButton", "nextButton", "muteButton"}) {
            auto* button = child<QToolButton>(name);
            // A disabled icon may be dimmer but must still be seen: a brightest grey of 150 passes
            // while inactive and fails while active.
            EXPECT_GE(brightnessGap(brightestPixel(*button), window), active ? 200 : 120) << name << " " << active;
        }
    }
}

TEST_F(PlayerWidgetTest, ALongStatusLineEndsInAnEllipsisAndNeverWidensThePlayer)
{
    widget->resize(260, 60);
    widget->show();
    pump(50);
    // Taken before the long text arrives, to be compared with the width needed afterwards.
    const int narrowest = widget->minimumSizeHint().width();
    // The file does not exist, so the line holds a failure message with the long name in it and
    // stays up without a song playing.
    player->open(scratchPath("Somebody With A Long Name - An Album Title - A Song Title That Goes On And On.mp3"));
    ASSERT_TRUE(waitForEnds(1));
    pump(50);

    auto* line = widget->findChild<StatusLine*>("playerStatus");
    ASSERT_NE(line, nullptr);
    ASSERT_TRUE(line->isVisible());
    EXPECT_EQ(line->toolTip(), line->text()) << "the tooltip holds the whole line";
    EXPECT_TRUE(line->text().contains("Goes On And On.mp3"));
    EXPECT_TRUE(line->shownText().endsWith(QChar(0x2026))) << line->shownText().toStdString();
    // The shortened text is measured in the line's own font against the room inside its margins,
    // so an ellipsis that is itself cut off would fail.
    EXPECT_LE(line->fontMetrics().horizontalAdvance(line->shownText()), line->contentsRect().width());
    EXPECT_EQ(widget->minimumSizeHint().width(), narrowest);
    EXPECT_GE(brightnessGap(brightestPixel(*line), QColor(Qt::black)), 200) << "the shortened line is drawn";

    widget->resize(2000, 60);
    pump(50);
    EXPECT_EQ(line->shownText(), line->text()) << "a line that fits is shown whole";
}

// Where along a slider's groove a share of its range lies, in the slider's own pixels.
QPoint pointAt(QSlider& slider, double share)
{
    // QSlider's own initStyleOption is protected, so the option is filled by hand. initFrom copies
    // only general widget state; the range and position that place the handle have to be added.
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    const QRect groove = slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, &slider);
    const QRect handle = slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
    // The middle of the handle travels the groove's width less one handle. With a groove of 100
    // pixels from x = 0 and a handle of 10, the span is 90 and a share of 0.25 lies at 5 + 23 =
    // 28. Only horizontal sliders are covered.
    const int span = groove.width() - handle.width();
    return {groove.x() + handle.width() / 2 + static_cast<int>(std::lround(span * share)), slider.height() / 2};
}

TEST_F(PlayerWidgetTest, AClickOnTheVolumeGoesToThatPoint)
{
    widget->resize(420, 60);
    widget->show();
    // The point to click is worked out from the slider's geometry, which has to be final by then.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get(), kPatienceMs));
    auto* volume = child<QSlider>("volumeSlider");
    // Starting at the far end makes sure that only a real jump can bring the volume into the
    // accepted 19 to 31.
    player->setVolume(100);
    ASSERT_TRUE(waitUntil([&] { return volume->value() == 100; }));

    QTest::mouseClick(volume, Qt::LeftButton, {}, pointAt(*volume, 0.25));

    EXPECT_NEAR(player->volume(), 25, 6);
}

TEST_F(PlayerWidgetTest, AClickOnTheSeekBarGoesToThatPointAndADragFromBesideTheHandleGoesOnFromThere)
{
    player->setSwitch('B', true);
    widget->resize(500, 60);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get(), kPatienceMs));
    auto* seekBar = child<QSlider>("seekBar");
    ASSERT_NO_FATAL_FAILURE(openPaused(songPath("first tone.mp3")));
    // Until the bar has taken over the song's length its range is empty, and each point along it
    // would mean 0.
    ASSERT_TRUE(waitUntil([&] { return seekBar->maximum() > 0; }));
    const double length = player->duration();
    // A paused player counts the sound it holds ready as not yet played: up to 0.2 s.
    const double kNear = 0.25;

    QTest::mouseClick(seekBar, Qt::LeftButton, {}, pointAt(*seekBar, 0.5));
    EXPECT_EQ(seekBar->sliderPosition(), std::lround(0.5 * length * 10));
    // The bar holds whole tenths, so the place sought may lie up to 0.05 s from the exact half;
    // with the 0.2 s of held sound that makes the 0.25 allowed.
    EXPECT_TRUE(waitUntil([&] { return std::abs(player->currentPosition() - 0.5 * length) < kNear; }))
        << player->currentPosition();

    // Pressed just beside the handle, dragged further on, let go.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval()); // a press of its own, no double-click
    const QPoint besides = pointAt(*seekBar, 0.5) + QPoint(12, 0);
    QTest::mousePress(seekBar, Qt::LeftButton, {}, besides);
    // A move has no button of its own, hence NoButton, but reports the left one as held down.
    // sendEvent delivers it before returning, so the position can be read straight away.
    QMouseEvent drag(QEvent::MouseMove, besides + QPoint(20, 0), seekBar->mapToGlobal(besides + QPoint(20, 0)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(seekBar, &drag);
    // Read before the release, since this is the place the player must then go to. It is in
    // tenths, so 7 stands for 0.7 s.
    const int held = seekBar->sliderPosition();
    QTest::mouseRelease(seekBar, Qt::LeftButton, {}, besides + QPoint(20, 0));
    EXPECT_GT(held, std::lround(0.5 * length * 10)) << "the drag went on from where it was pressed";
    EXPECT_TRUE(waitUntil([&] { return std::abs(player->currentPosition() - held / 10.0) < kNear; }))
        << player->currentPosition() << " for " << held / 10.0 << (player->idle() ? " idle" : "");
}

TEST_F(PlayerWidgetTest, OutlivesItsPlayer)
{
    player->setActivation(true);
    // The widget was created without a parent and belongs to the fixture, so it survives the
    // player.
    player.reset();

    EXPECT_FALSE(widget->isEnabled());
    child<QToolButton>("playPauseButton")->click(); // nothing left to drive
    // A click() on a disabled button does nothing, but triggerAction does not ask whether the
    // slider is enabled. Its signals still go out, and whatever is connected to them must cope
    // with the player being gone.
    child<QSlider>("seekBar")->triggerAction(QAbstractSlider::SliderPageStepAdd);
}

} // namespace
} // namespace mubo::test
