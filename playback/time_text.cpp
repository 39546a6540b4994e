#include "playback/time_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace mubo {

namespace {

// Far beyond any song, and still exact in a double; a longer time shows as this.
constexpr double kLongestTime = 1e15;

double roundHalfToEven(double t)
{
    const double below = std::floor(t);
    const double part = t - below;
    if (part > 0.5) return below + 1;
    if (part < 0.5) return below;
    return std::fmod(below, 2) == 0 ? below : below + 1;
}

} // namespace

std::string minutesAndSeconds(double seconds)
{
    double t = std::isfinite(seconds) ? std::clamp(seconds, -kLongestTime, kLongestTime) : 0;
    std::int64_t minutes = 0;
    if (t >= 60) {
        // The same as taking 60 away while 60 or more is left: both are exact here.
        const double rest = std::fmod(t, 60);
        minutes = static_cast<std::int64_t>((t - rest) / 60);
        t = rest;
    }
    const auto secs = static_cast<std::int64_t>(roundHalfToEven(t));
    return std::to_string(minutes) + (secs < 0 ? " :" : " : ") + std::to_string(secs);
}

} // namespace mubo
