#include "platform/qt/qt_front.h"

#include "platform/qt/accessible_faces.h"
#include "platform/qt/bindings.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace mubo {

namespace qt {

// The top-level widget of a model window, its inner area, menu bar and the
// bindings of its controls. It is the model window's window manager: each
// change of state or size is made on the real window at once and waited for
// until the window system has answered, so that the program's next step sees
// the new size, as a toolkit's window property does.
class WindowBinding : public QObject, public WindowManager {
public:
    WindowBinding(QtFront& front, Window& window, WindowLook look, QtHost& host, PlayerWidgetFactory playerWidget);
    ~WindowBinding() override;

    Window& model() const { return model_; }
    QWidget* top() const { return top_; }
    const std::vector<std::unique_ptr<ControlBinding>>& controls() const { return controls_; }
    bool pending = false;

    void build();
    void sync();
    // Gives the keyboard focus to the control the model says has it; where
    // that control cannot have it, the model learns where Qt put it.
    void applyFocus();

    void showWindow(Window&) override;
    void changeState(Window&) override;
    void resizeOuter(Window&, double width, double height) override;
    void resizeInner(Window&, double width, double height) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void addMenuItems(QMenu& menu, MenuItem& parent);
    ControlBinding& keep(std::unique_ptr<ControlBinding> binding);
    void stack();
    void setTabOrder();
    void showInModelState();
    void awaitAnswer(const std::function<void()>& change, bool resizeExpected);
    void answerInnerSize();
    void answerState();
    QSize chrome() const; // the top-level widget's size beyond the inner area
    void centreOnScreen();
    void close(QCloseEvent* event);

