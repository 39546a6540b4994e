/*
 * Shows a model's list box in a Qt list view and turns keys and mouse presses into calls of the
 * model's user functions. The sync methods copy colours, entries and flags into snapshot_, which
 * the item model and the delegate read, so drawing a row does not ask the list. Clicks and keys go
 * the other way: the list decides, and the view shows the outcome at a later sync. Qt's selection
 * merely mirrors the Selected flags, and mirroring_ marks the changes made for that purpose. The
 * copied texts fix the number of rows, so syncEntries() has to run before flags of new entries can
 * appear.
 */
#include "platform/qt/list_box_view.h"

#include "platform/qt/focus_ring.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialogs.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <string_view>

namespace mubo::qt {

namespace {

const QColor kHighlight(0, 0, 128);
const QColor kHighlightText(255, 255, 255);

void paintCheckBox(QPainter& p, const QRect& box, bool ticked)
{
    p.fillRect(box, Qt::white);
    p.setPen(QColor(128, 128, 128));
    // drawRect covers one pixel more than the width and height given, so one is taken off to stay
    // inside the box.
    p.drawRect(box.adjusted(0, 0, -1, -1));
    if (!ticked) return;
    QPen tick(Qt::black, 2);
    tick.setCapStyle(Qt::SquareCap);
    p.setPen(tick);
    // A short stroke down and a long one up. In a box of 13 by 13 at 0,0 they run from (3, 6.5) to
    // (5.46, 9) and on to (9.5, 3).
    const QPointF a(box.left() + 3, box.top() + box.height() / 2.0);
    const QPointF b(box.left() + box.width() * 0.42, box.bottom() - 3);
    const QPointF c(box.right() - 2.5, box.top() + 3);
    p.drawLine(a, b);
    p.drawLine(b, c);
}

// In UTF-8 the second and later bytes of a character have 10 as their top two bits: 0xA9, the
// second byte of é, gives 0x80 here, while its first, 0xC3, gives 0xC0.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The start of an entry, cut where a UTF-8 character begins.
QString drawnText(std::string_view text)
{
    if (text.size() <= ListSnapshot::kDrawnTextLimit) return toQString(text);
    std::size_t cut = ListSnapshot::kDrawnTextLimit;
    // A UTF-8 character has at most three continuation bytes, so three steps back are enough. If
    // the limit falls on the second byte of é, cut moves back one and the whole letter is left
    // out. Reading text[cut] is in range because the text is longer than the limit.
    for (int i = 0; i < 3 && cut > 0 && isContinuationByte(text[cut]); ++i) --cut;
    return toQString(text.substr(0, cut));
}

} // namespace

int ListEntriesModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: entries have no children, so a valid parent must answer 0.
    return parent.isValid() ? 0 : static_cast<int>(snapshot_.texts.size());
}

QVariant ListEntriesModel::data(const QModelIndex& index, int role) const
{
    const auto row = static_cast<std::size_t>(index.row());
    // Outside a reset there is one flag for each text, so this check covers the read of flags
    // below as well.
    if (!index.isValid() || row >= snapshot_.texts.size()) return {};
    if (role == Qt::DisplayRole) return snapshot_.texts[row];
    if (role == Qt::CheckStateRole && snapshot_.checkBoxes)
        return (snapshot_.flags[row] & ListSnapshot::Ticked) ? Qt::Checked : Qt::Unchecked;
    return {};
}

Qt::ItemFlags ListEntriesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return snapshot_.checkBoxes ? flags | Qt::ItemIsUserCheckable : flags;
}

void ListEntryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto row = static_cast<std::size_t>(index.row());
    if (row >= snapshot_.texts.size()) return;
    const bool selected = snapshot_.flags[row] & ListSnapshot::Selected;
    const QRect r = option.rect;
    const QColor back = selected ? kHighlight : snapshot_.back;
    // The view uses the same painter for the other rows, so the font and pen set here must not
    // outlast this one.
    painter->save();
    painter->fillRect(r, back);
    int textLeft = r.left() + ListBoxView::kBoxMargin;
    if (snapshot_.checkBoxes) {
        const int size = ListBoxView::kBoxSize;
        const QRect box(r.left() + ListBoxView::kBoxMargin, r.top() + (r.height() - size) / 2, size, size);
        paintCheckBox(*painter, box, snapshot_.flags[row] & ListSnapshot::Ticked);
        textLeft = r.left() + ListBoxView::kBoxRight;
    }
    painter->setFont(option.font);
    painter->setPen(selected ? kHighlightText : snapshot_.fore);
    // Text starts after the box if there is one, and ends with an ellipsis where it does not fit.
    const QRect textRect(textLeft, r.top(), r.right() - textLeft, r.height());
    const QString shown = painter->fontMetrics().elidedText(snapshot_.texts[row], Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    // With no focused entry the focus rectangle stands on the first, where Space acts.
    const int caretRow = std::max(0, snapshot_.focusRow);
    if (snapshot_.hasFocus && index.row() == caretRow) {
        // The ink is chosen against this row's own background, so the dots show on a highlighted
        // row as well as on a plain one.
        QPen dotted(focusInk(back), 1, Qt::DotLine);
        painter->setPen(dotted);
        painter->drawRect(QRect(textLeft - 1, r.top(), r.right() - textLeft, r.height() - 1));
    }
    painter->restore();
}

QSize ListEntryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // This is the height visibleRows() divides by; the two must agree, or the scrolling sums would
    // not match the rows on screen.
    return QSize(std::max(1, option.rect.width()), ListBoxView::rowHeight(option.fontMetrics, snapshot_.checkBoxes));
}

ListBoxView::ListBoxView(ListBox& list, Window& window, QWidget* parent)
    : QListView(parent), list_(list), window_(window), model_(new ListEntriesModel(snapshot_, this))
{
    // Uniform rows let the view place 32,767 entries without measuring each.
    setUniformItemSizes(true);
    // The scroll bar then counts in rows, which lets applyTopIndex() set a row number as its
    // value.
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt's selection mirrors the model's, for what assistive technology reads;
    // the view never changes it itself, and never scrolls to follow it.
    setSelectionMode(list.style() == ListStyle::MultiSimple ? MultiSelection : SingleSelection);
    setAutoScroll(false);
    setEditTriggers(NoEditTriggers);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::TabFocus); // a left press focuses the list itself, other buttons do not
    setModel(model_);
    setItemDelegate(new ListEntryDelegate(snapshot_, this));
    snapshot_.checkBoxes = list.style() == ListStyle::CheckBox;
    // Qt emits this for scrolling by the user but not for setValue(), so the position set by
    // applyTopIndex() is not reported back to the list.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderNoAction) reportUserScroll();
    });
    // Only the model chooses: a choice made from outside (assistive technology) is undone.
    const auto undoOthers = [this] {
        if (!mirroring_) mirrorSelection();
    };
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, undoOthers);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, undoOthers);
}

void ListBoxView::syncLook()
{
    snapshot_.fore = toQColor(list_.foreColour());
    snapshot_.back = toQColor(list_.backColour());
    // The space below the last entry is not drawn by the delegate; Qt fills it from the palette,
    // so that needs the same colours.
    QPalette pal = palette();
    pal.setColor(QPalette::Base, snapshot_.back);
    pal.setColor(QPalette::Window, snapshot_.back);
    pal.setColor(QPalette::Text, snapshot_.fore);
    pal.setColor(QPalette::WindowText, snapshot_.fore);
    setPalette(pal);
    // The font is measured only where rows are laid out, so a list that is
    // never shown never loads its font.
    const QFont font = toQFont(list_.font());
    if (font != this->font()) {
        setFont(font);
        // Rows of a new height: the view measures its one uniform row again.
        model_->beginReset();
        model_->endReset();
        applyTopIndex(true);
    }
    viewport()->update();
}

