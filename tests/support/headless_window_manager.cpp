/*
 * Keeps each window's last answered state and normal inner size, and answers requests at once by
 * calling the window back. A window goes through manage first, since the lookups elsewhere would
 * start an unknown one with a normal size of 0 by 0.
 */
#include "tests/support/headless_window_manager.h"

namespace mubo {

void HeadlessWindowManager::manage(Window& w)
{
    windows_[&w] = Managed{w.state(), WindowState::Normal, w.innerWidth(), w.innerHeight()};
    w.setWindowManager(this);
}

void HeadlessWindowManager::restore(Window& w)
{
    Managed& m = windows_[&w];
    if (m.state != WindowState::Minimized) return;
    w.answerState(m.beforeMinimized);
    answerState(w, m, m.beforeMinimized);
}

void HeadlessWindowManager::changeState(Window& w) { answerState(w, windows_[&w], w.state()); }

void HeadlessWindowManager::answerState(Window& w, Managed& m, WindowState s)
{
    const WindowState before = m.state;
    m.state = s;
    switch (s) {
    case WindowState::Maximized:
        // The screen gives the outer size, so the frame comes off: 28800 wide with a frame of 120
        // leaves 28680.
        w.answerInnerSize(host_.screenWidth() - w.frameWidth(), host_.screenHeight() - w.frameHeight());
        break;
    case WindowState::Normal: w.answerInnerSize(m.normalWidth, m.normalHeight); break;
    case WindowState::Minimized:
        // Minimising twice must not overwrite the state to return to: Maximized, Minimized,
        // Minimized still restores to Maximized.
        if (before != WindowState::Minimized) m.beforeMinimized = before;
        break;
    }
}

void HeadlessWindowManager::resizeOuter(Window& w, double width, double height)
{
    resizeInner(w, width - w.frameWidth(), height - w.frameHeight());
}

void HeadlessWindowManager::resizeInner(Window& w, double width, double height)
{
    Managed& m = windows_[&w];
    if (m.state != WindowState::Normal) return;
    m.normalWidth = width;
    m.normalHeight = height;
    w.answerInnerSize(width, height);
}

} // namespace mubo