    QtFront& front_;
    Window& model_;
    WindowLook look_;
    QtHost& host_;
    BindingContext context_;
    QWidget* top_ = nullptr;
    QWidget* area_ = nullptr;
    QMainWindow* main_ = nullptr;
    std::vector<std::unique_ptr<ControlBinding>> controls_;
    std::unordered_map<const Control*, ControlBinding*> byControl_;
    // The inner size the program last asked for: while the window has it to
    // the pixel, the model keeps it as asked instead of the rounded pixels.
    double askedWidth_ = 0, askedHeight_ = 0;
    bool awaiting_ = false;
    int resizesSeen_ = 0;
    QElapsedTimer sinceChange_;
    bool closeWaiting_ = false;
};

namespace {

// How long the window system may take to answer, and how long its answer
// must have stood still before it counts as given.
constexpr int kAnswerTimeoutMs = 2000;
constexpr int kAnswerQuietMs = 50;

WindowState stateOf(const QWidget* top)
{
    const Qt::WindowStates s = top->windowState();
    if (s & Qt::WindowMinimized) return WindowState::Minimized;
    if (s & (Qt::WindowMaximized | Qt::WindowFullScreen)) return WindowState::Maximized;
    return WindowState::Normal;
}

QSize innerPixels(const Window& w) { return QSize(toPixels(w.innerWidth()), toPixels(w.innerHeight())); }

} // namespace

WindowBinding::WindowBinding(QtFront& front, Window& window, WindowLook look, QtHost& host,
                             PlayerWidgetFactory playerWidget)
    : front_(front), model_(window), look_(look), host_(host),
      context_{host, window, std::move(playerWidget), [&front] { front.scheduleSync(); },
               [&front](ControlBinding* b, Change c) { front.noteChange(b, c); }}
{
    const QString name = QString::fromStdString(window.name());
    if (look == WindowLook::Main) {
        main_ = new QMainWindow;
        area_ = new QWidget(main_);
        main_->setCentralWidget(area_);
        top_ = main_;
    } else {
        top_ = area_ = new QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
        area_->resize(innerPixels(window));
    }
    top_->setObjectName(name);
    area_->setObjectName(name + "Area");
    top_->setWindowIcon(windowIcon());
    area_->setAutoFillBackground(true);
    area_->setMouseTracking(true); // moving over the bare window is an event of the window
    top_->installEventFilter(this);
    if (area_ != top_) area_->installEventFilter(this);
    askedWidth_ = window.innerWidth();
    askedHeight_ = window.innerHeight();
    connect(&host_, &QtHost::idle, this, [this] {
        if (!closeWaiting_) return;
        closeWaiting_ = false;
        model_.userClose();
    }, Qt::QueuedConnection);
}

WindowBinding::~WindowBinding()
{
    model_.setObserver({});
    model_.setWindowManager(nullptr);
    for (Control* c : model_.controls()) c->setObserver({});
    controls_.clear(); // before the widgets they point at
    delete top_;
}

void WindowBinding::build()
{
    buildControls();
    if (main_) {
        buildMenus();
        // With the menus in it, the bar has the height it keeps.
        main_->resize(innerPixels(model_) + chrome());
    }
    stack();
    setTabOrder();
    model_.setObserver([this] { front_.noteWindowChange(this); });
    for (auto& b : controls_) {
        ControlBinding* binding = b.get();
        binding->mark(Change::Look);
        binding->mark(Change::Entries);
        binding->mark(Change::Selection);
        binding->sync();
        binding->control().setObserver([this, binding](Change c) { front_.noteChange(binding, c); });
    }
    sync();
    model_.setWindowManager(this);
    if (model_.shown()) showWindow(model_);
}

ControlBinding& WindowBinding::keep(std::unique_ptr<ControlBinding> binding)
{
    ControlBinding& b = *binding;
    byControl_[&b.control()] = &b;
    if (b.widget()) front_.byWidget_[b.widget()] = {&b, &model_};
    controls_.push_back(std::move(binding));
    return b;
}

void WindowBinding::buildControls()
{
    // Frames first, so that the controls inside them have their parent.
    for (Control* c : model_.controls())
        if (c->kind() == Kind::Frame) keep(makeBinding(*c, area_, context_));
    for (Control* c : model_.controls()) {
        if (c->kind() == Kind::Frame || c->kind() == Kind::Menu) continue;
        const auto container = c->container() ? byControl_.find(c->container()) : byControl_.end();
        QWidget* parent = container != byControl_.end() && container->second->widget() ? container->second->widget()
                                                                                       : area_;
        if (auto binding = makeBinding(*c, parent, context_)) keep(std::move(binding));
    }
}

void WindowBinding::buildMenus()
{
    QMenuBar* bar = main_->menuBar();
    bar->setObjectName("menuBar");
    for (MenuItem* top : model_.menuBar()) {
        QMenu* menu = bar->addMenu(toQString(top->caption()));
        menu->setObjectName(QString::fromStdString(top->name()));
        keep(makeMenuBinding(*top, menu->menuAction()));
        addMenuItems(*menu, *top);
    }
    // With every menu hidden the bar stays, empty, so the window's inner
    // area does not change size when the menus come and go.
    bar->setMinimumHeight(bar->sizeHint().height());
}

void WindowBinding::addMenuItems(QMenu& menu, MenuItem& parent)
{
    for (MenuItem* item : parent.items()) {
        QAction* action = nullptr;
        if (!item->items().empty()) {
            QMenu* sub = menu.addMenu(toQString(item->caption()));
            sub->setObjectName(QString::fromStdString(item->name()));
            addMenuItems(*sub, *item);
            action = sub->menuAction();
        } else if (item->caption() == "-") {
            action = menu.addSeparator();
        } else {
            action = menu.addAction(toQString(item->caption()));
            if (!item->shortcut().empty()) {
                action->setShortcut(QKeySequence(QString::fromStdString(item->shortcut())));
                action->setShortcutContext(Qt::WindowShortcut);
            }
        }
        action->setObjectName(QString::fromStdString(item->name()));
        keep(makeMenuBinding(*item, action));
    }
}

void WindowBinding::stack()
{
    // Focus frames lie below their lists, the player above the other
    // controls (in the compact view it is all there is), and the panels
    // above everything: a panel the user opened is never covered by the
    // player that a play command left showing.
    for (auto& b : controls_)
        if (b->control().kind() == Kind::Shape) b->widget()->lower();
    for (auto& b : controls_)
        if (b->control().kind() == Kind::PlayerHost) b->widget()->raise();
    for (auto& b : controls_)
        if (b->control().kind() == Kind::Frame) b->widget()->raise();
}

void WindowBinding::setTabOrder()
{
    std::vector<ControlBinding*> stops;
    for (auto& b : controls_)
        if (b->widget() && b->control().tabIndex() >= 0 && b->widget()->focusPolicy() != Qt::NoFocus)
            stops.push_back(b.get());
    std::stable_sort(stops.begin(), stops.end(), [](const ControlBinding* a, const ControlBinding* b) {
        return a->control().tabIndex() < b->control().tabIndex();
    });
    for (std::size_t i = 1; i < stops.size(); ++i) QWidget::setTabOrder(stops[i - 1]->widget(), stops[i]->widget());
}

void WindowBinding::sync()
{
    pending = false;
    top_->setWindowTitle(toQString(model_.caption()));
    QPalette p = area_->palette();
    p.setColor(QPalette::Window, toQColor(model_.backColour()));
    area_->setPalette(p);
}

void WindowBinding::applyFocus()
{
    const auto it = byControl_.find(model_.focused());
    QWidget* wanted = it == byControl_.end() ? nullptr : it->second->widget();
    if (wanted && wanted->isVisibleTo(top_) && wanted->isEnabled() && wanted->focusPolicy() != Qt::NoFocus) {
        QWidget* now = top_->focusWidget();
        if (now != wanted && !wanted->isAncestorOf(now)) wanted->setFocus(Qt::OtherFocusReason);
        return;
    }
    QWidget* now = QApplication::focusWidget();
    if (now && now->window() == top_) front_.focusChanged(now);
}

void WindowBinding::showWindow(Window&)
{
    if (!model_.loaded() || !model_.shown()) {
        top_->hide();
        return;
    }
    if (top_->isVisible()) return;
    if (look_ == WindowLook::Splash) {
        centreOnScreen();
        top_->show();
        return;
    }
    awaitAnswer([this] { showInModelState(); }, model_.state() == WindowState::Maximized);
}

void WindowBinding::changeState(Window&)
{
    if (look_ != WindowLook::Main || !top_->isVisible()) return; // shown later, in the model's state
    if (stateOf(top_) == model_.state()) return;
    const bool maximizedNow = top_->windowState() & Qt::WindowMaximized;
    const bool resizes = model_.state() == WindowState::Maximized ? !maximizedNow
                                                                   : model_.state() == WindowState::Normal && maximizedNow;
    awaitAnswer([this] { showInModelState(); }, resizes);
}

void WindowBinding::showInModelState()
{
    switch (model_.state()) {
    case WindowState::Maximized: top_->showMaximized(); break;
    case WindowState::Minimized: top_->showMinimized(); break;
    case WindowState::Normal: top_->showNormal(); break;
    }
}

void WindowBinding::resizeOuter(Window& w, double width, double height)
{
    const QSize frame = top_->frameGeometry().size() - top_->size() + chrome();
    resizeInner(w, width - frame.width() * kTwipsPerPixel, height - frame.height() * kTwipsPerPixel);
}

void WindowBinding::resizeInner(Window&, double width, double height)
{
    // As with a toolkit, a maximised or minimised window takes no size.
    if (model_.state() != WindowState::Normal) return;
    askedWidth_ = width;
    askedHeight_ = height;
    const QSize target = QSize(std::max(1, toPixels(width)), std::max(1, toPixels(height))) + chrome();
    if (!top_->isVisible()) { // shown later at this size
        top_->resize(target);
        model_.answerInnerSize(width, height);
        return;
    }
    if (top_->size() == target) {
        answerInnerSize();
        return;
    }
    awaitAnswer([this, target] { top_->resize(target); }, true);
}

void WindowBinding::awaitAnswer(const std::function<void()>& change, bool resizeExpected)
{
    awaiting_ = true;
    resizesSeen_ = 0;
    sinceChange_.start();
    change();
    host_.waitUntil(
        [&] {
            const QWindow* handle = top_->windowHandle();
            const bool drawn = (top_->windowState() & Qt::WindowMinimized) || (handle && handle->isExposed());
            return drawn && (!resizeExpected || resizesSeen_ > 0) && sinceChange_.elapsed() >= kAnswerQuietMs;
        },
        kAnswerTimeoutMs);
    awaiting_ = false;
    answerState();
    answerInnerSize();
}

void WindowBinding::answerInnerSize()
{
    // Before the window's load has shown it, its size is still the design's.
    if (!model_.loaded() || !model_.shown() || !top_->isVisible()) return;
    const QSize frame = top_->frameGeometry().size() - area_->size();
    model_.setFrameSize(frame.width() * kTwipsPerPixel, frame.height() * kTwipsPerPixel);
    const double width = area_->width() == toPixels(askedWidth_) ? askedWidth_ : area_->width() * kTwipsPerPixel;
    const double height = area_->height() == toPixels(askedHeight_) ? askedHeight_ : area_->height() * kTwipsPerPixel;
    model_.answerInnerSize(width, height);
    front_.syncNow(); // the controls follow the new size at once
}

void WindowBinding::answerState()
{
    if (look_ == WindowLook::Main && top_->isVisible()) model_.answerState(stateOf(top_));
}

QSize WindowBinding::chrome() const
{
    if (!main_) return QSize(0, 0);
    if (top_->isVisible()) return top_->size() - area_->size();
    return QSize(0, main_->menuBar()->sizeHint().height());
}

void WindowBinding::centreOnScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect r(QPoint(0, 0), top_->size());
    r.moveCenter(screen->availableGeometry().center());
    top_->move(r.topLeft());
}

