// A whole start-up on a temporary application folder whose "mubo.ini" and
// "mubo.kel" are the fuzzer's bytes, then the commands that read them:
// ticking and unticking artists, the middle button on the scratch playlist,
// the preferences panel opened and cancelled.

#include "fuzz/fuzz_input.h"
#include "tests/support/scenario.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Enough artists to reach every path of the tick handler, few enough to stay fast.
constexpr int kArtistsTicked = 20;

void tickSome(mubo::test::Scenario& s)
{
    for (int i = 0; i < s.form.List2.count() && i < kArtistsTicked; ++i) s.user.tick(s.form.List2, i);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mubo;
    const auto [settings, songList] = fuzz::splitDataFiles({reinterpret_cast<const char*>(data), size});
    test::Scenario s;
    test::TestDrive& d = s.drive();
    d.file("Music/Band - Live - Intro.mp3").file("Music/Other - Outro.mp3");
    s.writeFile("mubo.ini", std::string(settings));
    s.writeFile("mubo.kel", std::string(songList));

    s.start();
    if (!s.form.loaded()) return 0;
    tickSome(s);
    if (s.form.List1.count() > 0) s.user.click(s.form.List1, 0);
    s.user.press(s.form.List1, MouseButton::Middle);
    tickSome(s);
    if (s.form.List2.count() > 5000) std::abort();
    s.user.click(s.form.Preferences);
    s.user.click(s.form.cancel);
    return 0;
}
