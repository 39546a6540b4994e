// The desktop's player controls (MPRIS) on a private session bus of the test's
// own: dbus-send, as a desktop's media keys do, drives the real libmpv player.

#include "library/songlist.h"
#include "platform/mpv/mpris.h"
#include "tests/player/player_fixture.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStringList>

#include <chrono>
#include <memory>
#include <thread>

namespace mubo::test {
namespace {

// Records the PropertiesChanged and Seeked signals of the player interface.
class ChangeRecorder : public QObject {
    Q_OBJECT
public:
    // In the order they arrived. The tests read both the sequence and which properties came
    // together in one signal.
    std::vector<QVariantMap> changes;
    std::vector<qlonglong> seeks; // microseconds
    // Leaves out changes that do not carry the status, such as one with metadata only, so the list
    // holds just the statuses told.
    QStringList statuses() const
    {
        QStringList out;
        for (const QVariantMap& c : changes)
            if (c.contains("PlaybackStatus")) out << c.value("PlaybackStatus").toString();
        return out;
    }
public slots:
    // Both slots are connected by their signature as text in SetUp(), so a changed parameter type
    // must be changed there too; the compiler does not notice a mismatch.
    void seeked(qlonglong position) { seeks.push_back(position); }
    void changed(const QString& interface, const QVariantMap& properties, const QStringList&)
    {
        // PropertiesChanged is one signal for all interfaces of the object, and its first argument
        // says whose properties changed.
        if (interface == "org.mpris.MediaPlayer2.Player") changes.push_back(properties);
    }
};

class MprisTest : public ::testing::Test {
protected:
    // The songs are made once for all tests of the suite, as two tones of four seconds. Whether
    // that worked is kept in made_ and asserted in each test's SetUp().
    static void SetUpTestSuite()
    {
        if (!haveFfmpeg()) return;
        songs_ = std::make_unique<QTemporaryDir>();
        made_ = makeTone(song("Band - Live - Intro.mp3"), 440, 4) && makeTone(song("Band - Live - Outro.mp3"), 660, 4);
    }
    static void TearDownTestSuite() { songs_.reset(); }
    // Needs the folder that SetUpTestSuite() makes. Without ffmpeg there is none, and SetUp()
    // skips the test before a song is asked for.
    static std::string song(const std::string& name) { return (songs_->path() + "/").toStdString() + name; }