void ListBoxView::syncEntries()
{
    // Texts and flags differ in length until copyFlags() has run, so the whole exchange stays
    // inside the reset. The selection and the scroll position follow after it, because a reset
    // makes Qt forget its selection.
    model_->beginReset();
    const int n = list_.count();
    snapshot_.texts.clear();
    snapshot_.texts.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) snapshot_.texts.push_back(drawnText(list_.text(i)));
    snapshot_.flags.clear();
    copyFlags();
    model_->endReset();
    mirrorSelection();
    applyTopIndex(true);
}

void ListBoxView::syncSelection()
{
    // The old flags are kept just long enough for announceTicks() to see which ticks changed. The
    // texts stay as they are, and so does the layout.
    const std::vector<std::uint8_t> before = copyFlags();
    mirrorSelection();
    announceTicks(before);
    applyTopIndex(false);
    viewport()->update();
}

std::vector<std::uint8_t> ListBoxView::copyFlags()
{
    std::vector<std::uint8_t> before = std::move(snapshot_.flags);
    // The list may have gained or lost entries that syncEntries() has not copied yet. With 5
    // entries against 3 texts the first 3 are read; with 2 entries the third row keeps 0.
    const int n = std::min(list_.count(), static_cast<int>(snapshot_.texts.size()));
    snapshot_.flags.assign(snapshot_.texts.size(), 0);
    for (int i = 0; i < n; ++i) {
        std::uint8_t f = 0;
        if (list_.selected(i)) f |= ListSnapshot::Selected;
        if (list_.ticked(i)) f |= ListSnapshot::Ticked;
        snapshot_.flags[static_cast<std::size_t>(i)] = f;
    }
    snapshot_.focusRow = list_.listIndex();
    return before;
}

