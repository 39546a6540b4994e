#pragma once

#include <string>

namespace mubo {

// The minutes-and-seconds text of a time in seconds, as the title bar shows
// it: whole minutes, " : ", then the seconds left rounded half to even, with
// no carry into the minutes ("3 : 25", "0 : 46", and 239.6 gives "3 : 60").
// A negative time keeps its minus sign where the second space stands
// ("0 :-3"); a time that is not a finite number shows as "0 : 0".
std::string minutesAndSeconds(double seconds);

} // namespace mubo