    // Brings up a bus, the player's connection, a listener and the player, in that order, anew for
    // each test. After a skip or a failed assertion here GoogleTest leaves out the test body but
    // still runs TearDown(), which therefore may find the later members unset.
    void SetUp() override
    {
        if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed; it makes the songs these tests play";
        if (QStandardPaths::findExecutable("dbus-daemon").isEmpty() || QStandardPaths::findExecutable("dbus-send").isEmpty())
            GTEST_SKIP() << "dbus-daemon and dbus-send (package dbus) run the bus these tests talk over";
        ASSERT_TRUE(made_);
        // Staying in the foreground keeps the daemon a child that TearDown() can end. It prints
        // its address on standard output, which is how the test learns where to connect.
        daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        ASSERT_TRUE(daemon.waitForStarted());
        // Waits for the whole line, since reading earlier could give half an address.
        ASSERT_TRUE(waitUntil([this] { return daemon.canReadLine(); }, kPatienceMs));
        address = QString::fromUtf8(daemon.readLine()).trimmed();
        bus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, "mubo-player"));
        ASSERT_TRUE(bus->isConnected()) << address.toStdString();
        // A connection of its own, so the signals reach the recorder over the bus, as they would
        // reach another program.
        listener = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(address, "mubo-listener"));
        // The empty service name matches any sender; the object path, interface and signal name do
        // the choosing.
        listener->connect(QString(), Mpris::kObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged",
                          &recorder, SLOT(changed(QString, QVariantMap, QStringList)));
        listener->connect(QString(), Mpris::kObjectPath, "org.mpris.MediaPlayer2.Player", "Seeked", &recorder,
                          SLOT(seeked(qlonglong)));
        // Timed, as a listener hears it, and muted, as a test should be.
        player = std::make_unique<MpvPlayer>(MpvPlayer::Audio::Device);
        player->setMuted(true);
        // A bare new, because the player owns the object and deletes it with itself; the test must
        // not delete it.
        mpris = new Mpris(*player, *bus, songlist::songNameOf);
    }

    void TearDown() override
    {
        // The player goes first and takes the Mpris object with it, while the connection that
        // object uses is still open. The named connections must be given up as well: Qt keeps them
        // by name for the whole process, and the next test needs the same names on a new bus.
        player.reset();
        if (bus) QDBusConnection::disconnectFromBus("mubo-player");
        if (listener) QDBusConnection::disconnectFromBus("mubo-listener");
        daemon.terminate();
        daemon.waitForFinished();
    }

    // dbus-send as a desktop's controls call: the event loop runs meanwhile, since the player answers here.
    QString send(const QStringList& call, const QString& destination = Mpris::kServiceName)
    {
        QProcess sender;
        sender.start("dbus-send", QStringList{"--bus=" + address, "--print-reply", "--dest=" + destination,
                                              Mpris::kObjectPath} + call);
        // Waits by running the event loop. QProcess's own blocking wait would stop the very thread
        // that has to answer the call, and neither side would get on. The checks are EXPECTs
        // because an ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(waitUntil([&] { return sender.state() == QProcess::NotRunning; }, kPatienceMs));
        EXPECT_EQ(sender.exitCode(), 0) << sender.readAllStandardError().toStdString();
        // The reply is dbus-send's printed text, with the type before the value, so the tests look
        // for pieces such as string "Playing" or boolean true.
        return QString::fromUtf8(sender.readAllStandardOutput());
    }
    QString command(const QString& method) { return send({"org.mpris.MediaPlayer2.Player." + method}); }
    QString property(const QString& interface, const QString& name)
    {
        return send({"org.freedesktop.DBus.Properties.Get", "string:" + interface, "string:" + name});
    }
    QString playerProperty(const QString& name) { return property("org.mpris.MediaPlayer2.Player", name); }

    bool statusBecomes(const QString& status)
    {
        // Waits for the status here first, since a command takes effect only after libmpv has
        // reported back, then reads it once over the bus. If the wait runs out, no call is made.
        return waitUntil([&] { return mpris->playbackStatus() == status; }) &&
               playerProperty("PlaybackStatus").contains("string \"" + status + "\"");
    }

    // A playlist of the two songs, as the program writes it, playing.
    void playIntroThenOutro()
    {
        const QString list = scratch.path() + "/list.m3u";
        QFile file(list);
        // A failed ASSERT leaves only this helper and not the test that called it, which is why
        // callers can wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(song("Band - Live - Intro.mp3") + "\r\n" + song("Band - Live - Outro.mp3") + "\r\n"));
        // Closed before the player opens it, so that the whole list is on disk.
        file.close();
        player->open(list.toStdString());
    }
    bool titleBecomes(const QString& title)
    {
        return waitUntil([&] { return mpris->metadata().value("xesam:title") == title; });
    }
    // The Position property as a desktop reads it, in seconds.
    double positionOnTheBus()
    {
        const QString reply = playerProperty("Position");
        // The value stands last in the reply. From "int64 1500000" the six characters of "int64 "
        // are skipped, and 1500000 microseconds become 1.5. A reply without a number gives -1,
        // which no real position can be.
        const qsizetype at = reply.lastIndexOf("int64 ");
        return at < 0 ? -1 : reply.mid(at + 6).trimmed().toLongLong() / 1e6;
    }

    QTemporaryDir scratch;
    QProcess daemon;
    QString address;
    std::unique_ptr<QDBusConnection> bus, listener;
    ChangeRecorder recorder;
    std::unique_ptr<MpvPlayer> player;
    Mpris* mpris = nullptr; // the player's

private:
    static inline std::unique_ptr<QTemporaryDir> songs_;
    // Stays false if either tone could not be made.
    static inline bool made_ = false;
};

