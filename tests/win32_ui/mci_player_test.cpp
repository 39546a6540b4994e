// The embedded player on MCI under Wine: it plays a playlist entry by entry,
// raising the new-stream notification with each song's length, passes over
// an entry it cannot play, and the media keys reach it through its strip.

#include "platform/win32/mci/mci_player.h"
#include "platform/win32/mci/player_strip.h"
#include "tests/win32_ui/accessible_probe.h"
#include "tests/win32_ui/win32_fixture.h"

#include <commctrl.h>

#include <cmath>

using namespace mubo;
using namespace mubo::test;

namespace {

// Two tones of one second each, made by the build.
std::string tone(int n) { return std::string(MUBO_TONES) + "\\tone" + std::to_string(n) + ".mp3"; }

// A player with its own host and folder, recording each new-stream notification. Members are
// destroyed in reverse order, so the player goes before the host it refers to, and the folder goes
// last, after the player is done with the files in it.
struct PlayerRun {
    TempDir folder;
    Win32Host host;
    MciPlayer player{host};
    std::vector<double> lengths; // duration() at each new-stream notification
    std::vector<std::string> paths;

    PlayerRun()
    {
        // Both vectors grow in the same notification, so lengths[i] belongs to paths[i]. The
        // callback keeps this object's address, so a PlayerRun must not be copied or moved.
        player.onNewStream([this] {
            lengths.push_back(player.duration());
            paths.push_back(player.currentPath());
        });
    }
    std::string playlist(const std::vector<std::string>& entries)
    {
        std::string text;
        for (const auto& e : entries) text += e + "\r\n";
        // The name is fixed, so a second call in the same test overwrites the first playlist.
        const std::string path = folder.path() + "\\list.m3u";
        writeBytes(path, text);
        return path;
    }
    // Songs decode in real time under Wine, slower on a loaded machine: a
    // generous cut-off, and a passing wait ends at once.
    bool waitFor(const std::function<bool()>& done, int timeoutMs = 30000)
    {
        const DWORD start = ::GetTickCount();
        while (!done()) {
            // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
            // gives 32 ms. The condition is tested before the time, so one that already holds
            // passes at once.
            if (::GetTickCount() - start > static_cast<DWORD>(timeoutMs)) return false;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
            // The wait above ends at a new message or after 10 ms, so conditions that no message
            // announces, such as the playing position, are still polled. This call then delivers
            // what has arrived, completion notices included.
            host.processEvents();
        }
        return true;
    }
};

// The player's strip in a shown window of its own, 300 pixels wide.
struct ShownStrip {
    // Must stay declared before the strip: members are initialised in this order, and the strip is
    // created as a child of this window.
    HWND parent = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
    HWND strip;

    explicit ShownStrip(MciPlayer& player) : strip(createPlayerStrip(player, parent))
    {
        ::MoveWindow(strip, 0, 0, 300, 80, TRUE);
        ::ShowWindow(strip, SW_SHOWNA);
        ::ShowWindow(parent, SW_SHOWNA);
    }
    // Destroying the parent destroys the strip with it. The strip works on the player, so declare
    // a ShownStrip after its PlayerRun, which makes it go first.
    ~ShownStrip() { ::DestroyWindow(parent); }
    // A copy would destroy the same window a second time.
    ShownStrip(const ShownStrip&) = delete;
    ShownStrip& operator=(const ShownStrip&) = delete;
};

} // namespace

TEST(MciPlayer, PlaysAPlaylistEntryByEntryWithEachSongsLength)
{
    PlayerRun run;
    run.player.open(run.playlist({tone(1), tone(2)}));
    // No messages are pumped between open() and this check, so the first notification has to come
    // from within open() itself.
    ASSERT_EQ(run.paths, std::vector<std::string>{tone(1)}) << run.player.problem();
    EXPECT_NEAR(run.lengths[0], 1.0, 0.15) << "the length is known at the notification";
    EXPECT_FALSE(run.player.idle());
    ASSERT_TRUE(run.waitFor([&] { return run.player.currentPosition() > 0.2; })) << "the position advances";
    ASSERT_TRUE(run.waitFor([&] { return run.paths.size() == 2; })) << "the next entry follows the first";
    EXPECT_EQ(run.paths[1], tone(2));
    EXPECT_NEAR(run.lengths[1], 1.0, 0.15);
    ASSERT_TRUE(run.waitFor([&] { return run.player.idle(); })) << "the playlist ends";
    EXPECT_EQ(run.paths.size(), 2u);
}

// Swallows every completion notice the thread would get, as a system that
// never sends one.
LRESULT CALLBACK withoutNotices(int code, WPARAM removal, LPARAM message)
{
    auto* msg = reinterpret_cast<MSG*>(message);
    // The hook sees each message as it is taken from the queue and may change it. WM_NULL is
    // ignored by whoever receives it, so the player is left to find the end of a song by other
    // means.
    if (code == HC_ACTION && msg->message == MM_MCINOTIFY) msg->message = WM_NULL;
    return ::CallNextHookEx(nullptr, code, removal, message);
}