void ListBoxView::mirrorSelection()
{
    // Selecting and moving the current row below emit the signals that undo outside changes;
    // without this flag they would call this method again.
    mirroring_ = true;
    QItemSelection selection;
    const int n = static_cast<int>(snapshot_.flags.size());
    // Neighbouring selected entries are joined into one range: with 1, 2, 3 and 7 selected, the
    // ranges are 1 to 3 and 7 to 7. An empty selection simply clears Qt's.
    for (int i = 0; i < n;) {
        if (!(snapshot_.flags[static_cast<std::size_t>(i)] & ListSnapshot::Selected)) {
            ++i;
            continue;
        }
        const int first = i;
        while (i < n && (snapshot_.flags[static_cast<std::size_t>(i)] & ListSnapshot::Selected)) ++i;
        selection.select(model_->index(first), model_->index(i - 1));
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    const int focus = snapshot_.focusRow;
    // No focused entry, or one beyond the copied rows, gives an invalid index, which leaves Qt
    // without a current row. NoUpdate then keeps the selection made just above.
    const QModelIndex current = focus >= 0 && focus < n ? model_->index(focus) : QModelIndex();
    if (selectionModel()->currentIndex() != current)
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    mirroring_ = false;
}

// A tick is told as a change of the entry's checked state.
void ListBoxView::announceTicks(const std::vector<std::uint8_t>& before)
{
    // With no assistive technology active there is nobody to tell, and flags of different lengths
    // cannot be compared row by row.
    if (!snapshot_.checkBoxes || !QAccessible::isActive() || before.size() != snapshot_.flags.size()) return;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(this);
    QAccessibleTableInterface* table = face ? face->tableInterface() : nullptr;
    if (!table) return;
    // This names the state that changed, not its new value, so one object serves for ticking and
    // unticking.
    QAccessible::State checked;
    checked.checked = true;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // The exclusive or leaves the bits that differ, so a change of selection alone is not
        // announced.
        if ((before[i] ^ snapshot_.flags[i]) & ListSnapshot::Ticked) {
            QAccessibleInterface* row = table->cellAt(static_cast<int>(i), 0);
            if (!row) continue;
            QAccessibleStateChangeEvent event(row, checked);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void ListBoxView::setModelFocus(bool focused)
{
    // This is the model's focus, which shows as the dotted rectangle; the ring in paintEvent()
    // goes by Qt's own focus.
    if (snapshot_.hasFocus == focused) return;
    snapshot_.hasFocus = focused;
    viewport()->update();
}

void ListBoxView::applyTopIndex(bool afterReset)
{
    // After a reset the view would lay its rows out later; the scroll range must be right now.
    if (afterReset) doItemsLayout();
    // The model may ask for a top row the view cannot reach: with 10 entries and 4 in view the
    // maximum is 6, so a top index of 8 gives 6.
    verticalScrollBar()->setValue(std::min(list_.topIndex(), verticalScrollBar()->maximum()));
}

int ListBoxView::firstVisibleRow() const
{
    // One pixel in from the corner lies in the top row. An empty list has no row there and answers
    // 0.
    const QModelIndex top = indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int ListBoxView::rowHeight(const QFontMetrics& metrics, bool checkBoxes)
{
    // A check box gets one pixel of room above and below. The result is at least 1 in a list
    // without boxes, so visibleRows() can divide by it.
    return std::max(metrics.height(), checkBoxes ? kBoxSize + 2 : 1);
}

int ListBoxView::visibleRows() const
{
    // Only whole rows count: a viewport 100 high with rows of 15 gives 6. One too low for a single
    // row still gives 1.
    return std::max(1, viewport()->height() / rowHeight(fontMetrics(), snapshot_.checkBoxes));
}

void ListBoxView::reportUserScroll()
{
    // The scroll bar moves after it reports the action; look once it has.
    if (scrollReportQueued_) return;
    // Several actions before the event loop runs again make one report, with the row finally
    // reached. As the timer is tied to this view, a view deleted meanwhile is not called.
    scrollReportQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        scrollReportQueued_ = false;
        list_.userScroll(firstVisibleRow());
    });
}

void ListBoxView::keepFocusInView()
{
    const int focus = list_.listIndex();
    if (focus < 0) return;
    const int top = firstVisibleRow(), rows = visibleRows();
    int newTop = top;
    // Scrolls no further than needed. With 5 rows in view from row 10, a focus on 15 makes the top
    // 11, a focus on 8 makes it 8, and a focus on 12 changes nothing.
    if (focus < top) newTop = focus;
    else if (focus >= top + rows) newTop = focus - rows + 1;
    if (newTop != top) list_.setTopIndex(newTop);
}

int ListBoxView::rowAt(const QPoint& viewportPos) const
{
    const QModelIndex index = indexAt(viewportPos);
    return index.isValid() ? index.row() : -1;
}

void ListBoxView::pressOtherButton(Qt::MouseButton button, const QPoint& viewportPos)
{
    // The model gets the position relative to the whole control, frame included, and in twips,
    // while Qt gives it relative to the viewport in pixels. Buttons other than right and middle
    // are not reported.
    const QPoint p = viewport()->mapToParent(viewportPos);
    const double x = p.x() * kTwipsPerPixel, y = p.y() * kTwipsPerPixel;
    if (button == Qt::RightButton) list_.userMouseDown(MouseButton::Right, x, y);
    else if (button == Qt::MiddleButton) list_.userMouseDown(MouseButton::Middle, x, y);
}

void ListBoxView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint pos = event->position().toPoint();
    if (event->button() != Qt::LeftButton) {
        pressOtherButton(event->button(), pos);
        return;
    }
    // The focus moves in Qt and in the model before the click is reported, and does so even when
    // the press hits no entry.
    setFocus(Qt::MouseFocusReason);
    window_.userFocus(&list_);
    if (onFocusTaken) onFocusTaken();
    const int row = rowAt(pos);
    if (row < 0) return;
    // In a list with check boxes, a press left of kBoxRight, margin included, goes to the box, and
    // one further right to the entry.
    if (list_.style() == ListStyle::CheckBox && pos.x() < kBoxRight) list_.userClickBox(row);
    else list_.userClick(row);
}

void ListBoxView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint pos = event->position().toPoint();
    if (event->button() != Qt::LeftButton) {
        pressOtherButton(event->button(), pos);
        return;
    }
    // The first press has already moved the focus here, so only the double click is left to
    // report.
    const int row = rowAt(pos);
    if (row >= 0) list_.userDoubleClick(row);
}

void ListBoxView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void ListBoxView::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

