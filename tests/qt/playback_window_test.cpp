// The real window with the real libmpv player and its widget, offscreen.

#include "library/songlist.h"
#include "platform/mpv/mpv_player.h"
#include "platform/qt/list_box_view.h"
#include "tests/player/player_fixture.h"
#include "tests/qt/qt_fixture.h"

#include <QSlider>
#include <QToolButton>

namespace mubo::test {
namespace {

// Songs made once by ffmpeg for these tests.
class PlaybackWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ToneSongs::make(); }
    static void TearDownTestSuite() { ToneSongs::remove(); }
    static std::string song(const std::string& name) { return ToneSongs::path(name); }

    void SetUp() override
    {
        if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed; it makes the songs these tests play";
        ASSERT_TRUE(ToneSongs::made()) << "ffmpeg could not make the test songs";
        std::filesystem::create_directories(root.path() + "/app");
        fs.current = root.path() + "/app";
        player.holdNotificationsWhileBusy(host);
        writeBytes(fs.current + "/mubo.kel", ToneSongs::songList());
        writeBytes(fs.current + "/mubo.ini", loadOnlySettings({"16777215", "0", "16777215", "0", "16777215", "0"}));
        front.attach(program.form, WindowLook::Main);
        front.attach(program.splash, WindowLook::Splash);
        program.start();
        ASSERT_TRUE(QTest::qWaitFor([this] { return mainWindow() && mainWindow()->isVisible(); }, 3000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow()));
        settle();
    }

    void settle()
    {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        front.syncNow();
    }
    QWidget* mainWindow() const { return front.topLevel(program.form); }
    template <class W = QWidget> W* widget(const char* name) const
    {
        W* w = mainWindow()->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << "no widget " << name;
        return w;
    }

    TempDir root;
    TestFileSystem fs;
    ScriptedDialogs dialogs;
    MpvPlayer player{MpvPlayer::Audio::NullUntimed};
    RecordingLauncher launcher;
    QtHost host;
    Platform platform{fs, dialogs, player, launcher, host};
    Program program{platform};
    Form1& form = program.form;
    QtFront front{host, [this](QWidget* parent) { return player.createPlayerWidget(parent); }};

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

    QTest::mouseDClick(mainWindow()->windowHandle(), Qt::LeftButton, {}, finalList->viewport()->mapTo(mainWindow(), row));

    const QString firstTitle =
        QString::fromStdString(Form1::kProgressBanner + "Total length of current song 0 : 2");
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainWindow()->windowTitle() == firstTitle; }, 5000))
        << mainWindow()->windowTitle().toStdString();
    settle();
    EXPECT_TRUE(widget("MediaPlayer1")->isVisible());
    EXPECT_TRUE(dialogs.messages.empty()) << "the first click selected the entry";
    EXPECT_EQ(readBytes(fs.current + "/list.m3u"), crlf({song("Band - Long.mp3"), song("Band - Short.mp3")}));
    const QString secondTitle =
        QString::fromStdString(Form1::kProgressBanner + "Total length of current song 0 : 1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainWindow()->windowTitle().startsWith(secondTitle); }, 5000))
        << mainWindow()->windowTitle().toStdString();
}

TEST_F(PlaybackWindowTest, TheVolumeControlAndMuteButtonInTheWindowChangeThePlayer)
{
    form.MediaPlayer1.setVisible(true);
    settle();
    auto* volume = widget<QSlider>("volumeSlider");
    auto* mute = widget<QToolButton>("muteButton");
    ASSERT_TRUE(volume->isVisible());
    const int before = player.volume();

    volume->setFocus();
    QTest::keyClick(volume, Qt::Key_PageDown);
    EXPECT_EQ(player.volume(), before - 10);
    QTest::keyClick(volume, Qt::Key_Home);
    EXPECT_EQ(player.volume(), 0);

    QTest::mouseClick(mute, Qt::LeftButton);
    EXPECT_TRUE(player.muted());
    QTest::mouseClick(mute, Qt::LeftButton);
    EXPECT_FALSE(player.muted());
}

} // namespace
} // namespace mubo::test