void WindowBinding::close(QCloseEvent* event)
{
    // The model unloads the window; the next sync hides it.
    event->ignore();
    if (host_.busy()) {
        closeWaiting_ = true;
        return;
    }
    model_.userClose();
}

bool WindowBinding::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == top_) {
        if (event->type() == QEvent::Close) {
            close(static_cast<QCloseEvent*>(event));
            return true;
        }
        // A change the program did not make: the user's or the window manager's.
        if (event->type() == QEvent::WindowStateChange && !awaiting_) answerState();
    }
    if (watched == area_) {
        if (event->type() == QEvent::Resize) {
            if (!awaiting_) answerInnerSize();
            ++resizesSeen_;
            sinceChange_.restart();
        } else if (event->type() == QEvent::MouseMove) model_.userMouseMove();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qt

QtFront::QtFront(QtHost& host, PlayerWidgetFactory playerWidget) : host_(host), playerWidget_(std::move(playerWidget))
{
    qt::installAccessibleFaces();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
}

QtFront::~QtFront()
{
    byWidget_.clear();
    windows_.clear();
}

QWidget* QtFront::attach(Window& window, WindowLook look)
{
    windows_.push_back(std::make_unique<qt::WindowBinding>(*this, window, look, host_, playerWidget_));
    windows_.back()->build();
    return windows_.back()->top();
}

QWidget* QtFront::topLevel(const Window& window) const
{
    for (const auto& w : windows_)
        if (&w->model() == &window) return w->top();
    return nullptr;
}

void QtFront::noteChange(qt::ControlBinding* binding, Change change)
{
    if (QThread::currentThread() != thread()) { // a worker's change is drawn by the user-interface thread
        QMetaObject::invokeMethod(this, [this, binding, change] { noteChange(binding, change); }, Qt::QueuedConnection);
        return;
    }
    if (binding->mark(change)) pendingControls_.push_back(binding);
    scheduleSync();
}

void QtFront::noteWindowChange(qt::WindowBinding* window)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, window] { noteWindowChange(window); }, Qt::QueuedConnection);
        return;
    }
    if (!window->pending) {
        window->pending = true;
        pendingWindows_.push_back(window);
    }
    scheduleSync();
}