TEST_F(MprisTest, RegistersTheWellKnownNameWithMubosIdentity)
{
    ASSERT_TRUE(mpris->registered());
    EXPECT_EQ(mpris->serviceName(), "org.mpris.MediaPlayer2.mubo");
    const QString root = "org.mpris.MediaPlayer2";
    EXPECT_TRUE(property(root, "Identity").contains("string \"Mubo\""));
    EXPECT_TRUE(property(root, "DesktopEntry").contains("string \"mubo\""));
    for (const char* flag : {"CanQuit", "CanRaise", "HasTrackList"})
        EXPECT_TRUE(property(root, flag).contains("boolean false")) << flag;
    // Before any song, the status is Stopped and the metadata holds the track id that MPRIS sets
    // aside for no track.
    EXPECT_TRUE(playerProperty("PlaybackStatus").contains("string \"Stopped\""));
    EXPECT_TRUE(playerProperty("Metadata").contains("/org/mpris/MediaPlayer2/TrackList/NoTrack"));
}

TEST_F(MprisTest, PlayPausePausesAndResumesTheRealPlayerAndPlaybackStatusFollows)
{
    player->open(song("Band - Live - Intro.mp3"));
    ASSERT_TRUE(statusBecomes("Playing"));

    command("PlayPause");
    ASSERT_TRUE(statusBecomes("Paused"));
    EXPECT_TRUE(player->paused());
    // Taken only after the pause is confirmed. If the song played on, the 300 ms that follow would
    // move it by about 0.3 s, well past the 0.05 allowed.
    const double pausedAt = player->currentPosition();
    pump(300);
    EXPECT_NEAR(player->currentPosition(), pausedAt, 0.05) << "a paused song stands still";

    command("PlayPause");
    ASSERT_TRUE(statusBecomes("Playing"));
    EXPECT_TRUE(waitUntil([&] { return player->currentPosition() > pausedAt + 0.1; })) << "it plays on";

    command("Pause");
    ASSERT_TRUE(statusBecomes("Paused"));
    // A second Pause on a paused song must change nothing, so it also adds no entry to the list of
    // statuses compared at the end.
    command("Pause");
    EXPECT_TRUE(statusBecomes("Paused")) << "Pause does not toggle";
    command("Play");
    ASSERT_TRUE(statusBecomes("Playing"));
    command("Stop");
    ASSERT_TRUE(statusBecomes("Stopped"));
    command("Play");
    EXPECT_TRUE(statusBecomes("Playing")) << "Play after Stop plays the last media again";

    // The signals come over the bus after the property has changed here.
    waitUntil([&] { return recorder.statuses().size() >= 7; });
    const QStringList told = recorder.statuses();
    // One entry for each real change: the open, then PlayPause twice, Pause, Play, Stop and Play.
    // The repeated Pause is missing because the status stayed as it was.
    EXPECT_EQ(told, (QStringList{"Playing", "Paused", "Playing", "Paused", "Playing", "Stopped", "Playing"}));
}

