// A player without a sound device plays silently and says so in its status
// line, and neither libmpv nor the sound libraries under it print anything on
// the terminal meanwhile. The scenario runs in a child process of this test
// program, whose error output is then read.

#include "platform/mpv/player_log.h"
#include "platform/mpv/player_widget.h"
#include "tests/player/player_fixture.h"

#include <QLabel>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <fstream>
#include <memory>

namespace mubo::test {
namespace {

const char* const kChildSong = "MUBO_QUIET_CHILD_SONG";

// Runs in the child only: a song through the system's sound output, where there is none.
TEST(QuietTerminalChild, PlaysASongWithoutASoundDevice)
{
    const QString song = qEnvironmentVariable(kChildSong);
    if (song.isEmpty()) GTEST_SKIP() << "run by QuietTerminal in a child process";
    MpvPlayer player(MpvPlayer::Audio::Device);
    std::unique_ptr<QWidget> face(player.createPlayerWidget(nullptr));
    auto* status = face->findChild<QLabel*>("playerStatus");
    ASSERT_NE(status, nullptr);
    bool ended = false;
    QObject::connect(&player, &MpvPlayer::songEnded, [&] { ended = true; });

    player.open(song.toStdString());

    EXPECT_TRUE(waitUntil([&] { return status->text().startsWith("No sound device; Playing: "); }, kPatienceMs))
        << status->text().toStdString();
    EXPECT_TRUE(player.noSoundDevice());
    EXPECT_FALSE(status->isHidden()) << "the status line tells why nothing is heard";
    ASSERT_TRUE(waitUntil([&] { return ended; }, kPatienceMs));
    EXPECT_TRUE(player.problem().isEmpty()) << player.problem().toStdString();
}

class QuietTerminal : public PlayerTest {
protected:
    // This test program again, running only the child scenario, in surroundings
    // without any sound: no PipeWire or PulseAudio server, no ALSA device.
    QProcess& runChild(bool logOn)
    {
        std::ofstream(scratchPath("asound.conf"), std::ios::binary).flush(); // no device defined
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildSong, QString::fromStdString(songPath("first tone.mp3")));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(scratchPath("")));
        env.insert("PULSE_SERVER", QString::fromStdString("unix:" + scratchPath("no-pulse")));
        env.insert("ALSA_CONFIG_PATH", QString::fromStdString(scratchPath("asound.conf")));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        if (logOn) env.insert("QT_LOGGING_RULES", "mubo.player.debug=true");
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=QuietTerminalChild.*"});
        EXPECT_TRUE(child.waitForFinished(30000));
        return child;
    }

    static QStringList lines(const QByteArray& text)
    {
        return QString::fromLocal8Bit(text).split('\n', Qt::SkipEmptyParts);
    }

    QProcess child;
};

TEST_F(QuietTerminal, NothingFromLibmpvOrTheSoundLibrariesReachesTheTerminal)
{
    QProcess& run = runChild(false);
    const QByteArray out = run.readAllStandardOutput();
    ASSERT_EQ(run.exitCode(), 0) << out.toStdString() << run.readAllStandardError().toStdString();
    ASSERT_TRUE(out.contains("[  PASSED  ] 1 test")) << out.toStdString();
    const QRegularExpression alarming("ALSA|pipewire|pw\\.|pulse|jack|\\[ao|\\[cplayer|error",
                                      QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : lines(run.readAllStandardError()))
        EXPECT_FALSE(line.contains(alarming)) << line.toStdString();
}

TEST_F(QuietTerminal, ThePlayerLogWhenTurnedOnHoldsWhatLibmpvAndLibasoundSaid)
{
    QProcess& run = runChild(true);
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardOutput().toStdString();
    const QStringList logged = lines(run.readAllStandardError());
    EXPECT_TRUE(logged.filter("[ao/alsa]").size() > 0) << logged.join('\n').toStdString();
    EXPECT_TRUE(logged.filter("[alsa]").size() > 0) << "libasound's own messages, through its handler";
    for (const QString& line : logged.filter(QRegularExpression("ALSA|\\[ao")))
        EXPECT_TRUE(line.startsWith("mubo.player: ")) << "past the log: " << line.toStdString();
}

} // namespace
} // namespace mubo::test
