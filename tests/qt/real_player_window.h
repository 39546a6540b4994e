#pragma once

// The program in the real window on the real libmpv player and its widget.

#include "shell/program.h"
#include "tests/player/player_fixture.h"
#include "tests/qt/qt_fixture.h"

#include <QWidget>

namespace mubo::test {

struct RealPlayerWindow : RealPlayerPlatform {
    explicit RealPlayerWindow(MpvPlayer::Audio audio = MpvPlayer::Audio::NullUntimed) : RealPlayerPlatform(audio)
    {
        front.attach(program.form, WindowLook::Main);
        front.attach(program.splash, WindowLook::Splash);
    }

    Program program{platform};
    Form1& form = program.form;
    QtFront front{host, [this](QWidget* parent) { return player.createPlayerWidget(parent); }};

    QWidget* window() const { return front.topLevel(program.form); }
    // Lets queued work and the coalesced redraw run.
    void settle()
    {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        front.syncNow();
    }
    // Starts the program; the splash window, when shown, hands over to the main window by itself.
    void start()
    {
        program.start();
        ASSERT_TRUE(QTest::qWaitFor([this] { return window() && window()->isVisible(); }, 3000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        settle();
    }
    template <class W = QWidget> W* widget(const char* name) const
    {
        W* w = window()->findChild<W*>(name);
        EXPECT_NE(w, nullptr) << "no widget " << name;
        return w;
    }
};

} // namespace mubo::test
