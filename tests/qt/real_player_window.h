#pragma once

// The program in the real window on the real libmpv player and its widget.

#include "shell/program.h"
#include "tests/player/player_fixture.h"
#include "tests/qt/qt_fixture.h"
#include "tests/support/patience.h"

#include <QWidget>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace mubo::test {

struct RealPlayerWindow : RealPlayerPlatform {
    explicit RealPlayerWindow(MpvPlayer::Audio audio = MpvPlayer::Audio::NullUntimed) : RealPlayerPlatform(audio)
    {
        front.attach(program.form, WindowLook::Main);
        front.attach(program.splash, WindowLook::Splash);
        QObject::connect(window(), &QWidget::windowTitleChanged, window(),
                         [this](const QString& title) { titles.push_back(title.toStdString()); });
    }

    Program program{platform};
    Form1& form = program.form;
    QtFront front{host, [this](QWidget* parent) { return player.createPlayerWidget(parent); }};
    std::vector<std::string> titles; // as shown, oldest first

    QWidget* window() const { return front.topLevel(program.form); }
    std::string title() const { return window()->windowTitle().toStdString(); }
    // Waits until the window has shown a title that wanted accepts, also one
    // that a later title has replaced since: a loaded machine may look late.
    bool titleShown(const std::function<bool(const std::string&)>& wanted)
    {
        return QTest::qWaitFor([&] { return std::any_of(titles.begin(), titles.end(), wanted); }, kPatienceMs);
    }
    // Every title the window has shown, oldest first, one a line.
    std::string titlesShown() const
    {
        std::string out;
        for (const std::string& t : titles) out += "\n" + t;
        return out;
    }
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
        ASSERT_TRUE(QTest::qWaitFor([this] { return window() && window()->isVisible(); }, kPatienceMs));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window(), kPatienceMs));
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
