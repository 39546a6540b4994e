/*
 * Paints controls in the program's own look and hands the user's input to the model. The setters
 * store what a later paint needs and ask for a repaint only when a value differs, so a sync may
 * call them again at no cost. The command button and the folder list also hold references to their
 * model objects, which therefore have to outlive them. The folder list gets its rows through
 * syncRows(), and a click or key goes to the model without changing the rows here. Whatever the
 * model makes of it shows when the rows are filled again.
 */
#include "platform/qt/control_widgets.h"

#include "platform/filesystem.h"
#include "platform/qt/focus_ring.h"
#include "platform/qt/list_box_view.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_convert.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace mubo::qt {

namespace {

const QColor kLight(255, 255, 255);
const QColor kShadow(128, 128, 128);
const QColor kDarkShadow(0, 0, 0);
const QColor kHighlight(0, 0, 128);

// The raised edge of a button, or the sunken one while it is pressed.
void paintBevel(QPainter& p, const QRect& r, bool sunken)
{
    // The edge is two lines deep. Raised, the outer top and left are white and the outer bottom
    // and right black; sunken swaps the two. The dark pair is drawn second when raised, so it owns
    // the two corners where both pairs meet.
    const QColor outerLight = sunken ? kDarkShadow : kLight;
    const QColor outerDark = sunken ? kLight : kDarkShadow;
    const QColor innerDark = sunken ? kLight : kShadow;
    p.setPen(outerLight);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(outerDark);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    const QRect inner = r.adjusted(1, 1, -1, -1);
    p.setPen(sunken ? kShadow : QColor(223, 223, 223));
    p.drawLine(inner.topLeft(), inner.topRight());
    p.drawLine(inner.topLeft(), inner.bottomLeft());
    p.setPen(innerDark);
    p.drawLine(inner.bottomLeft(), inner.bottomRight());
    p.drawLine(inner.topRight(), inner.bottomRight());
}

} // namespace

CommandButtonWidget::CommandButtonWidget(CommandButton& button, QWidget* parent) : QPushButton(parent), button_(button)
{
    setMouseTracking(true); // the program lights a button the mouse moves over
}

void CommandButtonWidget::setColours(const QColor& fore, const QColor& back)
{
    if (fore == fore_ && back == back_) return;
    fore_ = fore;
    back_ = back;
    update();
}

void CommandButtonWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const bool sunken = isDown();
    p.fillRect(rect(), back_);
    paintBevel(p, r, sunken);
    p.setFont(font());
    p.setPen(isEnabled() ? fore_ : kShadow);
    // Pressing moves the caption one pixel right and down without resizing its area: the margins
    // of 3, 2, -3, -2 become 4, 3, -2, -1, so the words wrap at the same places.
    const int shift = sunken ? 1 : 0;
    const QRect textRect = rect().adjusted(3 + shift, 2 + shift, -3 + shift, -2 + shift);
    p.drawText(textRect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextWordWrap, text());
    if (hasFocus()) paintFocusRing(p, rect().adjusted(2, 2, -2, -2), back_);
}

void CommandButtonWidget::mouseMoveEvent(QMouseEvent* event)
{
    // The base class still has to see the move: it raises the button again when the pointer leaves
    // it with the mouse button held.
    button_.userMouseMove();
    QPushButton::mouseMoveEvent(event);
}

PictureButtonWidget::PictureButtonWidget(QWidget* parent) : QAbstractButton(parent) {}

void PictureButtonWidget::setPicture(Picture p, const QColor& back)
{
    if (p == picture_ && back == back_) return;
    picture_ = p;
    back_ = back;
    update();
}

void PictureButtonWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), back_);
    // A null image leaves the plain back colour, with the focus ring still drawn on it.
    const QImage& image = pictureImage(picture_);
    if (!image.isNull()) p.drawImage(0, 0, image);
    if (hasFocus()) paintFocusRing(p, rect(), back_);
}

ImageWidget::ImageWidget(QWidget* parent) : QWidget(parent) {}

void ImageWidget::setPicture(Picture p, bool stretch)
{
    if (p == picture_ && stretch == stretch_) return;
    picture_ = p;
    stretch_ = stretch;
    update();
}

void ImageWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QImage& image = pictureImage(picture_);
    // Nothing is filled in beforehand, so without an image whatever lies behind the widget shows
    // through.
    if (image.isNull()) return;
    if (stretch_) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), image);
    } else {
        p.drawImage(0, 0, image);
    }
}

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent)
{
    // The widget also covers the area inside its outline, and would otherwise take the clicks
    // meant for what it frames.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::setBorder(const QColor& colour, int width)
{
    if (colour == colour_ && width == width_) return;
    colour_ = colour;
    width_ = width;
    update();
}

void ShapeWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A width of zero or less still gives one visible pixel. The bars stay inside the widget: at a
    // width of 50 with a border of 3, the right one fills columns 47 to 49.
    const int w = width(), h = height(), b = std::max(1, width_);
    p.fillRect(0, 0, w, b, colour_);
    p.fillRect(0, h - b, w, b, colour_);
    p.fillRect(0, 0, b, h, colour_);
    p.fillRect(w - b, 0, b, h, colour_);
}

// paintEvent draws only the lines and the caption, so Qt has to fill the panel first.
FramePanel::FramePanel(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void FramePanel::setCaption(const QString& caption)
{
    if (caption == caption_) return;
    caption_ = caption;
    update();
}

void FramePanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFontMetrics metrics(font());
    const int captionMiddle = metrics.height() / 2;
    // The top line runs through the middle of the caption. drawRect covers one pixel more than the
    // width and height it is given: in a panel 100 wide the grey border takes columns 0 to 98, and
    // the white copy, shifted by one, 1 to 99, the last column. That is why 2 is taken off.
    const QRect border(0, captionMiddle, width() - 2, height() - captionMiddle - 2);
    p.setPen(kShadow);
    p.drawRect(border);
    p.setPen(kLight);
    p.drawRect(border.translated(1, 1));
    if (caption_.isEmpty()) return;
    // The caption's background is filled over the border lines to open a gap for the text, with 4
    // pixels to spare. A long caption is held to the panel: at a width of 100 its rectangle is at
    // most 92 wide and ends at column 97.
    const int captionWidth = metrics.horizontalAdvance(caption_) + 4;
    const QRect captionRect(6, 0, std::min(captionWidth, width() - 8), metrics.height());
    p.fillRect(captionRect, palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(captionRect, Qt::AlignCenter | Qt::TextSingleLine, caption_);
}

namespace {

// The indicator centred on the left, the caption beside it, wrapped.
void paintToggle(QAbstractButton& button, QStyleOptionButton& option, QStyle::PrimitiveElement indicator,
                 QStyle::PixelMetric widthMetric, QStyle::PixelMetric heightMetric)
{
    QPainter p(&button);
    QStyle* style = button.style();
    const int w = style->pixelMetric(widthMetric, &option, &button);
    const int h = style->pixelMetric(heightMetric, &option, &button);
    // The style draws the indicator over the whole of option.rect, so that is narrowed to the
    // indicator, and the full rectangle is kept for the caption and the ring. In a control 21
    // high, an indicator of 13 starts 4 pixels down.
    const QRect whole = option.rect;
    option.rect = QRect(whole.left() + 1, whole.top() + (whole.height() - h) / 2, w, h);
    style->drawPrimitive(indicator, &option, &p, &button);
    // right() is the last column inside a rectangle. An indicator 13 wide at column 1 ends at 13,
    // so the caption starts at 18 and leaves 4 columns free.
    const QRect textArea(option.rect.right() + 5, whole.top(), whole.right() - option.rect.right() - 5, whole.height());
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    p.setPen(button.isEnabled() ? button.palette().color(QPalette::WindowText) : kShadow);
    p.drawText(textArea, flags, button.text());
    if (button.hasFocus()) {
        // The ring surrounds the lines the caption really takes, measured with the flags it was
        // drawn with, and is cut off at the edge of the control.
        const QRect used = p.boundingRect(textArea, flags, button.text()).intersected(textArea);
        paintFocusRing(p, used.adjusted(-3, -2, 3, 2).intersected(whole), button.palette().color(QPalette::Window));
    }
}

} // namespace

void ModelCheckBox::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    paintToggle(*this, option, QStyle::PE_IndicatorCheckBox, QStyle::PM_IndicatorWidth, QStyle::PM_IndicatorHeight);
}

ModelRadioButton::ModelRadioButton(QWidget* parent) : QRadioButton(parent)
{
    setAutoExclusive(false); // the model's option group decides
}

void ModelRadioButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    paintToggle(*this, option, QStyle::PE_IndicatorRadioButton, QStyle::PM_ExclusiveIndicatorWidth,
                QStyle::PM_ExclusiveIndicatorHeight);
}

FolderListView::FolderListView(FolderList& folders, Window& window, QWidget* parent)
    : QListWidget(parent), folders_(folders), window_(window)
{
    // Qt's selection stays off because fillRows() colours the marked row itself. Focus comes from
    // Tab alone, as mousePressEvent() takes it for the left button only.
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setFocusPolicy(Qt::TabFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setContextMenuPolicy(Qt::NoContextMenu);
}

// The folder pictures come from the icon theme, whose search is slow: a list
// nobody sees (the preferences' and the copy panel's at start-up) waits.
void FolderListView::syncRows()
{
    rowsStale_ = !isVisible();
    if (!rowsStale_) fillRows();
}

void FolderListView::showEvent(QShowEvent* event)
{
    QListWidget::showEvent(event);
    // The list counts as visible by now, so syncRows() fills the rows and clears the flag.
    if (rowsStale_) syncRows();
}

void FolderListView::fillRows()
{
    const auto& rows = folders_.rows();
    const auto current = std::find(rows.begin(), rows.end(), folders_.path());
    // When the current path is not among the rows this is -1: every row then gets the closed
    // picture and no indent.
    const int currentRow = current == rows.end() ? -1 : static_cast<int>(current - rows.begin());
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    clear();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const std::string& row = rows[static_cast<std::size_t>(i)];
        const bool ancestor = i <= currentRow;
        // Rows up to the current folder are the chain from the root, one step deeper each; the
        // rest are its sub-folders, all at one depth. With rows /, /home, /home/x, /home/x/a and
        // /home/x/b and the path /home/x, currentRow is 2 and the depths are 0, 1, 2, 3, 3.
        const int depth = ancestor ? i : currentRow + 1;
        const QString name = row == "/" ? QStringLiteral("/") : toQString(fileNameOf(row));
        // Given the list as its parent, the item appends itself and belongs to the list; the next
        // clear() deletes it.
        auto* item = new QListWidgetItem(ancestor ? open : closed, QString(depth * 2, ' ') + name, this);
        item->setData(Qt::AccessibleTextRole, name); // read without its indent
        if (i == folders_.markedRow()) {
            item->setBackground(kHighlight);
            item->setForeground(Qt::white);
        }
    }
    // The marked folder is the current row: a screen reader follows it, and the view keeps it in sight.
    if (folders_.markedRow() >= 0) setCurrentRow(folders_.markedRow(), QItemSelectionModel::NoUpdate);
}

int FolderListView::rowAt(const QPoint& pos) const
{
    // Empty space below the last row gives -1, and the mouse handlers then report no click.
    const QModelIndex index = indexAt(pos);
    return index.isValid() ? index.row() : -1;
}

void FolderListView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    // The focus moves in Qt, then in the model, before the click is reported, so that whatever the
    // click starts finds the focus already here. A press on empty space still takes the focus.
    setFocus(Qt::MouseFocusReason);
    window_.userFocus(&folders_);
    if (onFocusTaken) onFocusTaken();
    const int row = rowAt(event->position().toPoint());
    if (row >= 0) folders_.userClick(row);
}

void FolderListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    // Qt sends this in place of the second press, so the model has already had a userClick() for
    // the first.
    const int row = rowAt(event->position().toPoint());
    if (row >= 0) folders_.userDoubleClick(row);
}

void FolderListView::paintEvent(QPaintEvent* event)
{
    QListWidget::paintEvent(event);
    if (!hasFocus()) return;
    // The viewport covers the list, so the ring is painted there, after the rows.
    QPainter p(viewport());
    paintFocusRing(p, viewport()->rect(), palette().color(QPalette::Base));
}

void FolderListView::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void FolderListView::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void FolderListView::keyPressEvent(QKeyEvent* event)
{
    const int code = keyCodeOf(event->key(), event->modifiers());
    const int character = characterOf(event->key(), event->text());
    // A key with neither a code nor a character is left for the parent widget. The others go to
    // the model alone, so Qt's own list navigation and type-ahead search do not run.
    if (code == 0 && character == 0) {
        event->ignore();
        return;
    }
    event->accept();
    folders_.userKey(code, character);
}

} // namespace mubo::qt
