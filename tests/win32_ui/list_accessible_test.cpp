// The rows of the owner-drawn lists as the system's accessibility layer reads
// them: each row a child with its text, tick, selection and focus, and an
// event for each change, after the same user actions the headless tests use.

#include "tests/win32_ui/accessible_probe.h"
#include "tests/win32_ui/win32_fixture.h"

#include <algorithm>

using namespace mubo;
using namespace mubo::test;

namespace {

int rowCentreY(HWND list, int row) { return centreOf(rowRect(list, row)).y; }

} // namespace

TEST(Win32ListRows, ATickAndASelectionShowInTheRowsAndAreAnnounced)
{
    Win32Run run;
    startWithArtists(run);
    HWND artistsWindow = run.control("List2"), songsWindow = run.control("List1");
    const AccessibleWindow artists(artistsWindow);
    ASSERT_TRUE(artists.found());
    EXPECT_EQ(artists.name(CHILDID_SELF), "Artists list");
    EXPECT_EQ(artists.role(CHILDID_SELF), ROLE_SYSTEM_LIST);
    ASSERT_EQ(artists.rows(), run.form.List2.count());
    ASSERT_GE(artists.rows(), 2);
    for (LONG id = 1; id <= artists.rows(); ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(artists.name(id), run.form.List2.text(id - 1)) << "child ids count the rows from 1";
        EXPECT_EQ(artists.role(id), ROLE_SYSTEM_LISTITEM);
        // Three bits are masked and two expected, so this also proves that no row starts out
        // ticked.
        EXPECT_EQ(artists.state(id) & (kCheckable | STATE_SYSTEM_CHECKED | STATE_SYSTEM_SELECTABLE),
                  kCheckable | STATE_SYSTEM_SELECTABLE);
    }
    EXPECT_EQ(artists.role(artists.rows() + 1), -1) << "no child past the last row";

    // Watching starts after the window is filled, so the events of the setup are not mixed with
    // those of the clicks.
    const EventWatch events;
    ASSERT_TRUE(events.started());
    clickAt(run, artistsWindow, 5, rowCentreY(artistsWindow, 0)); // on the first artist's box
    ASSERT_TRUE(run.form.List2.ticked(0));
    EXPECT_TRUE(artists.state(1) & STATE_SYSTEM_CHECKED);
    EXPECT_FALSE(artists.state(2) & STATE_SYSTEM_CHECKED);
    EXPECT_TRUE(events.waitFor(run, {EVENT_OBJECT_STATECHANGE, artistsWindow, OBJID_CLIENT, 1}));

    const AccessibleWindow songs(songsWindow);
    ASSERT_TRUE(songs.found());
    ASSERT_GT(songs.rows(), 1) << "the ticked artist's songs";
    EXPECT_EQ(songs.selection(), -1) << "nothing selected yet";
    // 40 pixels in, on the row's text, where the click on the artist above was 5 pixels in, on the
    // box. Row 1 of the model is child 2 for the accessibility layer.
    clickAt(run, songsWindow, 40, rowCentreY(songsWindow, 1));
    ASSERT_TRUE(run.form.List1.selected(1));
    EXPECT_TRUE(songs.state(2) & STATE_SYSTEM_SELECTED);
    EXPECT_FALSE(songs.state(1) & STATE_SYSTEM_SELECTED);
    EXPECT_FALSE(songs.state(2) & kCheckable) << "a list without boxes";
    EXPECT_EQ(songs.selection(), 2);
    EXPECT_TRUE(events.waitFor(run, {EVENT_OBJECT_STATECHANGE, songsWindow, OBJID_CLIENT, 2}));
    // In a MultiSimple list a click adds a row to the selection; in the other styles it is
    // announced as the new selection.
    const DWORD selectionEvent =
        run.form.List1.style() == ListStyle::MultiSimple ? EVENT_OBJECT_SELECTIONADD : EVENT_OBJECT_SELECTION;
    EXPECT_TRUE(events.waitFor(run, {selectionEvent, songsWindow, OBJID_CLIENT, 2}));
}

TEST(Win32ListRows, RowsOutOfViewAreOffScreenAndAManyRowSelectionIsOneEvent)
{
    Win32Run run;
    startWithArtists(run);
    ListBox& songs = run.form.List1;
    // Enough rows that the last cannot be in view together with the first.
    for (int i = 0; i < 300; ++i) songs.addItem(" Song " + std::to_string(i));
    run.settle();
    HWND window = run.control("List1");
    const AccessibleWindow rows(window);
    ASSERT_EQ(rows.rows(), songs.count());
    constexpr LONG hidden = STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    EXPECT_EQ(rows.state(1) & hidden, 0);
    // Both bits must be set here, and neither for the first row above, so a row that reports just
    // one of them fails.
    EXPECT_EQ(rows.state(songs.count()) & hidden, hidden);

    const EventWatch events;
    // All rows are selected before the queue is settled, so the changes reach the window as one
    // batch. Settling inside the loop would test single selections instead.
    for (int i = 0; i < songs.count(); ++i) songs.setSelected(i, true);
    run.settle();
    EXPECT_TRUE(events.waitFor(run, {EVENT_OBJECT_SELECTIONWITHIN, window, OBJID_CLIENT, CHILDID_SELF}));
    // Counted only after the wait above has let the events come in; earlier the count could be 0
    // for want of delivery. Row events have child ids from 1, so child > 0 leaves out the event of
    // the list itself, whose id is 0.
    EXPECT_EQ(std::count_if(seenEvents.begin(), seenEvents.end(), [&](const WinEvent& e) { return e.window == window && e.child > 0; }), 0)
        << "no event row by row";
}

// Needs the keyboard focus: runs alone with the other focus tests.
TEST(Win32Focus, TheFocusedRowIsReportedAndAnnouncedAsTheArrowsMoveIt)
{
    Win32Run run;
    startWithArtists(run);
    HWND window = run.control("List2");
    const AccessibleWindow artists(window);
    const EventWatch events;
    run.form.setFocus(run.form.List2);
    run.settle();
    ASSERT_EQ(::GetFocus(), window);
    // The model has no current entry yet, but the focus is reported on child 1.
    EXPECT_EQ(artists.focus(), 1) << "with no focused entry, the first, where Space acts";
    // The first Down goes from no entry to row 0 and the second to row 1, which is child 2 in the
    // checks below.
    keyAt(run, window, VK_DOWN); // onto the first entry
    keyAt(run, window, VK_DOWN);
    ASSERT_EQ(run.form.List2.listIndex(), 1);
    EXPECT_EQ(artists.focus(), 2);
    EXPECT_TRUE(artists.state(2) & STATE_SYSTEM_FOCUSED);
    EXPECT_FALSE(artists.state(1) & STATE_SYSTEM_FOCUSED);
    EXPECT_TRUE(events.waitFor(run, {EVENT_OBJECT_FOCUS, window, OBJID_CLIENT, 2}));
}
