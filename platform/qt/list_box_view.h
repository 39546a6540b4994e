#pragma once

// The Qt face of a ListBox: a list view over a copy of the model's entries,
// taken at each sync, painted by a delegate in the list's own colours. Every
// press and key goes to the model's user functions; Qt's selection and
// current row only mirror the model's, so that assistive technology reads
// which entries are selected, ticked and focused.

#include "platform/controls.h"
#include "platform/window.h"

#include <QAbstractListModel>
#include <QColor>
#include <QFontMetrics>
#include <QListView>
#include <QStyledItemDelegate>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace mubo::qt {

// What the view paints, copied from the model at each sync.
struct ListSnapshot {
    enum Flag : std::uint8_t { Selected = 1, Ticked = 2 };
    // No row is wide enough to show more bytes of an entry: what lies beyond
    // never reaches the painter, so an entry's length costs nothing at a repaint.
    static constexpr std::size_t kDrawnTextLimit = 4096;
    std::vector<QString> texts;
    std::vector<std::uint8_t> flags;
    int focusRow = -1;
    bool hasFocus = false;
    bool checkBoxes = false;
    QColor fore, back;
};

class ListEntriesModel : public QAbstractListModel {
public:
    ListEntriesModel(const ListSnapshot& snapshot, QObject* parent) : QAbstractListModel(parent), snapshot_(snapshot) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }

private:
    const ListSnapshot& snapshot_;
};

class ListEntryDelegate : public QStyledItemDelegate {
public:
    ListEntryDelegate(const ListSnapshot& snapshot, QObject* parent) : QStyledItemDelegate(parent), snapshot_(snapshot) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const ListSnapshot& snapshot_;
};

class ListBoxView : public QListView {
public:
    // Where a row's check box ends, counted from the row's left edge.
    static constexpr int kBoxMargin = 2, kBoxSize = 13, kBoxRight = kBoxMargin + kBoxSize + 3;

    ListBoxView(ListBox& list, Window& window, QWidget* parent);

    // The height of every row in a font: its line, or the check box where that is taller.
    static int rowHeight(const QFontMetrics& metrics, bool checkBoxes);

    ListBox& list() const { return list_; }
    const ListSnapshot& snapshot() const { return snapshot_; }
    // Copies what changed from the model.
    void syncEntries();
    void syncSelection();
    void syncLook();
    void setModelFocus(bool focused);
    // While the list has the keyboard focus, a ring around its rows.
    void setFocusRing(bool on) { focusRing_ = on; }
    int firstVisibleRow() const;
    int visibleRows() const;

    std::function<void()> onFocusTaken; // after a press has moved the model's focus here

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int rowAt(const QPoint& viewportPos) const;
    QPoint focusedRowCorner() const; // global: where a popup asked for by key opens
    void pressOtherButton(Qt::MouseButton button, const QPoint& viewportPos);
    void applyTopIndex(bool afterReset);
    void reportUserScroll();
    void keepFocusInView();
    // The model's flags into the snapshot; gives back the flags before.
    std::vector<std::uint8_t> copyFlags();
    // Qt's selection and current row from the snapshot.
    void mirrorSelection();
    void announceTicks(const std::vector<std::uint8_t>& before);

    ListBox& list_;
    Window& window_;
    ListSnapshot snapshot_;
    ListEntriesModel* model_;
    bool scrollReportQueued_ = false;
    bool mirroring_ = false;
    bool focusRing_ = false;
};

// The Menu key or Shift+F10, which ask for the focused control's popup.
bool isMenuKey(const QKeyEvent& event);
// The key code the toolkit reports for a key, 0 for none.
int keyCodeOf(int qtKey, Qt::KeyboardModifiers modifiers);
// The character a key types, as Latin-1; 0 for none.
int characterOf(int qtKey, const QString& text);

} // namespace mubo::qt