bool isMenuKey(const QKeyEvent& event)
{
    // The keypad flag is masked out so that it cannot spoil the comparison. Other modifiers count:
    // Ctrl+Shift+F10 is not a menu key.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
           (event.key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
}

QPoint ListBoxView::focusedRowCorner() const
{
    const int row = std::max(0, list_.listIndex());
    // Without a focused entry the first row is used. If the list is empty or the row is scrolled
    // out of sight, the corner of a row at the top of the viewport stands in, so the place is
    // within the list.
    QRect r = row < model_->rowCount() ? visualRect(model_->index(row)) : QRect();
    if (r.isNull() || !viewport()->rect().intersects(r)) r = QRect(0, 0, viewport()->width(), rowHeight(fontMetrics(), snapshot_.checkBoxes));
    return viewport()->mapToGlobal(r.bottomLeft());
}

void ListBoxView::keyPressEvent(QKeyEvent* event)
{
    // Tested first because F10 has a key code too: keyCodeOf() would give 121 and the press would
    // end up in userKey().
    if (isMenuKey(*event)) {
        event->accept();
        const PopupPlace place(focusedRowCorner());
        list_.userMenuKey();
        return;
    }
    const int code = keyCodeOf(event->key(), event->modifiers());
    const int character = characterOf(event->key(), event->text());
    if (code == 0 && character == 0) {
        event->ignore();
        return;
    }
    event->accept();
    list_.userKey(code, character);
    // Runs after userKey(), because it reads the focused entry that the key may have moved.
    keepFocusInView();
}

// The item view would pick a current row of its own on focus; the model's
// focused entry is the only one.
void ListBoxView::paintEvent(QPaintEvent* event)
{
    QListView::paintEvent(event);
    if (!focusRing_ || !hasFocus()) return;
    QPainter p(viewport());
    paintFocusRing(p, viewport()->rect(), snapshot_.back);
}

void ListBoxView::focusInEvent(QFocusEvent* event)
{
    // Names the scroll area's handler to pass over the item view's, which is the one that would
    // pick a row.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update(); // what shows the focus is drawn on the viewport
}

void ListBoxView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

int keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Relies on Qt numbering letters, digits and function keys without gaps. Qt gives both sets of
    // digit keys the same key value and tells them apart by the modifier: 5 in the top row gives
    // 53, on the keypad 101. F5 gives 116.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (modifiers & Qt::KeypadModifier) ? 96 + (qtKey - Qt::Key_0) : '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return key::Tab;
    case Qt::Key_Return: case Qt::Key_Enter: return key::Enter;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Space: return key::Space;
    case Qt::Key_PageUp: return key::PageUp;
    case Qt::Key_PageDown: return key::PageDown;
    case Qt::Key_End: return key::End;
    case Qt::Key_Home: return key::Home;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // Away from the keypad the asterisk has no code, but characterOf() still returns its
    // character, so the key reaches the list all the same.
    case Qt::Key_Asterisk: return (modifiers & Qt::KeypadModifier) ? 106 : 0;
    case Qt::Key_Plus: return (modifiers & Qt::KeypadModifier) ? 107 : 187;
    case Qt::Key_Minus: return (modifiers & Qt::KeypadModifier) ? 109 : 189;
    case Qt::Key_Period: return (modifiers & Qt::KeypadModifier) ? 110 : 190;
    case Qt::Key_Slash: return (modifiers & Qt::KeypadModifier) ? 111 : 191;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    default: return 0;
    }
}

int characterOf(int qtKey, const QString& text)
{
    switch (qtKey) { // the keys that type a control character, whatever text the platform gives
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Delete: return 0;
    default: break;
    }
    // Arrow keys and the like come with no text and give 0; so does a key that yields more than
    // one UTF-16 unit.
    if (text.size() != 1) return 0;
    const char16_t c = text.front().unicode();
    // Only characters that fit in one byte pass: é is 0xE9 and gives 233, while the euro sign,
    // 0x20AC, gives 0. Control characters such as the 1 of Ctrl+A pass too, but 0x7F does not.
    return c > 0 && c <= 0xFF && c != 0x7F ? c : 0;
}

} // namespace mubo::qt
