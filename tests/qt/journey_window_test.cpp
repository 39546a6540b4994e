// A new user's whole way through the real window, with the real libmpv player
// on silent output: the welcome, the preferences, a first search, an artist,
// the scratch group, play all with the progress in the title, a saved default
// playlist, Exit, and a second start in the compact mode that plays it.
// Only the modal dialogs (the question and the file dialog) are scripted.

#include "library/songlist.h"
#include "platform/qt/list_box_view.h"
#include "tests/qt/real_player_window.h"

#include <QMainWindow>

namespace mubo::test {
namespace {

using qt::ListBoxView;

// One run of the program in the real window, on the application folder and drives given.
struct RealRun : RealPlayerWindow {
    RealRun(const std::string& appFolder, const std::vector<Drive>& drives)
    {
        fs.current = appFolder;
        fs.table = drives;
    }

    // A click as the user makes it: on a button's face, a check box's box, a picture's middle.
    void click(const char* name)
    {
        QWidget* w = widget(name);
        ASSERT_TRUE(w->isVisible()) << name << " is not on screen";
        const QPoint at = w->inherits("QCheckBox") ? QPoint(8, w->height() / 2) : w->rect().center();
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
        settle();
    }
    void tickRow(const char* list, int row)
    {
        auto* view = widget<ListBoxView>(list);
        ASSERT_TRUE(view->isVisible()) << list;
        const int y = view->visualRect(view->model()->index(row, 0)).center().y();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(ListBoxView::kBoxMargin + ListBoxView::kBoxSize / 2, y));
        settle();
    }
    std::vector<std::string> rows(const char* list) const { return rowsOf(widget<ListBoxView>(list)); }
};

class JourneyWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed; it makes the songs of this journey";
        std::filesystem::create_directories(app);
        std::filesystem::create_directories(music + "/Albums");
        ASSERT_TRUE(makeTone(intro, 440, 1) && makeTone(outro, 660, 2) && makeTone(solo, 880, 1));
    }
    std::string file(const std::string& name) const { return readBytes(app + "/" + name); }

    TempDir root;
    const std::string app = root.path() + "/app";
    const std::string music = root.path() + "/music";
    const std::string intro = music + "/Band - Live - Intro.mp3";
    const std::string outro = music + "/Albums/Band - Live - Outro.mp3";
    const std::string solo = music + "/Other - Solo - Alone.mp3";
    const std::vector<Drive> drives{Drive{music, DriveType::Fixed, true}};
};

bool startsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

TEST_F(JourneyWindowTest, FirstStartToASavedDefaultPlaylistThenACompactStartPlaysIt)
{
    const std::string progress = Form1::kProgressBanner + "Total length of current song ";
    {
        RealRun first(app, drives);
        first.start();
        ASSERT_TRUE(first.widget("Frame2")->isVisible()) << "the welcome";
        first.click("Command00");
        ASSERT_TRUE(first.widget("Frame1")->isVisible()) << "the preferences";
        first.tickRow("List5", 0);
        first.click("Check5"); // start in the compact mode next time
        first.click("Command5");

        EXPECT_FALSE(first.widget("Frame1")->isVisible());
        EXPECT_EQ(first.rows("List2"), (std::vector<std::string>{"BAND", "OTHER"}));
        EXPECT_EQ(file("mubo.ini"), SettingsFile().searchAtStart(music + ":").compactStart().bytes());
        first.tickRow("List2", 0);
        EXPECT_EQ(first.rows("List1"), (std::vector<std::string>{" Intro", " Outro"}));

        first.click("Picture2"); // the scratch group
        first.click("Command8"); // Add All
        EXPECT_EQ(first.rows("List4"), (std::vector<std::string>{" Intro", " Outro"}));

        first.click("Picture7"); // play all
        EXPECT_TRUE(first.titleShown([&](const std::string& t) { return t == progress + "0 : 2"; }))
            << first.titlesShown();
        EXPECT_EQ(file("list.m3u"), crlf({intro, outro}));
        EXPECT_TRUE(first.titleShown([&](const std::string& t) {
            return startsWith(t, progress + "0 : 2 minutes. Elapsed Time : ");
        })) << "Timer1 shows the elapsed time: " << first.titlesShown();

        first.click("Picture3"); // the final group
        first.dialogs.answers = {Answer::Yes};
        first.dialogs.files = {app + "/journey"};
        first.click("Command4"); // Save
        EXPECT_EQ(first.dialogs.texts(), (std::vector<std::string>{"Would you like to make this the default play list ?"}));
        EXPECT_EQ(file("journey.m3u"), crlf({intro, outro}));
        EXPECT_EQ(file("default.m3u"), crlf({intro, outro}));

        QTest::keyClick(first.window(), Qt::Key_X, Qt::ControlModifier); // Function > Exit
        first.settle();
        EXPECT_FALSE(first.program.running());
        EXPECT_FALSE(first.window()->isVisible());
    }

    RealRun second(app, drives);
    second.start();
    EXPECT_TRUE(second.titleShown([&](const std::string& t) { return startsWith(t, progress + "0 : 2"); }))
        << "the default playlist plays: " << second.titlesShown();
    EXPECT_EQ(second.player.playlistCount(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.player.idle(); }, kPatienceMs)) << "it plays to its end";
    second.settle();
    EXPECT_TRUE(startsWith(second.title(), progress + "0 : 2")) << "the last song is told last: " << second.titlesShown();
    QWidget* player = second.widget("MediaPlayer1");
    EXPECT_TRUE(player->isVisible());
    EXPECT_EQ(player->pos(), QPoint(0, 0));
    EXPECT_EQ(second.form.state(), WindowState::Normal);
    EXPECT_NEAR(second.window()->frameGeometry().width(), second.form.outerWidth() / 15, 1) << "the compact window";
    QWidget* area = static_cast<QMainWindow*>(second.window())->centralWidget();
    QWidget* atCorner = area->childAt(5, 5);
    EXPECT_TRUE(atCorner == player || player->isAncestorOf(atCorner)) << "the player lies above everything else";
    EXPECT_TRUE(second.dialogs.messages.empty());
}

} // namespace
} // namespace mubo::test