TEST_F(MprisTest, TheFirstSongIsPlayingOnlyOnceTheDesktopCanBeToldItsName)
{
    player->open(song("Band - Live - Intro.mp3"));
    // libmpv leaves its idle state on its own thread, before this thread has heard the song load.
    for (int i = 0; i < kPatienceMs / 10 && player->idle(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(player->idle());
    // No longer idle is not enough to count as playing: the status waits until there is a name to
    // tell with it.
    EXPECT_EQ(mpris->playbackStatus(), "Stopped");
    EXPECT_EQ(mpris->trackId().path(), "/org/mpris/MediaPlayer2/TrackList/NoTrack");

    // Now the event loop runs, the queued report arrives, and status and title must be there
    // together.
    ASSERT_TRUE(waitUntil([&] { return mpris->playbackStatus() == "Playing"; }));
    EXPECT_EQ(mpris->metadata().value("xesam:title"), "Intro");
    EXPECT_TRUE(waitUntil([&] { return recorder.statuses().contains("Playing"); })) << "told over the bus";
    // A desktop that hears Playing without the metadata would show a song with no name, so both
    // must be in one signal.
    for (const QVariantMap& c : recorder.changes)
        if (c.value("PlaybackStatus") == "Playing") {
            EXPECT_TRUE(c.contains("Metadata")) << "the song is told with the status that says it plays";
        }
}

TEST_F(MprisTest, MetadataNamesTheSongAsTheListsShowItAndNextGoesOnThroughThePlaylist)
{
    playIntroThenOutro();
    ASSERT_TRUE(waitUntil([&] { return mpris->metadata().value("xesam:title") == "Intro"; }));
    // A copy from before Next, so the first song's track id can still be compared with the
    // second's.
    const QVariantMap first = mpris->metadata();
    // MPRIS defines the artist as a list of strings, even for one name.
    EXPECT_EQ(first.value("xesam:artist").toStringList(), QStringList{"Band"});
    // The length is in microseconds: about 4000000 for the four-second tone.
    EXPECT_NEAR(first.value("mpris:length").toLongLong() / 1e6, 4.0, 0.2);
    EXPECT_TRUE(playerProperty("Metadata").contains("string \"Intro\""));
    // On the first of two songs there is a next but no previous; after Next, on the last song,
    // there is no next.
    EXPECT_TRUE(playerProperty("CanGoNext").contains("boolean true"));
    EXPECT_TRUE(playerProperty("CanGoPrevious").contains("boolean false"));

    command("Next");
    ASSERT_TRUE(waitUntil([&] { return mpris->metadata().value("xesam:title") == "Outro"; }));
    EXPECT_NE(mpris->trackId(), first.value("mpris:trackid").value<QDBusObjectPath>()) << "each song its own track id";
    EXPECT_TRUE(playerProperty("CanGoNext").contains("boolean false"));
    command("Previous");
    EXPECT_TRUE(waitUntil([&] { return mpris->metadata().value("xesam:title") == "Intro"; }));

    const auto titlesTold = [&] {
        QStringList titles;
        for (const QVariantMap& c : recorder.changes)
            if (c.contains("Metadata"))
                titles << qdbus_cast<QVariantMap>(c.value("Metadata").value<QDBusArgument>()).value("xesam:title").toString();
        return titles;
    };
    waitUntil([&] { return titlesTold().size() >= 3; }); // the signals come over the bus
    const QStringList titles = titlesTold();
    // Exactly three, so a song may not be told once without its length and again when the length
    // is known.
    EXPECT_EQ(titles, (QStringList{"Intro", "Outro", "Intro"})) << "each song told once, with its length";
}

TEST_F(MprisTest, PlayAfterStopPlaysOnFromTheStoppedSong)
{
    ASSERT_NO_FATAL_FAILURE(playIntroThenOutro());
    ASSERT_TRUE(titleBecomes("Intro"));
    // Moves off the first song, since only then does playing on differ from starting the list
    // again.
    command("Next");
    ASSERT_TRUE(titleBecomes("Outro"));

    command("Stop");
    ASSERT_TRUE(statusBecomes("Stopped"));
    command("Play");

    ASSERT_TRUE(statusBecomes("Playing"));
    EXPECT_TRUE(playerProperty("Metadata").contains("string \"Outro\"")) << "not the list again from its start";
    // Positions count from 1, so the second of the two songs is 2.
    EXPECT_EQ(player->playlistPosition(), 2);
}

TEST_F(MprisTest, EverySeekIsToldWhoeverAskedForIt)
{
    player->open(song("Band - Live - Intro.mp3"));
    ASSERT_TRUE(statusBecomes("Playing"));
    // Paused, so the position does not run on between a seek and the check of what was told.
    command("Pause");
    ASSERT_TRUE(statusBecomes("Paused"));

    // Goes straight to the player and not over the bus; the desktop must hear of it all the same.
    player->seek(1.0); // as the player's own seek bar does
    // Each seek is waited for before the next, so none can be merged with another and their order
    // is certain.
    ASSERT_TRUE(waitUntil([&] { return recorder.seeks.size() == 1; }));
    send({"org.mpris.MediaPlayer2.Player.Seek", "int64:1000000"});
    ASSERT_TRUE(waitUntil([&] { return recorder.seeks.size() == 2; }));
    // MPRIS takes the track id along so that a request for a song already gone is ignored; it must
    // be the current one. The position is absolute: 500000 microseconds, or 0.5 s.
    send({"org.mpris.MediaPlayer2.Player.SetPosition", "objpath:" + mpris->trackId().path(), "int64:500000"});
    ASSERT_TRUE(waitUntil([&] { return recorder.seeks.size() == 3; }));

    // A paused player counts the sound it holds ready as not yet played, up to
    // 0.2 s, and a seek by an offset goes from there.
    const struct {
        // The first seek goes to 1.0, the second adds 1.0 to reach 2.0, the third goes to 0.5
        // whatever came before. The second is allowed more, because its starting point may already
        // be off.
        double at, near;
    } expected[] = {{1.0, 0.25}, {2.0, 0.45}, {0.5, 0.25}};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(recorder.seeks[i] / 1e6, expected[i].at, expected[i].near) << i;
    EXPECT_NEAR(positionOnTheBus(), 0.5, 0.25);
}

TEST_F(MprisTest, ASeekPastTheEndGoesOnToTheNextSongWhosePositionIsWithinIt)
{
    ASSERT_NO_FATAL_FAILURE(playIntroThenOutro());
    ASSERT_TRUE(titleBecomes("Intro"));

    // An offset of 100 s in a four-second song. MPRIS has a seek beyond the end act like Next.
    send({"org.mpris.MediaPlayer2.Player.Seek", "int64:100000000"});

    ASSERT_TRUE(titleBecomes("Outro"));
    const double position = positionOnTheBus();
    EXPECT_GE(position, 0);
    EXPECT_LT(position, 1.0) << "the next song has only begun";
    // Gives signals still under way time to arrive before they are checked.
    pump(100);
    // The limit is the four-second song plus 0.2 s, so the 100 s asked for must never be told as a
    // position.
    for (qlonglong seek : recorder.seeks) EXPECT_LE(seek, 4200000) << "a position beyond the song";

    send({"org.mpris.MediaPlayer2.Player.Seek", "int64:100000000"}); // past the last song's end
    EXPECT_TRUE(statusBecomes("Stopped"));
}

TEST_F(MprisTest, ASecondMuboTakesANameOfItsOwn)
{
    MpvPlayer second(MpvPlayer::Audio::NullUntimed);
    // On a connection of its own to the same bus, where the first player already holds the plain
    // name. The object belongs to the second player, as in SetUp().
    auto* other = new Mpris(second, QDBusConnection::connectToBus(address, "mubo-second"), songlist::songNameOf);
    EXPECT_TRUE(other->registered());
    // Only the beginning is fixed, since what follows has to differ from one running program to
    // the next.
    EXPECT_TRUE(other->serviceName().startsWith("org.mpris.MediaPlayer2.mubo.instance")) << other->serviceName().toStdString();
    EXPECT_EQ(mpris->serviceName(), "org.mpris.MediaPlayer2.mubo");
}

TEST(MprisWithoutBus, RegistersNothingAndThePlayerPlaysAsBefore)
{
    MpvPlayer player(MpvPlayer::Audio::NullUntimed);
    // Nothing listens at this address, so the connection is made but not connected, and Mpris has
    // to cope with that in its constructor.
    auto* mpris = new Mpris(player, QDBusConnection::connectToBus(QString("unix:path=/nonexistent/bus"), "mubo-nowhere"),
                             songlist::songNameOf);
    EXPECT_FALSE(mpris->registered());
    player.open("/nonexistent/song.mp3");
    int ended = 0;
    // Connecting after open() is early enough: libmpv's reports are queued for this thread and are
    // delivered only once waitUntil() runs the event loop.
    QObject::connect(&player, &MpvPlayer::songEnded, [&] { ++ended; });
    // The song does not exist, so it ends at once by failing. That the end is still reported shows
    // that the player works without a bus.
    EXPECT_TRUE(waitUntil([&] { return ended > 0; }));
    QDBusConnection::disconnectFromBus("mubo-nowhere");
}

} // namespace
} // namespace mubo::test

#include "mpris_test.moc"
