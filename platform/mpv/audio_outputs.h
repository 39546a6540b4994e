#pragma once

// Which of libmpv's audio outputs the player tries, and in which order.
//
// The sound libraries print their own failures to the terminal, which a
// desktop program must not do when there is simply no sound device: libasound
// reports through an error handler, which is pointed at the player's quiet
// log; libpipewire prints when it is tried without a PipeWire server, so its
// output is only tried when the server's socket is there. The silent output
// comes last, so that a song still plays, timed, without a device.

#include <string>
#include <vector>

struct mpv_handle;

namespace mubo {

// The outputs to try, best first; ends with "null".
std::vector<std::string> wantedAudioOutputs();
// Those of the outputs that libmpv knows, joined for its "ao" option.
std::string audioOutputOption(mpv_handle* mpv, const std::vector<std::string>& wanted);
// Sends libasound's error messages to the quiet log, for the whole process.
void quietSoundLibraries();

} // namespace mubo
