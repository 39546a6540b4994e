#pragma once

// The toolkit model: plain objects holding what a window toolkit would hold
// for each control. The Qt front end draws them; tests drive them. The user*
// functions behave as a person's input does (they change the control the way
// the toolkit would, then raise the event); the set* functions are what code
// does, and raise only what a toolkit raises for code.

#include "platform/event.h"
#include "platform/text_index.h"
#include "platform/text_store.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace mubo {

using Colour = std::uint32_t; // R + 256 x G + 65536 x B

constexpr Colour rgb(int r, int g, int b)
{
    return static_cast<Colour>(r) + 256u * static_cast<Colour>(g) + 65536u * static_cast<Colour>(b);
}
constexpr int red(Colour c) { return static_cast<int>(c & 0xFFu); }
constexpr int green(Colour c) { return static_cast<int>((c >> 8) & 0xFFu); }
constexpr int blue(Colour c) { return static_cast<int>((c >> 16) & 0xFFu); }

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.0; // points
    bool bold = false;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

struct Twips { // 1/1440 inch; 15 twips to a pixel at 96 dpi
    double left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Twips&) const = default;
};

enum class Kind {
    ListBox, CommandButton, PictureButton, Shape, CheckBox, OptionButton, Slider, Label,
    Frame, DriveList, FolderList, TreeView, Timer, Menu, PlayerHost, CommonDialog, Image
};

enum class MouseButton { Left = 1, Right = 2, Middle = 4 };

// What changed, so a front end can redraw no more than needed.
enum class Change { Look, Entries, Selection };

class Control {
public:
    Control(Kind kind, std::string name, Control* container = nullptr);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    Control* container() const { return container_; } // the frame it sits in, if any

    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    const std::string& tooltip() const { return tooltip_; }
    void setTooltip(std::string t);
    Colour foreColour() const { return fore_; }
    void setForeColour(Colour c);
    Colour backColour() const { return back_; }
    void setBackColour(Colour c);
    const Font& font() const { return font_; }
    void setFont(Font f);

    const Twips& geometry() const { return geometry_; }
    double left() const { return geometry_.left; }
    double top() const { return geometry_.top; }
    double width() const { return geometry_.width; }
    double height() const { return geometry_.height; }
    void move(double left, double top, double width, double height);
    void setGeometry(const Twips& g) { move(g.left, g.top, g.width, g.height); }
    bool hasGeometry() const { return kind_ != Kind::Timer && kind_ != Kind::Menu && kind_ != Kind::CommonDialog; }

    int tabIndex() const { return tabIndex_; } // -1: not a tab stop
    void setTabIndex(int i) { tabIndex_ = i; }
    bool canTakeFocus() const;

    // The front end's observer; one per control.
    void setObserver(std::function<void(Change)> o) { observer_ = std::move(o); }

    Event<> gotFocus;
    Event<> lostFocus;
    Event<MouseButton, double, double> mouseDown; // button, x, y in twips
    Event<> mouseMove;

    void userMouseMove() { mouseMove(); }
    void userMouseDown(MouseButton b, double x = 0, double y = 0) { mouseDown(b, x, y); }

protected:
    void changed(Change c = Change::Look) const
    {
        if (observer_) observer_(c);
    }
    // The control, or the frame it sits in, has just been shown.
    virtual void becameShown() {}

private:
    void noteShown();

    Kind kind_;
    std::string name_;
    Control* container_;
    std::vector<Control*> contained_; // the controls in this frame
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    std::string tooltip_;
    Colour fore_ = 0;
    Colour back_ = rgb(255, 255, 255);
    Font font_;
    Twips geometry_;
    int tabIndex_ = -1;
    std::function<void(Change)> observer_;
};

enum class ListStyle { Plain, CheckBox, MultiSimple };

// A list entry as a command takes it: the text shown and the item data kept
// beside it. Two entries are the same entry when both are equal.
struct ListEntry {
    std::string text;
    std::string itemData;
    bool operator==(const ListEntry&) const = default;
};

// An entry's text and item data where they stand elsewhere, for a list to copy.
struct ListEntryView {
    std::string_view text;
    std::string_view itemData;
};

// Key codes as the toolkit reports them to key-down handling.
namespace key {
constexpr int Tab = 9, Enter = 13, Escape = 27, Space = 32, PageUp = 33, PageDown = 34, End = 35,
              Home = 36, Left = 37, Up = 38, Right = 39, Down = 40;
}

// The entry after `from` (wrapping round, `from` itself last) whose first
// character is the typed one, letter case ignored; -1 for none. A list box
// moves its focus there when a letter is typed into it.
int nextEntryStartingWith(const std::vector<std::string_view>& texts, int from, int character);