void QtFront::scheduleSync()
{
    if (syncQueued_) return;
    syncQueued_ = true;
    QTimer::singleShot(0, this, &QtFront::syncNow);
}

void QtFront::syncNow()
{
    syncQueued_ = false;
    // Hiding the control that has the focus makes Qt move it on by itself;
    // where it goes is the model's business, settled once all is drawn.
    syncing_ = true;
    const auto controls = std::exchange(pendingControls_, {});
    for (qt::ControlBinding* b : controls)
        if (b->pending()) b->sync();
    const auto windows = std::exchange(pendingWindows_, {});
    for (qt::WindowBinding* w : windows) w->sync();
    syncing_ = false;
    for (const auto& w : windows_) w->applyFocus();
    showModelFocus();
}

void QtFront::showModelFocus()
{
    for (const auto& w : windows_)
        for (const auto& b : w->controls()) b->showFocus(w->model().focused() == &b->control());
}

void QtFront::focusChanged(QWidget* now)
{
    if (syncing_) return;
    for (QWidget* w = now; w; w = w->parentWidget()) {
        const auto it = byWidget_.find(w);
        if (it == byWidget_.end()) continue;
        it->second.window->userFocus(&it->second.binding->control());
        scheduleSync();
        return;
    }
}

} // namespace mubo