TEST(MciPlayer, APlaylistPlaysOnAndEndsWhenNoCompletionNoticeComes)
{
    PlayerRun run;
    // Set before open(), so that no notice can slip past. It covers this thread only, which is why
    // no module handle is needed.
    HHOOK hook = ::SetWindowsHookExW(WH_GETMESSAGE, withoutNotices, nullptr, ::GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    run.player.open(run.playlist({tone(1), tone(2)}));
    // EXPECT and not ASSERT from here on, because a failed ASSERT would return at once and leave
    // the hook installed for the tests that follow.
    EXPECT_TRUE(run.waitFor([&] { return run.paths.size() == 2; })) << "the second song follows the first";
    EXPECT_TRUE(run.waitFor([&] { return run.player.idle(); })) << "the playlist ends";
    ::UnhookWindowsHookEx(hook);
    EXPECT_EQ(run.paths, (std::vector<std::string>{tone(1), tone(2)}));
}

TEST(MciPlayer, AnEntryThatCannotPlayIsPassedOver)
{
    PlayerRun run;
    run.player.open(run.playlist({run.folder.path() + "\\missing.mp3", tone(2)}));
    // A single path shows that the missing entry raised no notification of its own.
    EXPECT_EQ(run.paths, std::vector<std::string>{tone(2)});
    run.player.stop();
    EXPECT_TRUE(run.player.idle());
    // Opened directly, the missing file has no next entry to pass on to, so the player stays idle
    // and names the file, without its folder, as the problem.
    run.player.open(run.folder.path() + "\\missing.mp3");
    EXPECT_TRUE(run.player.idle());
    EXPECT_EQ(run.player.problem(), "Cannot play missing.mp3");
}

TEST(MciPlayer, TheMediaKeysWorkItThroughItsStrip)
{
    PlayerRun run;
    const ShownStrip face(run.player);
    HWND strip = face.strip;
    run.player.open(run.playlist({tone(1), tone(2)}));
    // WM_APPCOMMAND carries the command in the high word of lParam, and a handler answers TRUE for
    // one it has dealt with, which the EXPECT_TRUE checks rely on.
    const auto key = [&](int command) {
        return ::SendMessageW(strip, WM_APPCOMMAND, reinterpret_cast<WPARAM>(strip), MAKELPARAM(0, command));
    };
    EXPECT_TRUE(key(APPCOMMAND_MEDIA_NEXTTRACK));
    // Playlist positions count from 1, so the second entry is 2.
    EXPECT_EQ(run.player.playlistPosition(), 2);
    EXPECT_TRUE(key(APPCOMMAND_MEDIA_PREVIOUSTRACK));
    EXPECT_EQ(run.player.playlistPosition(), 1);
    EXPECT_TRUE(key(APPCOMMAND_MEDIA_PLAY_PAUSE));
    EXPECT_TRUE(run.player.paused());
    EXPECT_TRUE(key(APPCOMMAND_MEDIA_STOP));
    EXPECT_TRUE(run.player.idle());
}

namespace {

// The strip's child window of the class and name given.
HWND stripChild(HWND strip, const wchar_t* cls, const wchar_t* name)
{
    // Looks at direct children only and returns the first match, hidden windows included; a null
    // name matches any text. Class and text are compared exactly, with case, and texts longer than
    // 63 characters are cut before the comparison.
    for (HWND w = ::GetWindow(strip, GW_CHILD); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
        wchar_t found[64] = {}, text[64] = {};
        ::GetClassNameW(w, found, 64);
        ::GetWindowTextW(w, text, 64);
        if (std::wstring(found) == cls && (!name || std::wstring(text) == name)) return w;
    }
    return nullptr;
}

// The pixels a window shows now, without drawing it again.
std::vector<COLORREF> shownPixels(HWND w)
{
    ::UpdateWindow(w); // what is waiting to be drawn, and nothing more
    RECT r;
    ::GetClientRect(w, &r);
    HDC dc = ::GetDC(w);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x) pixels.push_back(::GetPixel(dc, x, y));
    ::ReleaseDC(w, dc);
    return pixels;
}

} // namespace

