/*
 * Turns libmpv's events into entry reports through a second client handle. run() waits on the
 * reader's thread and hands events to read(), which reports a start or load before it reaches the
 * hook event that lets libmpv go on. Shutting down has a fixed order: flag, wakeup, join, and only
 * then destroy, since the thread uses the handle until it ends.
 */
#include "platform/mpv/song_reader.h"

#include "platform/mpv/libmpv.h"

#include <stdexcept>

namespace mubo {

namespace {

double readLength(mpv_handle* mpv)
{
    // A length libmpv cannot give becomes 0 here, not an error.
    double value = 0;
    return lib().get_property(mpv, "duration", MPV_FORMAT_DOUBLE, &value) < 0 ? 0.0 : value;
}

} // namespace

SongReader::SongReader(mpv_handle* player, Report report) : report_(std::move(report))
{
    client_ = lib().create_client(player, "songs");
    if (!client_) throw std::runtime_error("libmpv could not be started: no handle to read the songs with");
    // The entry's start comes just before on_load, its load just before its on_unload:
    // while each waits here, the entry read is still the one reported.
    lib().hook_add(client_, 0, "on_load", 0);
    lib().hook_add(client_, 0, "on_unload", 0);
    // Started last, because run() uses the handle at once.
    thread_ = std::thread([this] { run(); });
}

SongReader::~SongReader()
{
    // Set before the wakeup: the other way round, the thread could see the flag unset and wait
    // again without end.
    stopping_ = true;
    lib().wakeup(client_);
    thread_.join();
    lib().destroy(client_); // also lets go of a hook still held
}

void SongReader::run()
{
    while (!stopping_) {
        const mpv_event* event = lib().wait_event(client_, -1);
        if (event->event_id == MPV_EVENT_SHUTDOWN) return;
        read(*event);
    }
}

void SongReader::read(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_START_FILE:
        entry_ = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
        report_({EntryReport::Kind::Started, entry_, readString(client_, "path")});
        break;
    case MPV_EVENT_FILE_LOADED:
        report_({EntryReport::Kind::Loaded, entry_, {}, readLength(client_)});
        break;
    case MPV_EVENT_END_FILE: {
        const auto& end = *static_cast<const mpv_event_end_file*>(event.data);
        report_({EntryReport::Kind::Ended, end.playlist_entry_id, {}, 0, end.reason == MPV_END_FILE_REASON_ERROR,
                 end.error});
        break;
    }
    case MPV_EVENT_HOOK:
        // libmpv stays held at the hook until this call.
        lib().hook_continue(client_, static_cast<const mpv_event_hook*>(event.data)->id);
        break;
    default:
        break;
    }
}

} // namespace mubo
