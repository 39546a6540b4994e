#include "platform/mpv/mpv_player.h"

#include "platform/mpv/audio_outputs.h"
#include "platform/mpv/player_log.h"
#include "platform/mpv/player_widget.h"
#include "platform/mpv/song_reader.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_host.h"

#include "platform/mpv/libmpv.h"

#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace mubo {

namespace {

// Reply ids of the observed properties.
enum Observed : std::uint64_t {
    TimePos = 1, Duration, Pause, IdleActive, MediaTitle, PlaylistPos, PlaylistCount, Volume, Mute
};

QString fileNameOf(const std::string& path)
{
    return QFileInfo(qt::toQString(path)).fileName();
}

// The entries that failed in a row, "name: why" each: the last few, and how many there were.
QString failures(const QStringList& failed)
{
    constexpr int kNamed = 3;
    const QString last = failed.mid(std::max<qsizetype>(0, failed.size() - kNamed)).join(QStringLiteral(", "));
    if (failed.size() <= kNamed) return last;
    return MpvPlayer::tr("%1 files, the last %2: %3").arg(failed.size()).arg(kNamed).arg(last);
}

bool isPlaylist(const std::string& path)
{
    std::string extension = path.substr(std::min(path.size(), path.rfind('.')));
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".m3u" || extension == ".m3u8";
}

bool readFlag(mpv_handle* mpv, const char* name)
{
    int value = 0;
    return lib().get_property(mpv, name, MPV_FORMAT_FLAG, &value) >= 0 && value != 0;
}

double readDouble(mpv_handle* mpv, const char* name)
{
    double value = 0;
    return lib().get_property(mpv, name, MPV_FORMAT_DOUBLE, &value) < 0 ? 0.0 : value;
}

int readInt(mpv_handle* mpv, const char* name)
{
    std::int64_t value = 0;
    return lib().get_property(mpv, name, MPV_FORMAT_INT64, &value) < 0 ? 0 : static_cast<int>(value);
}

void setOption(mpv_handle* mpv, const char* name, const char* value)
{
    const int error = lib().set_option_string(mpv, name, value);
    if (error < 0)
        throw std::runtime_error(std::string("libmpv refused the option ") + name + "=" + value + ": " +
                                 lib().error_string(error));
}

void setOptions(mpv_handle* mpv, MpvPlayer::Audio audio)
{
    // Songs only: cover art and any video track stay undrawn, so no window opens.
    setOption(mpv, "video", "no");
    setOption(mpv, "audio-display", "no");
    setOption(mpv, "vo", "null");
    setOption(mpv, "idle", "yes");
    setOption(mpv, "keep-open", "no");
    // libmpv's messages go to the quiet log (see logMessages), never to the terminal.
    setOption(mpv, "terminal", "no");
    if (audio == MpvPlayer::Audio::Device) {
        setOption(mpv, "ao", audioOutputOption(mpv, wantedAudioOutputs()).c_str());
        setOption(mpv, "audio-fallback-to-null", "yes");
    } else {
        setOption(mpv, "ao", "null");
        setOption(mpv, "ao-null-untimed", audio == MpvPlayer::Audio::NullUntimed ? "yes" : "no");
    }
}

void observe(mpv_handle* mpv)
{
    lib().observe_property(mpv, TimePos, "time-pos", MPV_FORMAT_NONE);
    lib().observe_property(mpv, Duration, "duration", MPV_FORMAT_NONE);
    lib().observe_property(mpv, Pause, "pause", MPV_FORMAT_NONE);
    lib().observe_property(mpv, IdleActive, "idle-active", MPV_FORMAT_NONE);
    lib().observe_property(mpv, MediaTitle, "media-title", MPV_FORMAT_NONE);
    lib().observe_property(mpv, PlaylistPos, "playlist-pos-1", MPV_FORMAT_NONE);
    lib().observe_property(mpv, PlaylistCount, "playlist-count", MPV_FORMAT_NONE);
    lib().observe_property(mpv, Volume, "volume", MPV_FORMAT_NONE);
    lib().observe_property(mpv, Mute, "mute", MPV_FORMAT_NONE);
}

// As much as the quiet log takes: nothing while it is off.
void logMessages(mpv_handle* mpv)
{
    lib().request_log_messages(mpv, playerLog().isDebugEnabled() ? "v" : "no");
}

void writeToLog(const mpv_event_log_message& message)
{
    QByteArray text(message.text);
    if (text.endsWith('\n')) text.chop(1);
    qCDebug(playerLog, "[%s] %s: %s", message.prefix, message.level, text.constData());
}

} // namespace

