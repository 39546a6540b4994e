#pragma once

// The embedded player's face in the window: a transport row (previous,
// play/pause, stop, next, mute and volume), a seek bar with the elapsed and
// total time, and a status line, light on dark as the black window around
// it wants. The program's presentation switches choose what shows:
//   A  the transport row (on at first)
//   B  the seek bar and the times
//   C  the status line (it also shows while it tells of media that did not play)
// The activation flag enables the buttons and the seek bar.
// The media keys (WM_APPCOMMAND) sent to it work the transport.

#include <windows.h>

#include <string>

namespace mubo {

class MciPlayer;

// Minutes and seconds of a playing time, "3:07"; hours from one hour on,
// "1:02:03". Parts of a second are dropped; below 0 shows as 0:00.
std::string clockText(double seconds);

// The strip as a child window of parent; it lives as long as its window.
HWND createPlayerStrip(MciPlayer& player, HWND parent);

} // namespace mubo
