#pragma once

// The real window started on three artists (ABBA, BAND with two songs,
// BEATLES), for tests that work it from the keyboard.

#include "platform/qt/list_box_view.h"
#include "tests/qt/qt_fixture.h"

namespace mubo::test {

inline void startWithArtists(QtRun& run)
{
    run.startOnSongList(songRecord("/m/ABBA - Gold - Waterloo.mp3", "ABBA", " Gold ", " Waterloo.mp3") +
                        songRecord("/m/Band - Live - Intro.mp3", "Band", " Live ", " Intro.mp3") +
                        songRecord("/m/Band - Live - Outro.mp3", "Band", " Live ", " Outro.mp3") +
                        songRecord("/m/Beatles - Red - Help.mp3", "Beatles", " Red ", " Help.mp3"));
}

// The list's view, given the keyboard focus as Tab gives it.
inline qt::ListBoxView* focusList(QtRun& run, const char* name)
{
    auto* view = run.widget<qt::ListBoxView>(name);
    run.focus(view);
    return view;
}

} // namespace mubo::test