MpvPlayer::MpvPlayer(Audio audio, QObject* parent) : QObject(parent), audio_(audio)
{
    loadLibMpv();
    // libmpv refuses to start under a locale that writes numbers with a comma.
    std::setlocale(LC_NUMERIC, "C");
    quietSoundLibraries();
    mpv_ = lib().create();
    if (!mpv_) throw std::runtime_error("libmpv could not be started");
    logMessages(mpv_);
    try {
        setOptions(mpv_, audio);
        const int error = lib().initialize(mpv_);
        if (error < 0) throw std::runtime_error(std::string("libmpv could not be started: ") + lib().error_string(error));
    } catch (...) {
        lib().terminate_destroy(mpv_);
        throw;
    }
    observe(mpv_);
    // What a song is comes from the song reader, each report as it happened.
    for (mpv_event_id readThere : {MPV_EVENT_START_FILE, MPV_EVENT_FILE_LOADED, MPV_EVENT_END_FILE})
        lib().request_event(mpv_, readThere, 0);
    try {
        reader_ = std::make_unique<SongReader>(mpv_, [this](EntryReport report) {
            // The reader's thread: nothing but a queued call to the user-interface thread.
            QMetaObject::invokeMethod(this, [this, report] { handleReport(report); }, Qt::QueuedConnection);
        });
    } catch (...) {
        lib().terminate_destroy(mpv_);
        throw;
    }
    lib().set_wakeup_callback(mpv_, &MpvPlayer::wakeUp, this);
}

MpvPlayer::~MpvPlayer()
{
    // No report may be posted to this object once it is gone.
    lib().set_wakeup_callback(mpv_, nullptr, nullptr);
    reader_.reset();
    lib().terminate_destroy(mpv_);
}

void MpvPlayer::wakeUp(void* self)
{
    // libmpv's thread: nothing but a queued call to the user-interface thread.
    QMetaObject::invokeMethod(static_cast<MpvPlayer*>(self), &MpvPlayer::drainEvents, Qt::QueuedConnection);
}

void MpvPlayer::drainEvents()
{
    for (;;) {
        const mpv_event* event = lib().wait_event(mpv_, 0);
        if (event->event_id == MPV_EVENT_NONE) return;
        handleEvent(*event);
    }
}

void MpvPlayer::handleEvent(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE:
        announceChange(event.reply_userdata);
        break;
    case MPV_EVENT_SEEK:
        seeking_ = true;
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (std::exchange(seeking_, false)) emit seeked();
        [[fallthrough]];
    case MPV_EVENT_AUDIO_RECONFIG:
        // The sound output may have changed, and libmpv does not report "current-ao" by itself;
        // at a restart it is open.
        emit stateChanged();
        break;
    case MPV_EVENT_LOG_MESSAGE:
        writeToLog(*static_cast<const mpv_event_log_message*>(event.data));
        break;
    default:
        break;
    }
}

void MpvPlayer::handleReport(const EntryReport& report)
{
    switch (report.kind) {
    case EntryReport::Kind::Started: current_ = {report.path, 0}; break;
    case EntryReport::Kind::Loaded: songLoaded(report.length); break;
    case EntryReport::Kind::Ended: songFinished(report); break;
    }
}

void MpvPlayer::songLoaded(double length)
{
    // An entry that failed just before is named while this one plays.
    current_.length = length;
    skipped_ = failed_.isEmpty() ? QString() : tr("could not play %1").arg(failures(failed_));
    failed_.clear();
    problem_.clear();
    emit songStarted();
    emit timesChanged();
    emit stateChanged();
    // Last: the handler may open other media or run a dialog's event loop.
    announceNewStream();
}

void MpvPlayer::songFinished(const EntryReport& report)
{
    current_.length = 0;
    skipped_.clear(); // it was told while the song that just ended played
    if (report.failed) {
        failed_ << tr("%1: %2").arg(fileNameOf(current_.path), QString::fromUtf8(lib().error_string(report.error)));
        problem_ = tr("Cannot play %1").arg(failures(failed_));
    }
    emit timesChanged();
    emit stateChanged();
    emit songEnded();
}

void MpvPlayer::holdNotificationsWhileBusy(QtHost& host)
{
    host_ = &host;
    connect(&host, &QtHost::idle, this, &MpvPlayer::runWaitingNotifications, Qt::QueuedConnection);
}

void MpvPlayer::announceNewStream()
{
    // Behind those still waiting: the end of the work that held them is told
    // by a queued call, which may come after this song's report.
    waiting_.push_back(current_);
    runWaitingNotifications();
}

void MpvPlayer::announce(const Song& song)
{
    announcing_ = song;
    raiseNewStream();
    announcing_.reset();
}

void MpvPlayer::runWaitingNotifications()
{
    // A handler may start blocking work again: what is left then waits for its end.
    while (!waiting_.empty() && !(host_ && host_->busy())) {
        const Song song = waiting_.front();
        waiting_.pop_front();
        announce(song);
    }
}

void MpvPlayer::announceChange(std::uint64_t which)
{
    if (which == TimePos || which == Duration)
        emit timesChanged();
    else
        emit stateChanged();
}

