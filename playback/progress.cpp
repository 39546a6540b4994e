/*
 * Shows song length and elapsed time in the caption: a new stream stores the length text and sets
 * the timer interval, and each tick rebuilds the caption from that text.
 */
#include "shell/form1.h"

#include "playback/time_text.h"

namespace mubo {

namespace {
constexpr int kTickMs = 900;
const std::string kLengthText = "Total length of current song ";
} // namespace

const std::string Form1::kProgressBanner = "Mubo! by the Mubo developers.  ";

void Form1::playerNewStream()
{
    songLengthText = minutesAndSeconds(os.player.duration());
    setCaption(kProgressBanner + kLengthText + songLengthText);
    Timer1.setInterval(kTickMs);
}

void Form1::timer1Timer()
{
    setCaption(kProgressBanner + kLengthText + songLengthText + " minutes. Elapsed Time : " +
               minutesAndSeconds(os.player.currentPosition()));
}

} // namespace mubo