TEST(MciPlayer, AtThePlaylistsEndTheSeekHandleIsBackAtTheStart)
{
    PlayerRun run;
    const ShownStrip face(run.player);
    HWND strip = face.strip;
    run.player.setSwitch('B', true);
    HWND seekBar = stripChild(strip, TRACKBAR_CLASSW, L"Position");
    ASSERT_NE(seekBar, nullptr);
    // The left edge of the handle in the bar's own pixels, which shows where it is drawn, while
    // TBM_GETPOS further down gives the logical position.
    const auto thumbLeft = [&] {
        RECT thumb{};
        ::SendMessageW(seekBar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
        return thumb.left;
    };
    const LONG atStart = thumbLeft();
    run.player.open(run.playlist({tone(1)}));
    // Sends the clock message in every round, so the test does not depend on the strip's timer
    // interval. The song lasts about a second, and the handle has to be caught more than 100
    // pixels along before it ends.
    ASSERT_TRUE(run.waitFor([&] {
        ::SendMessageW(strip, WM_TIMER, 1, 0); // the strip's clock, at once
        return thumbLeft() > atStart + 100;
    })) << "the handle moves on as the song plays";
    ASSERT_TRUE(run.waitFor([&] { return run.player.idle(); })) << "the playlist ends";
    ::SendMessageW(strip, WM_TIMER, 1, 0); // the strip's clock, at once
    EXPECT_EQ(thumbLeft(), atStart);
    EXPECT_EQ(::SendMessageW(seekBar, TBM_GETPOS, 0, 0), 0);
    // Taken before the forced redraw below. If the two pictures differ, something old was still on
    // the screen, which the position checks above could not show.
    const std::vector<COLORREF> shown = shownPixels(seekBar);
    ::RedrawWindow(seekBar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_TRUE(shown == shownPixels(seekBar)) << "no handle is left drawn where the song ended";
}

TEST(MciPlayer, TheStatusLineTellsWhatPlaysWhileASongIsOpen)
{
    PlayerRun run;
    const ShownStrip face(run.player);
    HWND strip = face.strip;
    // Found by the text it has before anything is opened. The handle stays good as the text
    // changes, so the later checks need no new search.
    HWND status = stripChild(strip, L"Static", L"Stopped");
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(::IsWindowVisible(status)) << "switch C is off";
    run.player.open(run.playlist({tone(1), tone(2)}));
    EXPECT_TRUE(::IsWindowVisible(status));
    EXPECT_EQ(windowText(status), "Playing: tone1.mp3 (1 of 2)");
    run.player.stop();
    EXPECT_FALSE(::IsWindowVisible(status)) << "nothing is open";
}

TEST(MciPlayer, TheStatusLineIsALiveStatusAnnouncedAsItsTextChanges)
{
    // S_FALSE, for COM already started on this thread, also counts as success and needs its own
    // CoUninitialize; a failed start must not be balanced. The inner braces release the accessible
    // objects before COM is closed.
    const bool comStarted = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    {
        PlayerRun run;
        const ShownStrip face(run.player);
        HWND status = stripChild(face.strip, L"Static", L"Stopped");
        ASSERT_NE(status, nullptr);
        const AccessibleWindow line(status);
        ASSERT_TRUE(line.found());
        EXPECT_EQ(line.role(CHILDID_SELF), ROLE_SYSTEM_STATUSBAR);
        EXPECT_EQ(line.name(CHILDID_SELF), "Stopped");

        const EventWatch events;
        ASSERT_TRUE(events.started());
        run.player.open(run.playlist({tone(1), tone(2)}));
        EXPECT_EQ(line.name(CHILDID_SELF), "Playing: tone1.mp3 (1 of 2)") << "the text it shows";
        EXPECT_TRUE(run.waitFor([&] { return EventWatch::seen({EVENT_OBJECT_LIVEREGIONCHANGED, status, OBJID_CLIENT, CHILDID_SELF}); }));
        // Checked without a wait of its own, so the name change must have been seen by the time
        // the live region event has arrived.
        EXPECT_TRUE(EventWatch::seen({EVENT_OBJECT_NAMECHANGE, status, OBJID_CLIENT, CHILDID_SELF}));
        run.player.stop();
    }
    if (comStarted) ::CoUninitialize();
}

TEST(MciPlayer, AClickOnTheSeekBarTakesTheSongThere)
{
    PlayerRun run;
    const ShownStrip face(run.player);
    HWND strip = face.strip;
    run.player.setSwitch('B', true);
    run.player.setActivation(true);
    run.player.open(run.playlist({tone(1)}));
    // Paused so that the position moves only through the click and not by playing on.
    run.player.togglePause();
    ASSERT_TRUE(run.player.paused());
    HWND seekBar = stripChild(strip, TRACKBAR_CLASSW, L"Position");
    RECT channel;
    ::SendMessageW(seekBar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&channel));
    // Three quarters along the channel: from 10 to 210 that is x = 160. In a song of one second
    // this aims at 0.75 s, well clear of the 0.3 s limit checked while the button is still down.
    const int x = channel.left + (channel.right - channel.left) * 3 / 4, y = (channel.top + channel.bottom) / 2;
    ::SendMessageW(seekBar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    EXPECT_LT(run.player.currentPosition(), 0.3) << "the song waits for the button to be let go";
    ::SendMessageW(seekBar, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    EXPECT_NEAR(run.player.currentPosition(), 0.75 * run.player.duration(), 0.15);
    EXPECT_TRUE(run.player.paused()) << "a paused song stays paused at its new place";
}

TEST(PlayerClock, MinutesAndSecondsOfAPlayingTime)
{
    // A negative time shows as zero and fractions are cut, not rounded: 7.9 gives 0:07. 187 is 3 *
    // 60 + 7, and 3723 is 3600 + 2 * 60 + 3, where the hour appears and the minutes take two
    // digits.
    const std::pair<double, const char*> cases[] = {{-1, "0:00"}, {0, "0:00"}, {7.9, "0:07"}, {187, "3:07"}, {3723, "1:02:03"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(clockText(seconds), text) << seconds;
}