double MpvPlayer::currentPosition()
{
    return readDouble(mpv_, "time-pos");
}

double MpvPlayer::duration()
{
    if (announcing_) return announcing_->length;
    return idle() ? 0.0 : current_.length;
}

const std::string& MpvPlayer::currentPath() const
{
    return announcing_ ? announcing_->path : current_.path;
}

bool MpvPlayer::idle() const
{
    return readFlag(mpv_, "idle-active");
}

bool MpvPlayer::noSoundDevice() const
{
    // libmpv names the output it opened for the song; the silent one means none of the others could.
    return audio_ == Audio::Device && readString(mpv_, "current-ao") == "null";
}

bool MpvPlayer::paused() const
{
    return readFlag(mpv_, "pause");
}

QString MpvPlayer::title() const
{
    return qt::toQString(readString(mpv_, "media-title"));
}

int MpvPlayer::playlistPosition() const
{
    return std::max(0, readInt(mpv_, "playlist-pos") + 1); // libmpv says -1 for none
}

int MpvPlayer::playlistCount() const
{
    return readInt(mpv_, "playlist-count");
}

int MpvPlayer::command(std::initializer_list<const char*> words)
{
    std::vector<const char*> args(words);
    args.push_back(nullptr);
    return lib().command(mpv_, args.data());
}

void MpvPlayer::setPause(bool on)
{
    int flag = on ? 1 : 0;
    lib().set_property(mpv_, "pause", MPV_FORMAT_FLAG, &flag);
}

// The program hands a folder here only to make the player let go of the
// playlist file it is about to rewrite; a folder is no media, so the player
// just releases what it holds, and the play button has nothing to restart.
void MpvPlayer::setFileName(const std::string& /*path*/)
{
    media_.clear();
    stoppedAt_ = -1;
    command({"stop"}); // also empties libmpv's playlist
}

void MpvPlayer::stop()
{
    if (!idle()) stoppedAt_ = playlistPosition() - 1;
    // The song's file is let go; the playlist stays, to play on from the stopped song.
    command({"stop", "keep-playlist"});
}

void MpvPlayer::open(const std::string& path)
{
    media_ = path;
    stoppedAt_ = -1;
    problem_.clear();
    failed_.clear();
    skipped_.clear();
    // A playlist file is read at once and played entry by entry; libmpv keeps no hold on it.
    const bool playlist = isPlaylist(path);
    if (command({playlist ? "loadlist" : "loadfile", path.c_str(), "replace"}) < 0)
        problem_ = tr("Cannot open %1").arg(fileNameOf(path));
    setPause(false);
    emit stateChanged();
}

void MpvPlayer::togglePause()
{
    if (!idle()) {
        setPause(!paused());
        return;
    }
    if (stoppedAt_ >= 0 && stoppedAt_ < playlistCount()) {
        std::int64_t entry = std::exchange(stoppedAt_, -1);
        setPause(false);
        lib().set_property(mpv_, "playlist-pos", MPV_FORMAT_INT64, &entry);
    } else if (!media_.empty()) {
        open(media_);
    }
}

void MpvPlayer::previous()
{
    command({"playlist-prev"});
}

void MpvPlayer::next()
{
    command({"playlist-next"});
}

void MpvPlayer::seek(double seconds)
{
    lib().set_property(mpv_, "time-pos", MPV_FORMAT_DOUBLE, &seconds);
}

int MpvPlayer::volume() const
{
    return static_cast<int>(std::lround(readDouble(mpv_, "volume")));
}

bool MpvPlayer::muted() const
{
    return readFlag(mpv_, "mute");
}

void MpvPlayer::setVolume(int percent)
{
    double value = std::clamp(percent, 0, 100);
    lib().set_property(mpv_, "volume", MPV_FORMAT_DOUBLE, &value);
}

void MpvPlayer::setMuted(bool on)
{
    int flag = on ? 1 : 0;
    lib().set_property(mpv_, "mute", MPV_FORMAT_FLAG, &flag);
}

bool MpvPlayer::switchOn(char which) const
{
    switch (which) {
    case 'A': return showControls_;
    case 'B': return showDisplay_;
    case 'C': return showStatus_;
    default: return false;
    }
}

void MpvPlayer::setSwitch(char which, bool on)
{
    bool* shown = which == 'A' ? &showControls_ : which == 'B' ? &showDisplay_ : which == 'C' ? &showStatus_ : nullptr;
    if (!shown || *shown == on) return;
    *shown = on;
    emit presentationChanged();
}

void MpvPlayer::setActivation(bool on)
{
    if (activated_ == on) return;
    activated_ = on;
    emit presentationChanged();
}

QWidget* MpvPlayer::createPlayerWidget(QWidget* parent)
{
    return new PlayerWidget(*this, parent);
}

} // namespace mubo
