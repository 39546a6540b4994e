// A screen reader names each of the player's controls, follows the names
// that change with the player (play or pause, mute or sound on), and hears
// the status line as a status.

#include "platform/mpv/player_widget.h"
#include "platform/qt/accessible_faces.h"

#include "tests/player/player_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QToolButton>

namespace mubo::test {
namespace {

// Adds the player's widget to the base fixture, so tests can read its controls through Qt's
// accessibility interface.
class PlayerAccessibilityTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        // A skip or failed assertion in the base SetUp returns only from there and can leave
        // player null, which the lines below would dereference.
        if (IsSkipped() || HasFatalFailure()) return;
        qt::installAccessibleFaces();
        widget.reset(player->createPlayerWidget(nullptr));
    }
    // Destroys the widget while the player it was made from still exists.
    void TearDown() override { widget.reset(); }

    // Returns null after recording a failure if the control is missing, so callers check the
    // result. Qt owns the returned interface; do not delete it.
    QAccessibleInterface* faceOf(const char* name) const
    {
        QWidget* w = widget->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    }
    std::string nameOf(const char* name) const
    {
        QAccessibleInterface* face = faceOf(name);
        // An empty name lets a polling condition simply stay false where a null face would crash
        // it.
        return face ? face->text(QAccessible::Name).toStdString() : std::string();
    }

    std::unique_ptr<QWidget> widget;
};

TEST_F(PlayerAccessibilityTest, EveryControlHasAName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"previousButton", "Previous song"}, {"playPauseButton", "Play"},   {"stopButton", "Stop"},
        {"nextButton", "Next song"},         {"muteButton", "Mute"},        {"volumeSlider", "Volume"},
        {"seekBar", "Position in the song"},
    };
    // Nothing has been opened yet, so the play button is still named "Play" and the mute button
    // "Mute".
    for (auto [control, name] : cases) EXPECT_EQ(nameOf(control), name) << control;
}

TEST_F(PlayerAccessibilityTest, NamesFollowThePlayerAndTheStatusLineIsAStatus)
{
    player->setActivation(true);
    player->open(songPath("first tone.mp3"));
    // The name changes through the event loop, so it is polled, not read once.
    ASSERT_TRUE(waitUntil([&] { return nameOf("playPauseButton") == "Pause"; })) << nameOf("playPauseButton");
    widget->findChild<QToolButton*>("muteButton")->click();
    ASSERT_TRUE(waitUntil([&] { return nameOf("muteButton") == "Sound on"; })) << nameOf("muteButton");

    QAccessibleInterface* status = faceOf("playerStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    const QString shown = widget->findChild<QLabel*>("playerStatus")->text();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(status->text(QAccessible::Name), shown);
}

} // namespace
} // namespace mubo::test
