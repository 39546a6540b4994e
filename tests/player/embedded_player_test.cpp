#include "platform/mpv/embedded_player.h"

#include "platform/mpv/mpv_player.h"
#include "platform/qt/qt_host.h"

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
    // Made without a parent, so the test has to own the widget and delete it.
    std::unique_ptr<QWidget> face(embedded.widget(nullptr));
    EXPECT_NE(face->findChild<QWidget*>("playerTransport"), nullptr);
}

TEST(EmbeddedPlayer, WhenLibmpvCannotStartPlaysNothingAndSaysWhyInItsPlace)
{
    QtHost host;
    EmbeddedPlayer embedded =
        startEmbeddedPlayer(host, []() -> std::unique_ptr<MpvPlayer> { throw std::runtime_error("libmpv could not be started"); });
    Player& player = *embedded.player;
    // None of these calls may throw or crash, and the open must leave duration and position at 0.
    player.setFileName("/");
    player.stop();
    player.open("/music/list.m3u");
    player.setSwitch('A', true);
    player.setActivation(true);
    EXPECT_EQ(player.duration(), 0);
    EXPECT_EQ(player.currentPosition(), 0);

    std::unique_ptr<QWidget> face(embedded.widget(nullptr));
    auto* note = qobject_cast<QLabel*>(face.get());
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->objectName(), "playerStatus");
    // The middle of the sentence is the exception's own text, passed through to the user.
    EXPECT_TRUE(note->text().startsWith("The embedded player cannot play: libmpv could not be started."))
        << note->text().toStdString();
    EXPECT_TRUE(note->text().contains("Use Winamp to play"));
}

} // namespace
} // namespace mubo