class ListBox : public Control {
public:
    static constexpr int kMaxEntries = 32767; // positions are 16-bit signed

    ListBox(std::string name, ListStyle style, bool sorted, Control* container = nullptr);

    ListStyle style() const { return style_; }
    bool sorted() const { return sorted_; }

    int count() const { return static_cast<int>(entries_.size()); }
    // The texts a list gives stay valid until entries are removed from it or
    // it is emptied: then the texts left may move.
    std::string_view text(int i) const { return entries_.at(static_cast<std::size_t>(i)).text; }
    // The texts from the given position to the end, in list order.
    std::vector<std::string> texts(int first = 0) const;
    bool full() const { return count() >= kMaxEntries; }

    // Appends (or sorts into place); returns the position, or -1 when the list is full.
    // The item data is kept beside the entry's text and never shown.
    int addItem(std::string_view text, std::string_view itemData = {});
    // Adds the texts, each with the item data of its position (none where
    // there is none), as adding each in turn would (a sorted list keys each
    // text once for all of them); those that find the list full are left out.
    void addItems(std::vector<std::string> texts, std::vector<std::string> itemData = {});
    // The same, each entry made from copies of the texts it is given, in its place.
    void addCopies(const std::vector<ListEntryView>& entries);
    // The same for so many entries, viewOf(i) giving the texts of each.
    template <class ViewOf>
    void addCopies(std::size_t count, const ViewOf& viewOf);
    // Adds every entry of the other list, text and item data, in the same way.
    void addEntriesOf(const ListBox& from);
    // Empties this list and moves every entry of the other one into it, which
    // is left empty: what copying them over and emptying the other list does.
    void takeEntriesOf(ListBox& from);
    // Inserts at a position (unsorted lists); -1 when full or out of range.
    int insertItem(std::string_view text, int index, std::string_view itemData = {});
    void removeItem(int i);
    // Removes every selected entry in one pass, as removing them one by one would.
    void removeSelected();
    // Removes the entries at the given positions (ascending) in one pass, with
    // one change; the same result as removing them one by one.
    void removeItems(const std::vector<int>& positions);
    void clear();

    // What an entry stands for, as a toolkit's item data: it travels with the
    // entry through every insert, sort and removal. Empty when none was given.
    std::string_view itemData(int i) const { return entries_.at(static_cast<std::size_t>(i)).itemData; }
    void setItemData(int i, std::string_view itemData);
    // Appends the entry at the position of another list, text and item data.
    int addEntryOf(const ListBox& from, int i) { return addItem(from.text(i), from.itemData(i)); }
    ListEntry entry(int i) const { return {std::string(text(i)), std::string(itemData(i))}; }
    // The entries from the given position to the end, in list order.
    std::vector<ListEntry> entries(int first = 0) const;
    // Whether the entry at the position is the given one, text and item data.
    bool holds(int i, const ListEntry& e) const { return text(i) == e.text && itemData(i) == e.itemData; }
    // The focused entry; an empty one when there is none.
    ListEntry currentEntry() const { return listIndex_ >= 0 ? entry(listIndex_) : ListEntry{}; }

    bool selected(int i) const { return entries_.at(static_cast<std::size_t>(i)).selected; }
    void setSelected(int i, bool s);
    int selCount() const;
    bool ticked(int i) const { return entries_.at(static_cast<std::size_t>(i)).ticked; }
    void setTicked(int i, bool t); // raises itemCheck when the box changes
    bool anyTicked() const;

    int listIndex() const { return listIndex_; } // the focused entry, -1 for none
    void setListIndex(int i);                     // raises click when it changes, as the toolkit does
    std::string currentText() const { return listIndex_ >= 0 ? std::string(text(listIndex_)) : std::string(); }
    int topIndex() const { return topIndex_; }
    void setTopIndex(int i); // clamped to what the list allows

    Event<int> itemCheck;
    Event<> click;
    Event<> dblClick;
    Event<int&> keyPress; // the character; a handler may set it to 0
    Event<> scroll;

    // A click on an entry's text (focuses it; toggles it in a simple multi-select list).
    void userClick(int i);
    // A click on an entry's check box (check-box lists): ticks or unticks it, raises itemCheck, then click.
    void userClickBox(int i);
    // The second press of a double-click: no second toggle, then dblClick.
    void userDoubleClick(int i);
    // A key: the list's own key-down handling, then keyPress with the character
    // (0 for none), then, unless a handler set it to 0, the search for the
    // next entry beginning with it (when the list does that).
    void userKey(int keyCode, int character = 0);
    // The keyboard's menu key (Menu, or Shift+F10): what a right press on
    // the focused entry raises.
    void userMenuKey() { userMouseDown(MouseButton::Right); }
    void userScroll(int newTop);

