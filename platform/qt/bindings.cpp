#include "platform/qt/bindings.h"

#include "platform/qt/accessible_names.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/focus_ring.h"
#include "platform/qt/list_box_view.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_host.h"

#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>

#include <algorithm>

namespace mubo::qt {

namespace {

void setColours(QWidget* w, Colour fore, Colour back)
{
    QPalette p = w->palette();
    const QColor f = toQColor(fore), b = toQColor(back);
    // Unchanged colours leave the palette alone. The fill flag is tested too: a new widget whose
    // default colours happen to match still needs its background filled.
    if (p.color(QPalette::Window) == b && p.color(QPalette::WindowText) == f && w->autoFillBackground()) return;
    p.setColor(QPalette::Window, b);
    p.setColor(QPalette::Button, b);
    p.setColor(QPalette::WindowText, f);
    p.setColor(QPalette::ButtonText, f);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// ---- lists ------------------------------------------------------------------

class ListBinding : public ControlBinding {
public:
    ListBinding(ListBox& list, ListBoxView* view, BindingContext& context)
        : ControlBinding(list, view), list_(list), view_(view), context_(context)
    {
        // The view is the context object, so the connection ends with it. Being queued, the call
        // comes from the event loop and not from inside the code that reports idle.
        QObject::connect(&context.host, &QtHost::idle, view, [this] { catchUp(); }, Qt::QueuedConnection);
    }
    void showFocus(bool focused) override { view_->setModelFocus(focused); }

protected:
    void syncKind(unsigned changes) override
    {
        if (changes & bit(Change::Look)) view_->syncLook();
        // Changes are added to what earlier syncs had to leave undone, because sync() has already
        // cleared its own bits. A selection change that arrives while the list is hidden is still
        // here when a later sync finds it visible.
        stale_ |= changes & (bit(Change::Entries) | bit(Change::Selection));
        // A hidden list catches up when it is shown: work lists may hold
        // thousands of entries that nobody sees. While blocking work runs,
        // which may be filling the list, its entries are not read at all.
        if (!list_.visible() || context_.host.busy()) return;
        // One full refresh answers both bits: when entries and selection are both stale only
        // syncEntries runs, and both bits are cleared below.
        if (stale_ & bit(Change::Entries)) view_->syncEntries();
        else if (stale_ & bit(Change::Selection)) view_->syncSelection();
        stale_ = 0;
    }

private:
    void catchUp()
    {
        // Asks the context for a redraw instead of touching the view here. Entries is passed even
        // if only the selection was stale, so the next sync that gets through does the full
        // refresh.
        if (stale_) context_.redraw(this, Change::Entries);
    }

    ListBox& list_;
    ListBoxView* view_;
    BindingContext& context_;
    // Starts out stale, so the first sync that finds the list visible and the host idle fills the
    // view, whatever changes it was given.
    unsigned stale_ = bit(Change::Entries);
};

// ---- buttons and pictures -------------------------------------------------

class CommandButtonBinding : public ControlBinding {
public:
    CommandButtonBinding(CommandButton& button, CommandButtonWidget* widget)
        : ControlBinding(button, widget), button_(button), widget_(widget)
    {
        // No context object is given, so the connection lasts as long as the widget. The binding
        // must therefore stay alive for as long as the widget can be clicked.
        QObject::connect(widget, &QAbstractButton::clicked, [this] { button_.userClick(); });
    }

protected:
    void syncKind(unsigned) override
    {
        widget_->setText(toQString(button_.caption()));
        widget_->setColours(toQColor(button_.foreColour()), toQColor(button_.backColour()));
    }

private:
    CommandButton& button_;
    CommandButtonWidget* widget_;
};

class PictureButtonBinding : public ControlBinding {
public:
    PictureButtonBinding(PictureButton& button, PictureButtonWidget* widget)
        : ControlBinding(button, widget), button_(button), widget_(widget)
    {
        QObject::connect(widget, &QAbstractButton::clicked, [this] { button_.userClick(); });
    }

protected:
    // The background colour goes along with the picture, so a change of either one needs this same
    // call.
    void syncKind(unsigned) override { widget_->setPicture(button_.picture(), toQColor(button_.backColour())); }

private:
    PictureButton& button_;
    PictureButtonWidget* widget_;
};

class ImageBinding : public ControlBinding {
public:
    ImageBinding(Image& image, ImageWidget* widget) : ControlBinding(image, widget), image_(image), widget_(widget) {}

protected:
    void syncKind(unsigned) override { widget_->setPicture(image_.picture(), image_.stretch()); }

private:
    Image& image_;
    ImageWidget* widget_;
};

class ShapeBinding : public ControlBinding {
public:
    ShapeBinding(Shape& shape, ShapeWidget* widget) : ControlBinding(shape, widget), shape_(shape), widget_(widget) {}

protected:
    void syncKind(unsigned) override { widget_->setBorder(toQColor(shape_.borderColour()), shape_.borderWidth()); }
    // The border lies outside the control's own rectangle, so the widget is widened by its width
    // on all four sides. With a border of 2, a shape at 10,10 of 100 by 50 pixels gets a widget at
    // 8,8 of 104 by 54.
    QRect pixelGeometry() const override
    {
        const int b = shape_.borderWidth();
        return toPixels(shape_.geometry()).adjusted(-b, -b, b, b);
    }

private:
    Shape& shape_;
    ShapeWidget* widget_;
};

// ---- check boxes, option buttons, sliders -----------------------------------

class CheckBoxBinding : public ControlBinding {
public:
    CheckBoxBinding(CheckBox& box, ModelCheckBox* widget) : ControlBinding(box, widget), box_(box), widget_(widget)
    {
        // Qt emits clicked for clicks but not for setCheckState, so the sync below cannot set off
        // another userClick.
        QObject::connect(widget, &QAbstractButton::clicked, [this] {
            box_.userClick();
            sync(); // show what the model decided at once
        });
    }

protected:
    void syncKind(unsigned) override
    {
        widget_->setText(toQString(box_.caption()));
        setColours(widget_, box_.foreColour(), box_.backColour());
        const QSignalBlocker blocker(widget_);
        // Value 2 is the partly checked state. The third state is switched off again for other
        // values, so the widget has it only while the model does.
        widget_->setTristate(box_.value() == 2);
        widget_->setCheckState(box_.value() == 1 ? Qt::Checked : box_.value() == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    }

private:
    CheckBox& box_;
    ModelCheckBox* widget_;
};

class OptionButtonBinding : public ControlBinding {
public:
    OptionButtonBinding(OptionButton& option, ModelRadioButton* widget)
        : ControlBinding(option, widget), option_(option), widget_(widget)
    {
        QObject::connect(widget, &QAbstractButton::clicked, [this] {
            option_.userClick();
            // Puts the button back in line with the model at once, also when the model did not
            // take the click as Qt did.
            sync();
        });
    }

protected:
    void syncKind(unsigned) override
    {
        widget_->setText(toQString(option_.caption()));
        setColours(widget_, option_.foreColour(), option_.backColour());
        const QSignalBlocker blocker(widget_);
        widget_->setChecked(option_.value());
    }

private:
    OptionButton& option_;
    ModelRadioButton* widget_;
};

class SliderBinding : public ControlBinding {
public:
    SliderBinding(Slider& slider, QSlider* widget) : ControlBinding(slider, widget), slider_(slider), widget_(widget)
    {
        // A QSlider made with only a parent is vertical.
        widget->setOrientation(Qt::Horizontal);
        widget->setSingleStep(1);
        widget->setPageStep(5);
        widget->setTickPosition(QSlider::TicksBelow);
        widget->setTickInterval(16);
        // valueChanged is emitted for changes made by code as well as by the user, which is why
        // syncKind blocks signals before it writes.
        QObject::connect(widget, &QSlider::valueChanged, [this](int v) { slider_.userSetValue(v); });
        QObject::connect(widget, &QSlider::sliderPressed, [this] {
            // sliderPressed carries no position, so the cursor is asked for it. The point is
            // turned into widget coordinates and then into twips, the unit the model is given.
            const QPoint p = widget_->mapFromGlobal(QCursor::pos());
            slider_.userMouseDown(MouseButton::Left, p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel);
        });
    }

protected:
    void syncKind(unsigned) override
    {
        const QSignalBlocker blocker(widget_);
        // The range has to come before the value, since QSlider cuts a value to the range it has
        // at that moment: 200 set under the default range of 0 to 99 would end up as 99.
        widget_->setRange(slider_.min(), slider_.max());
        widget_->setValue(slider_.value());
    }

private:
    Slider& slider_;
    QSlider* widget_;
};

// ---- labels and frames ----------------------------------------------------------

class LabelBinding : public ControlBinding {
public:
    LabelBinding(Label& label, QLabel* widget) : ControlBinding(label, widget), label_(label), widget_(widget)
    {
        widget->setWordWrap(true);
        // By default a QLabel guesses whether its text is rich text; this way a caption containing
        // tags is shown as it is written.
        widget->setTextFormat(Qt::PlainText);
        widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

protected:
    void syncKind(unsigned) override
    {
        widget_->setText(toQString(label_.caption()));
        setColours(widget_, label_.foreColour(), label_.backColour());
    }

private:
    Label& label_;
    QLabel* widget_;
};

class FrameBinding : public ControlBinding {
public:
    FrameBinding(Frame& frame, FramePanel* widget) : ControlBinding(frame, widget), frame_(frame), widget_(widget) {}

protected:
    void syncKind(unsigned) override
    {
        widget_->setCaption(toQString(frame_.caption()));
        setColours(widget_, frame_.foreColour(), frame_.backColour());
    }

private:
    Frame& frame_;
    FramePanel* widget_;
};

// ---- drives and folders -----------------------------------------------------------

class DriveListBinding : public ControlBinding {
public:
    DriveListBinding(DriveList& drives, QComboBox* widget) : ControlBinding(drives, widget), drives_(drives), widget_(widget)
    {
        widget->view()->setAccessibleName(accessibleNameOf(drives)); // its list of drives, when it drops down
        QObject::connect(widget, &QComboBox::activated, [this](int index) {
            const auto& entries = drives_.entries();
            if (index >= 0 && index < static_cast<int>(entries.size()))
                drives_.userChoose(entries[static_cast<std::size_t>(index)]);
        });
    }

protected:
    void syncKind(unsigned changes) override
    {
        const QSignalBlocker blocker(widget_);
        // Refills only when needed. The comparison of counts also catches a first sync for which
        // no entry change was marked.
        if (changes & bit(Change::Entries) || widget_->count() != static_cast<int>(drives_.entries().size())) {
            widget_->clear();
            for (const auto& e : drives_.entries()) widget_->addItem(toQString(e));
        }
        const auto& entries = drives_.entries();
        const auto it = std::find(entries.begin(), entries.end(), drives_.drive());
        // Chosen after the refill, because clear() drops the current index. A drive that is not
        // among the entries gives -1, which leaves the box with nothing selected.
        widget_->setCurrentIndex(it == entries.end() ? -1 : static_cast<int>(it - entries.begin()));
    }

private:
    DriveList& drives_;
    QComboBox* widget_;
};

class FolderListBinding : public ControlBinding {
public:
    FolderListBinding(FolderList& folders, FolderListView* widget)
        : ControlBinding(folders, widget), widget_(widget)
    {
    }

protected:
    void syncKind(unsigned changes) override
    {
        // An empty widget is filled whatever the changes say, which covers the first sync.
        if (changes & (bit(Change::Entries) | bit(Change::Selection)) || widget_->count() == 0) widget_->syncRows();
        setColours(widget_, control().foreColour(), control().backColour());
        // Item views paint their rows with Base and Text, which setColours does not touch. The
        // palette is fetched after that call so that the colours it set are kept.
        QPalette p = widget_->palette();
        p.setColor(QPalette::Base, toQColor(control().backColour()));
        p.setColor(QPalette::Text, toQColor(control().foreColour()));
        widget_->setPalette(p);
    }

private:
    FolderListView* widget_;
};

// ---- components -------------------------------------------------------------

// Never shown here: the program uses its tree only as a set of texts.
class TreeViewBinding : public ControlBinding {
public:
    TreeViewBinding(TreeView& tree, QWidget* widget) : ControlBinding(tree, widget) {}

protected:
    void syncKind(unsigned) override {}
    bool shownByModel() const override { return false; }
};

// Has nothing of its own to write: position, enabled state, font, tooltip and visibility all come
// from syncCommon, and what is drawn inside is left to the widget.
class PlayerHostBinding : public ControlBinding {
public:
    PlayerHostBinding(PlayerHost& host, QWidget* widget) : ControlBinding(host, widget) {}

protected:
    void syncKind(unsigned) override {}
};

class TimerBinding : public ControlBinding {
public:
    // Passes no widget to the base, so sync() skips the common part and the accessible text.
    TimerBinding(Timer& timer, QtHost& host) : ControlBinding(timer, nullptr), timer_(timer), host_(host)
    {
        QObject::connect(&qtimer_, &QTimer::timeout, [this] { tick(); });
        // A tick that came during blocking work runs once the work has ended,
        // after the handler that waited for it.
        QObject::connect(&host_, &QtHost::idle, &qtimer_, [this] { tickIfWaiting(); }, Qt::QueuedConnection);
    }

protected:
    void syncKind(unsigned) override
    {
        if (!timer_.running()) {
            qtimer_.stop();
            // Stopping the timer also forgets a tick that was held back, so it does not fire late.
            tickWaiting_ = false;
        } else if (!qtimer_.isActive() || qtimer_.interval() != timer_.interval()) {
            // Started only when idle or when the interval differs, because starting a running
            // QTimer begins its wait afresh. Syncs that come faster than the interval would
            // otherwise put the tick off again and again.
            qtimer_.start(timer_.interval());
        }
    }

private:
    void tick()
    {
        // A flag and not a count: three timeouts during one stretch of blocking work lead to a
        // single fire() afterwards.
        if (host_.busy()) tickWaiting_ = true;
        else timer_.fire();
    }
    void tickIfWaiting()
    {
        if (!tickWaiting_) return;
        // Cleared before firing, since the handler may itself start blocking work. A tick held
        // back during that work sets the flag again, and clearing it afterwards would lose that
        // tick.
        tickWaiting_ = false;
        timer_.fire();
    }

    Timer& timer_;
    QtHost& host_;
    QTimer qtimer_;
    bool tickWaiting_ = false;
};

class MenuBinding : public ControlBinding {
public:
    // A QAction is not a widget, so the base gets null and syncKind has to write visibility and
    // enabled state itself.
    MenuBinding(MenuItem& item, QAction* action) : ControlBinding(item, nullptr), item_(item), action_(action)
    {
        QObject::connect(action, &QAction::triggered, [this] { item_.userClick(); });
    }

protected:
    void syncKind(unsigned) override
    {
        action_->setText(toQString(item_.caption()));
        action_->setVisible(item_.visible());
        action_->setEnabled(item_.enabled());
    }

private:
    MenuItem& item_;
    QAction* action_;
};

// Kept up to date with the caption and tooltip, so that a screen reader
// names the control that has the focus.
void showAccessibleText(QWidget* w, const Control& c)
{
    const QString name = accessibleNameOf(c), description = accessibleDescriptionOf(c);
    // Setting the name can make Qt notify assistive tools, so both texts are written only when
    // they differ.
    if (w->accessibleName() != name) w->setAccessibleName(name);
    if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
}

// Hands back the pointer with its own type, so a new widget can be prepared inside the call that
// passes it to its binding. The control's name becomes the Qt object name.
template <class Widget>
Widget* named(Widget* w, const Control& c)
{
    w->setObjectName(QString::fromStdString(c.name()));
    // Moving over a control is that control's business, never the window's.
    w->setAttribute(Qt::WA_NoMousePropagation);
    return w;
}

} // namespace

// The control is held by reference and must outlive the binding.
ControlBinding::ControlBinding(Control& control, QWidget* widget) : control_(control), widget_(widget) {}

ControlBinding::~ControlBinding() = default;

// True only for the first change since the last sync, so a caller can arrange one sync for several
// marks: Entries gives true, Selection after it false, and the next sync receives both bits.
bool ControlBinding::mark(Change c)
{
    const bool wasClean = pending_ == 0;
    pending_ |= bit(c);
    return wasClean;
}

void ControlBinding::sync()
{
    // The bits are taken and cleared before anything is written, so a change marked while this
    // sync runs is kept for the next one.
    const unsigned changes = pending_;
    pending_ = 0;
    if (widget_) syncCommon();
    syncKind(changes);
    if (widget_) showAccessibleText(widget_, control_);
}

QRect ControlBinding::pixelGeometry() const { return toPixels(control_.geometry()); }

void ControlBinding::syncCommon()
{
    const QRect g = pixelGeometry();
    if (widget_->geometry() != g) widget_->setGeometry(g);
    widget_->setEnabled(control_.enabled());
    // The flag makes the first sync write even if the model's text equals the initial value of
    // tooltip_. After that only a real change reaches the widget.
    if (!tooltipApplied_ || tooltip_ != control_.tooltip()) {
        tooltip_ = control_.tooltip();
        tooltipApplied_ = true;
        widget_->setToolTip(toQString(tooltip_));
    }
    // Without the flag, a control whose font equals the initial font_ would keep the font Qt gave
    // the widget.
    if (!fontApplied_ || !(font_ == control_.font())) {
        font_ = control_.font();
        fontApplied_ = true;
        widget_->setFont(toQFont(font_));
    }
    // Comes after geometry and font, so a widget being shown already has its place and size.
    widget_->setVisible(shownByModel());
}

std::unique_ptr<ControlBinding> makeBinding(Control& control, QWidget* parent, BindingContext& context)
{
    switch (control.kind()) {
    case Kind::ListBox: {
        auto& list = static_cast<ListBox&>(control);
        auto* view = named(new ListBoxView(list, context.window, parent), control);
        view->onFocusTaken = context.focusMoved;
        // The main lists have their focus frames; a list on a panel has none.
        view->setFocusRing(list.container() != nullptr);
        return std::make_unique<ListBinding>(list, view, context);
    }
    case Kind::CommandButton: {
        auto& button = static_cast<CommandButton&>(control);
        return std::make_unique<CommandButtonBinding>(button, named(new CommandButtonWidget(button, parent), control));
    }
    case Kind::PictureButton:
        return std::make_unique<PictureButtonBinding>(static_cast<PictureButton&>(control),
                                                      named(new PictureButtonWidget(parent), control));
    case Kind::Image:
        return std::make_unique<ImageBinding>(static_cast<Image&>(control), named(new ImageWidget(parent), control));
    case Kind::Shape:
        return std::make_unique<ShapeBinding>(static_cast<Shape&>(control), named(new ShapeWidget(parent), control));
    case Kind::CheckBox:
        return std::make_unique<CheckBoxBinding>(static_cast<CheckBox&>(control),
                                                 named(new ModelCheckBox(parent), control));
    case Kind::OptionButton:
        return std::make_unique<OptionButtonBinding>(static_cast<OptionButton&>(control),
                                                     named(new ModelRadioButton(parent), control));
    case Kind::Slider: {
        auto* slider = named(new QSlider(parent), control);
        ringWhileFocused(slider);
        return std::make_unique<SliderBinding>(static_cast<Slider&>(control), slider);
    }
    case Kind::Label:
        return std::make_unique<LabelBinding>(static_cast<Label&>(control), named(new QLabel(parent), control));
    case Kind::Frame:
        return std::make_unique<FrameBinding>(static_cast<Frame&>(control), named(new FramePanel(parent), control));
    case Kind::DriveList: {
        auto* drives = named(new QComboBox(parent), control);
        ringWhileFocused(drives);
        return std::make_unique<DriveListBinding>(static_cast<DriveList&>(control), drives);
    }
    case Kind::FolderList: {
        auto& folders = static_cast<FolderList&>(control);
        auto* view = named(new FolderListView(folders, context.window, parent), control);
        view->onFocusTaken = context.focusMoved;
        return std::make_unique<FolderListBinding>(folders, view);
    }
    case Kind::TreeView:
        return std::make_unique<TreeViewBinding>(static_cast<TreeView&>(control), named(new QWidget(parent), control));
    case Kind::PlayerHost: {
        QWidget* w = context.playerWidget ? context.playerWidget(parent) : nullptr;
        if (!w) {
            w = new QWidget(parent);
            QPalette p = w->palette();
            p.setColor(QPalette::Window, Qt::black);
            w->setPalette(p);
            w->setAutoFillBackground(true);
        }
        return std::make_unique<PlayerHostBinding>(static_cast<PlayerHost&>(control), named(w, control));
    }
    case Kind::Timer: return std::make_unique<TimerBinding>(static_cast<Timer&>(control), context.host);
    case Kind::Menu:
    case Kind::CommonDialog: break;
    }
    return nullptr;
}

// The action is made by the caller and must stay alive as long as the binding, which writes to it
// on each sync.
std::unique_ptr<ControlBinding> makeMenuBinding(MenuItem& item, QAction* action)
{
    return std::make_unique<MenuBinding>(item, action);
}

} // namespace mubo::qt
