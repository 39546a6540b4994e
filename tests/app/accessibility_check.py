"""What a screen reader finds in Mubo's window, over AT-SPI.

Run by accessibility_session_test.sh with the program started on a private
session bus and accessibility bus. The keys are typed as a user types them
(xdotool); the checks read only what AT-SPI reports.
"""
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

ROW_ROLES = {Atspi.Role.LIST_ITEM, Atspi.Role.TABLE_CELL}
OPTION_BUTTONS = ["Artists", "Scratch", "Final list", "Do not scan for Mp3s during startup",
                  "Scan the Following drives during Startup"]
# Long enough for a loaded machine; a wait ends as soon as what it waits for holds.
PATIENCE = 30.0
failures = []
events = []
# The controls that gained the focus, in the order the bus told it.
focus_gains = []


def fail(message):
    failures.append(message)
    print("FAILED: " + message)


def pump(seconds):
    """Lets the events of the bus arrive for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(condition, seconds=PATIENCE):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if condition():
            return True
        pump(0.05)
    return condition()


def has(node, state):
    return node.get_state_set().contains(state)


def walk(node):
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def find_app():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == "mubo":
            return app
    return None


def named(app, role, name):
    for node in walk(app):
        if node.get_role() == role and node.get_name() == name:
            return node
    return None


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def tab_from(control):
    """Types Tab and waits, as a screen reader does, for the bus to tell which
    control gained the focus; returns it, or None when none did in time."""
    told = len(focus_gains)
    key("Tab")
    if not wait_for(lambda: any(gained != control for gained in focus_gains[told:])):
        return None
    return next(gained for gained in focus_gains[told:] if gained != control)


def record(event):
    source = event.source
    events.append((event.type, source.get_name() if source else "", source.get_role() if source else None,
                   event.detail1))
    if event.type.startswith("object:state-changed:focused") and event.detail1 == 1 and source is not None \
            and source.get_role() not in ROW_ROLES:
        focus_gains.append(source)


def main():
    app = None
    if not wait_for(lambda: find_app() is not None, 60):
        print("FAILED: the program never appeared on the accessibility bus")
        return 1
    app = find_app()
    if not wait_for(lambda: named(app, Atspi.Role.LIST, "Artists list") is not None
                    and named(app, Atspi.Role.LIST, "Artists list").get_child_count() == 2):
        print("FAILED: no artists list with two artists")
        return 1
    artists = named(app, Atspi.Role.LIST, "Artists list")
    songs = named(app, Atspi.Role.LIST, "Scratch playlist")

    listener = Atspi.EventListener.new(record)
    for kind in ("object:state-changed:checked", "object:state-changed:focused", "object:state-changed:selected"):
        listener.register(kind)

    # The keyboard alone: Tab to the artists, Space ticks the first (no entry had the focus).
    focused = None
    for _ in range(12):
        if has(artists, Atspi.StateType.FOCUSED):
            break
        focused = tab_from(focused)
        if focused is None:
            break
    if not wait_for(lambda: has(artists, Atspi.StateType.FOCUSED)):
        fail("Tab never reached the artists list")
    key("space")
    abba = artists.get_child_at_index(0)
    if not wait_for(lambda: has(abba, Atspi.StateType.CHECKED)):
        fail("the artist ticked with Space is not reported checked")
    if has(artists.get_child_at_index(1), Atspi.StateType.CHECKED):
        fail("an artist left unticked is reported checked")

    # On to the scratch list: Down focuses the song, z selects it.
    tab_from(artists)
    if not wait_for(lambda: has(songs, Atspi.StateType.FOCUSED)):
        fail("Tab from the artists did not reach the scratch playlist")
    key("Down", "z")
    if not wait_for(lambda: songs.get_child_count() == 1):
        fail("the ticked artist's song is not in the scratch playlist")
    else:
        song = songs.get_child_at_index(0)
        if not wait_for(lambda: has(song, Atspi.StateType.SELECTED)):
            fail("the song selected with z is not reported selected")
        if not wait_for(lambda: has(song, Atspi.StateType.FOCUSED)):
            fail("the focused song is not reported focused")
        if not has(song, Atspi.StateType.MULTISELECTABLE):
            fail("a song is not reported as one of several that may be selected")

    if not wait_for(lambda: any(t.startswith("object:state-changed:checked") and name == "ABBA" and d == 1
                                for t, name, _, d in events)):
        fail("no checked event came for the ticked artist: %r" % events)
    if not wait_for(lambda: any(t.startswith("object:state-changed:focused") and role in ROW_ROLES
                                and name.strip() == "Waterloo" for t, name, role, _ in events)):
        fail("no focus event came for the song: %r" % events)

    # Every control that can take the focus has a name; the option buttons are radio buttons.
    for node in walk(app):
        if node.get_role() in ROW_ROLES or node.get_role() == Atspi.Role.MENU_ITEM:
            continue
        if has(node, Atspi.StateType.FOCUSABLE) and not node.get_name():
            fail("a focusable %s has no name" % node.get_role_name())
    for caption in OPTION_BUTTONS:
        if named(app, Atspi.Role.RADIO_BUTTON, caption) is None:
            fail("the option button %r is no radio button" % caption)

    listener.deregister("object:state-changed:checked")
    if failures:
        return 1
    print("checked, selected and focused entries, names and radio buttons all reported")
    return 0


if __name__ == "__main__":
    sys.exit(main())