    // A typed letter moves the focus to the next entry beginning with it, as
    // in any list box; a list whose letters are commands turns that off.
    bool typeAhead() const { return typeAhead_; }
    void setTypeAhead(bool on) { typeAhead_ = on; }

private:
    // The texts stand in the list's text store.
    struct Entry {
        std::string_view text;
        std::string_view itemData;
        bool selected = false;
        bool ticked = false;
    };
    Entry stored(std::string_view text, std::string_view itemData) { return {store_.store(text), store_.store(itemData)}; }
    // What the removed entries held is room the store no longer uses; once
    // that is most of it, the texts still listed move to a fresh store.
    void dropped(const Entry& e);
    void compactStore();
    int sortedPosition(std::string_view text) const;
    // How many of so many entries the list has room for.
    std::size_t room(std::size_t wanted) const;
    template <class TextOf, class EntryOf>
    void addEntries(std::size_t arriving, const TextOf& textOf, const EntryOf& entryOf);
    // Room at the end for so many more entries, grown as one by one would grow it.
    void reserveForArriving(std::size_t arriving);
    void insertAt(int i, std::string_view text, std::string_view itemData);
    void toggleFocused();
    void moveFocus(int target);
    void findTyped(int character);

    ListStyle style_;
    bool sorted_;
    bool typeAhead_ = true;
    std::vector<Entry> entries_;
    TextStore store_;
    std::size_t unused_ = 0; // bytes of the store that no entry uses any more
    int listIndex_ = -1;
    int topIndex_ = 0;
};

template <class ViewOf>
void ListBox::addCopies(std::size_t count, const ViewOf& viewOf)
{
    if (sorted_) {
        std::vector<ListEntryView> views;
        views.reserve(count);
        for (std::size_t i = 0; i < count; ++i) views.push_back(viewOf(i));
        addCopies(views);
        return;
    }
    // An unsorted list takes the copies straight at its end.
    const std::size_t arriving = room(count);
    if (arriving == 0) return;
    reserveForArriving(arriving);
    for (std::size_t i = 0; i < arriving; ++i) {
        const ListEntryView view = viewOf(i);
        entries_.push_back(stored(view.text, view.itemData));
    }
    changed(Change::Entries);
}

// Shows or hides a set of controls at once.
void setShown(std::initializer_list<Control*> controls, bool shown);

// The order of sorted lists: the collation of the locale the program runs in,
// letter case ignored (plain byte order of the folded texts in the C locale);
// on Windows the system's linguistic order in the user's locale, letter case
// ignored, whatever the C runtime's locale. Ties keep their arrival order.
class ListOrder {
public:
    // The order of the locale in force; made again only when the locale has
    // changed, so that a command asks the locale once, not at every comparison.
    static const ListOrder& current();

    bool less(std::string_view a, std::string_view b) const;
    // A key per text, for sorting many texts at once: key(a) < key(b), bytes
    // compared as unsigned, exactly when less(a, b).
    std::string key(std::string_view text) const;
    // Working space of appendKey, kept from one text to the next.
    struct KeyScratch {
        std::wstring folded, weights;
    };
    void appendKey(std::string_view text, std::string& keys, KeyScratch& scratch) const;

private:
    ListOrder();
    static bool collatesAsCodePoints();
    void fold(std::string_view text, std::wstring& out) const;
    void appendCodePoints(std::string_view text, std::string& keys) const;

    bool asBytes_ = true;
    bool codePoints_ = false;
    std::array<wchar_t, 256> fold_{}; // every byte in the C order; the ASCII bytes otherwise
};

class CommandButton : public Control {
public:
    CommandButton(std::string name, std::string caption, Control* container = nullptr);
    Event<> click;
    void userClick()
    {
        if (visible() && enabled()) click();
    }
};

enum class Picture { None, DownArrow, UpArrow, Play, Splash };

class PictureButton : public Control {
public:
    PictureButton(std::string name, Picture p = Picture::None);
    Picture picture() const { return picture_; }
    void setPicture(Picture p);
    Event<> click;
    void userClick()
    {
        if (visible() && enabled()) click();
    }

private:
    Picture picture_;
};

class Image : public Control { // the splash picture
public:
    Image(std::string name, Picture p);
    Picture picture() const { return picture_; }
    bool stretch() const { return stretch_; }
    void setStretch(bool s);

private:
    Picture picture_;
    bool stretch_ = false;
};

class Shape : public Control {
public:
    explicit Shape(std::string name);
    Colour borderColour() const { return border_; }
    void setBorderColour(Colour c);
    int borderWidth() const { return borderWidth_; } // pixels
    void setBorderWidth(int w);
    bool rectangle() const { return rectangle_; }
    void setRectangle(bool r);

private:
    Colour border_ = rgb(255, 0, 0);
    int borderWidth_ = 1;
    bool rectangle_ = false;
};

class CheckBox : public Control {
public:
    CheckBox(std::string name, std::string caption, Control* container = nullptr);
    int value() const { return value_; }
    bool ticked() const { return value_ == 1; }
    void setValue(int v); // raises click when it changes, as the toolkit does for code
    Event<> click;
    void userClick();

private:
    int value_ = 0;
};

class OptionButton : public Control {
public:
    // Buttons of one group share a container.
    OptionButton(std::string name, std::string caption, std::vector<OptionButton*>& group, Control* container = nullptr);
    bool value() const { return value_; }
    void setValue(bool v); // choosing clears the others of the group and raises click
    Event<> click;
    void userClick();

private:
    bool value_ = false;
    std::vector<OptionButton*>& group_;
};

class Slider : public Control {
public:
    Slider(std::string name, int min, int max);
    int value() const { return value_; }
    int min() const { return min_; }
    int max() const { return max_; }
    void setValue(int v); // clamped; raises change when it changes
    Event<> change;       // every value notification
    void userSetValue(int v) { setValue(v); }

private:
    int min_, max_;
    int value_ = 0;
};

class Label : public Control {
public:
    Label(std::string name, std::string caption, Control* container = nullptr);
};

class Frame : public Control {
public:
    Frame(std::string name, std::string caption);
};

class DriveList : public Control {
public:
    DriveList(std::string name, Control* container = nullptr);
    const std::vector<std::string>& entries() const { return entries_; }
    void setEntries(std::vector<std::string> e);
    const std::string& drive() const { return drive_; }
    void setDrive(std::string d); // raises change when it changes
    Event<> change;
    void userChoose(const std::string& entry) { setDrive(entry); }

private:
    std::vector<std::string> entries_;
    std::string drive_;
};

class FileSystem;

class FolderList : public Control {
public:
    FolderList(std::string name, Control* container = nullptr);
    const std::string& path() const { return path_; }
    // Fails (and keeps the old path) when the folder cannot be read.
    bool setPath(const std::string& path);
    // The rows shown: the folders from the root down to the current one, then its sub-folders.
    const std::vector<std::string>& rows() const { return rows_; }
    int markedRow() const { return marked_; }
    void setFileSystem(FileSystem* fs) { fs_ = fs; }
    Event<> change;
    void userClick(int row);
    void userDoubleClick(int row); // makes the row's folder current
    // Arrows, Home, End and the page keys mark a row, Enter opens the marked
    // one, and a letter marks the next folder whose name begins with it.
    void userKey(int keyCode, int character = 0);

protected:
    // Shown again, it reads its folder again: folders made meanwhile appear.
    void becameShown() override;

private:
    FileSystem* fs_ = nullptr;
    std::string path_;
    std::vector<std::string> rows_;
    int marked_ = -1;
};

// Used only as a set of texts, kept in the order of their arrival.
class TreeView : public Control {
public:
    explicit TreeView(std::string name);
    bool contains(std::string_view text) const;
    void addNode(std::string_view text);
    const std::vector<std::string>& nodes() const { return nodes_; }
    void clear();

private:
    auto textOf() const
    {
        return [this](std::uint32_t i) { return std::string_view(nodes_[i]); };
    }
    std::vector<std::string> nodes_;
    TextIndex index_; // of nodes_
};

class Timer : public Control {
public:
    explicit Timer(std::string name);
    int interval() const { return interval_; } // ms, 0 = off
    void setInterval(int ms);
    bool running() const { return enabled() && interval_ > 0; }
    Event<> tick;
    void fire() { if (running()) tick(); }

private:
    int interval_ = 0;
};

class MenuItem : public Control {
public:
    MenuItem(std::string name, std::string caption, std::string shortcut = {});
    const std::string& shortcut() const { return shortcut_; } // "Ctrl+O"
    MenuItem& add(MenuItem& child);
    const std::vector<MenuItem*>& items() const { return items_; }
    Event<> click;
    void userClick()
    {
        if (visible() && enabled()) click();
    }

private:
    std::string shortcut_;
    std::vector<MenuItem*> items_;
};

class PlayerHost : public Control {
public:
    explicit PlayerHost(std::string name);
};

class CommonDialog : public Control {
public:
    explicit CommonDialog(std::string name);
};

} // namespace mubo
