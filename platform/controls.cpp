/*
 * Keeps the state behind the window's controls and turns program calls and user input into state
 * changes, change notices and events. A setter typically stores the value, calls changed() for the
 * display and then raises the event, so a handler finds the new state in place; the user's clicks
 * and keys mostly end in the same setters. List entries are views into a text store their list
 * owns, so entries and store must be replaced or compacted together. Sorted lists take their order
 * from ListOrder, one entry at a time through a search, or many at once through KeyedTexts.
 */
#include "platform/controls.h"

#include "platform/filesystem.h"
#ifdef _WIN32
#include "platform/win32/linguistic_order.h"
#endif

#include <algorithm>
#include <array>
#include <cctype>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <iterator>
#include <numeric>
#include <utility>

namespace mubo {

Control::Control(Kind kind, std::string name, Control* container)
    : kind_(kind), name_(std::move(name)), container_(container)
{
    // The container keeps a plain pointer to this control, so it must already be constructed, and
    // the control must stay at its address while the container may still walk its contents.
    if (container_) container_->contained_.push_back(this);
}

void Control::setVisible(bool v)
{
    if (visible_ == v) return;
    visible_ = v;
    changed();
    // Showing is passed on after the flag is set and reported; hiding has no such step, so
    // becameShown() runs on the way in and not on the way out.
    if (v) noteShown();
}

void Control::noteShown()
{
    becameShown();
    // A contained control whose own flag is off stays hidden when its container appears, so it and
    // what it contains are passed over. This is how a folder list inside a frame gets to read its
    // folder again when the frame is shown.
    for (Control* c : contained_)
        if (c->visible_) c->noteShown();
}

void Control::setEnabled(bool e)
{
    if (enabled_ == e) return;
    enabled_ = e;
    changed();
}

void Control::setCaption(std::string c)
{
    if (caption_ == c) return;
    caption_ = std::move(c);
    changed();
}

void Control::setTooltip(std::string t)
{
    if (tooltip_ == t) return;
    tooltip_ = std::move(t);
    changed();
}

void Control::setForeColour(Colour c)
{
    if (fore_ == c) return;
    fore_ = c;
    changed();
}

void Control::setBackColour(Colour c)
{
    if (back_ == c) return;
    back_ = c;
    changed();
}

void Control::setFont(Font f)
{
    // Fonts are not compared with the one in place, so setting the same font again still reports a
    // change.
    font_ = std::move(f);
    changed();
}

void Control::move(double left, double top, double width, double height)
{
    Twips g{left, top, width, height};
    if (g == geometry_) return;
    geometry_ = g;
    changed();
}

bool Control::canTakeFocus() const
{
    switch (kind_) {
    case Kind::ListBox: case Kind::CommandButton: case Kind::PictureButton: case Kind::CheckBox:
    case Kind::OptionButton: case Kind::Slider: case Kind::DriveList: case Kind::FolderList:
    case Kind::TreeView: case Kind::PlayerHost:
        break;
    default:
        return false;
    }
    if (tabIndex_ < 0 || !visible_ || !enabled_) return false;
    // Hiding a container leaves the flags of the controls in it as they were, so the whole chain
    // of containers has to be asked.
    for (const Control* c = container_; c; c = c->container())
        if (!c->visible()) return false;
    return true;
}

void setShown(std::initializer_list<Control*> controls, bool shown)
{
    for (Control* c : controls) c->setVisible(shown);
}

// ---- list box -------------------------------------------------------------

// What the locale decides is taken once: whether texts collate as bytes,
// and how each byte folds (every byte in the C order; in the locale's own
// collation the ASCII bytes, which need no conversion to be folded).
ListOrder::ListOrder()
{
    // A null second argument asks for the locale's name without changing it.
    const char* collation = std::setlocale(LC_COLLATE, nullptr);
    asBytes_ = !collation || std::strcmp(collation, "C") == 0 || std::strcmp(collation, "POSIX") == 0;
    // The name alone does not decide: for a locale such as C.UTF-8 the probe must also show that
    // the collation keys are the characters themselves. Otherwise the slower route through wcsxfrm
    // is taken.
    codePoints_ = !asBytes_ && std::strncmp(collation, "C.", 2) == 0 && collatesAsCodePoints();
    for (int b = 0; b < 256; ++b) {
        if (asBytes_) {
            fold_[static_cast<std::size_t>(b)] = static_cast<wchar_t>(std::tolower(b));
        } else if (b < 128) {
            // Bytes from 128 up get no entry of their own in this branch, as they may be part of a
            // longer character. fold and appendCodePoints must therefore not look them up in the
            // table.
            const char c = static_cast<char>(b);
            std::mbstate_t state{};
            wchar_t wc = 0;
            if (std::mbrtowc(&wc, &c, 1, &state) != 1) wc = static_cast<wchar_t>(b); // a NUL byte, or none here
            fold_[static_cast<std::size_t>(b)] = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(wc)));
        }
    }
}

// The C locale of another character set (C.UTF-8) orders by code points:
// its collation keys are the characters themselves.
bool ListOrder::collatesAsCodePoints()
{
    static const wchar_t kProbe[] = L"Ab.-z \u00e9\u00c9\u20ac\U0001F3B5";
    wchar_t key[64];
    // The length is compared first for a reason: if the key did not fit in the 64 places, the
    // contents of key would be unspecified, and the second test must not read them.
    return std::wcsxfrm(key, kProbe, 64) == std::wcslen(kProbe) && std::wcscmp(key, kProbe) == 0;
}

const ListOrder& ListOrder::current()
{
    // One order is kept for the program and rebuilt in place when the name of either locale
    // category has changed. References handed out earlier then see the new order, so keys made
    // before and after such a change must not be compared. The statics have no lock, so calls must
    // not run at the same time as a rebuild.
    static ListOrder order;
    static std::string collation, characters;
    const char* c = std::setlocale(LC_COLLATE, nullptr);
    const char* t = std::setlocale(LC_CTYPE, nullptr);
    if (collation != (c ? c : "") || characters != (t ? t : "")) {
        order = ListOrder();
        collation = c ? c : "";
        characters = t ? t : "";
    }
    return order;
}

// The text in lower case, as wide characters of the locale's character set;
// a byte that is no character there counts as the Latin-1 character of its
// value, as the window shows it.
void ListOrder::fold(std::string_view text, std::wstring& out) const
{
    // Clearing first lets a caller pass the same buffer for many texts.
    out.clear();
    out.reserve(text.size());
    std::mbstate_t state{}; // back in its first state after every whole character, or a byte that is none
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 128) { // plain ASCII, as most names are, folds by the table
            out.push_back(fold_[byte]);
            ++i;
            continue;
        }
        wchar_t wc = 0;
        const std::size_t n = std::mbrtowc(&wc, text.data() + i, text.size() - i, &state);
        // The two failure results of mbrtowc, (size_t)-1 and (size_t)-2, are huge as unsigned
        // numbers, so one comparison with the bytes left catches both. A lone byte 0xE9 in a UTF-8
        // locale then counts as the character 0xE9, the state starts afresh, and reading goes on
        // one byte later.
        if (n == 0 || n > text.size() - i) { // a NUL byte, or no character here
            wc = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
            state = std::mbstate_t{};
            i += 1;
        } else {
            i += n;
        }
        out.push_back(static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(wc))));
    }
}

namespace {

// Appends the unit so that the byte order of what is appended is the order of
// the units: the scheme of UTF-8, stretched to 32 bits.
void appendOrdered(std::string& out, std::uint32_t unit)
{
    if (unit < 0x80) {
        out.push_back(static_cast<char>(unit));
        return;
    }
    static constexpr unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE};
    // The lead byte grows with the number of bytes that follow, so a unit with a longer form sorts
    // after one with a shorter form. For 0x20AC two bytes follow: the lead is 0xE0 | 0x2 = 0xE2,
    // then come 0x82 and 0xAC.
    const int extra = unit < 0x800 ? 1 : unit < 0x10000 ? 2 : unit < 0x200000 ? 3 : unit < 0x4000000 ? 4
                    : unit < 0x80000000u ? 5 : 6;
    // With six bytes following, the shift would be 36, more than a 32-bit number allows; the lead
    // then carries no bits, and the first byte after it holds the top two.
    const std::uint32_t leadBits = extra < 6 ? unit >> (6 * extra) : 0;
    out.push_back(static_cast<char>(kLead[extra] | leadBits));
    for (int k = extra - 1; k >= 0; --k) out.push_back(static_cast<char>(0x80 | ((unit >> (6 * k)) & 0x3F)));
}

// The first character of a text as the window shows it (UTF-8, or the
// Latin-1 character of a byte that starts no UTF-8 character), in lower case
// as far as Latin-1 goes.
std::uint32_t firstCharacterFolded(std::string_view text)
{
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    std::uint32_t c = byte(0);
    std::size_t length = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 1;
    // Bytes from 0xF5 up passed the test for three bytes above, though they start no UTF-8
    // character; they are put back to a single byte here.
    if (c >= 0xF5) length = 1;
    if (length > 1 && text.size() >= length) {
        // The mask keeps the payload of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. The bytes 0xC3 0x89 give 3 << 6 | 9 = 0xC9, which folds to 0xE9 below, the
        // same as a lone byte 0xC9. So a typed Latin-1 character finds entries in UTF-8 too.
        std::uint32_t decoded = c & (0xFFu >> (length + 1));
        bool valid = true;
        for (std::size_t i = 1; i < length && valid; ++i) {
            valid = (byte(i) & 0xC0) == 0x80;
            decoded = (decoded << 6) | (byte(i) & 0x3Fu);
        }
        if (valid) c = decoded;
    }
    // 0xD7 is the multiplication sign in the middle of the Latin-1 capitals and has no small
    // letter 0x20 above it.
    const bool upper = (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7);
    return upper ? c + 0x20 : c;
}

} // namespace

int nextEntryStartingWith(const std::vector<std::string_view>& texts, int from, int character)
{
    const int n = static_cast<int>(texts.size());
    if (n == 0) return -1;
    const char typed = static_cast<char>(character);
    const std::uint32_t wanted = firstCharacterFolded(std::string_view(&typed, 1));
    // A start of -1 means no entry has the focus, and the search then begins at 0. Anything beyond
    // the ends is brought into range, which also keeps the remainder below from going negative.
    const int start = std::clamp(from, -1, n - 1);
    // The starting entry is tried last, after a full turn: with five entries and a start of 3 the
    // order is 4, 0, 1, 2, 3. Typing the same letter repeatedly thus steps through the entries
    // that begin with it.
    for (int step = 1; step <= n; ++step) {
        const int i = (start + step) % n;
        if (firstCharacterFolded(texts[static_cast<std::size_t>(i)]) == wanted) return i;
    }
    return -1;
}

void ListOrder::appendKey(std::string_view text, std::string& keys, KeyScratch& scratch) const
{
#ifdef _WIN32
    (void)scratch;
    win32::appendLinguisticKey(text, keys);
#else
    // Keys are appended, so many can share one buffer; comparing two of them byte by byte gives
    // the order of their texts. In this branch a key has the length of its text, and even a NUL
    // byte is kept.
    if (asBytes_) {
        const std::size_t at = keys.size();
        keys.resize(at + text.size());
        for (std::size_t i = 0; i < text.size(); ++i)
            keys[at + i] = static_cast<char>(fold_[static_cast<unsigned char>(text[i])]);
        return;
    }
    if (codePoints_) {
        appendCodePoints(text, keys);
        return;
    }
    fold(text, scratch.folded);
    std::wstring& weights = scratch.weights;
    // Four weights a character and one place for the terminator is a first guess that saves a call
    // to measure. When the result does not fit, the buffer's contents are unspecified, so the
    // transformation is run again with the exact size.
    weights.resize(scratch.folded.size() * 4 + 1);
    std::size_t n = std::wcsxfrm(weights.data(), scratch.folded.c_str(), weights.size());
    if (n >= weights.size()) {
        weights.resize(n + 1);
        n = std::wcsxfrm(weights.data(), scratch.folded.c_str(), weights.size());
    }
    for (std::size_t i = 0; i < n; ++i) appendOrdered(keys, static_cast<std::uint32_t>(weights[i]));
#endif
}

// The folded characters as they are, up to a NUL, as the collation reads them.
void ListOrder::appendCodePoints(std::string_view text, std::string& keys) const
{
    // A run of ASCII letters that fold to ASCII, as most texts are, goes one byte a byte.
    const std::size_t at = keys.size();
    // Room for the whole text is taken at once and filled in place; each way out of the loop cuts
    // the buffer back to what was written, so no filler bytes end up in the key.
    keys.resize(at + text.size());
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // The value 128 stands for a non-ASCII byte here, just enough to leave the loop at it; the
        // real character is read below.
        const wchar_t wc = byte < 128 ? fold_[byte] : 128;
        if (wc == 0) {
            keys.resize(at + i);
            return;
        }
        if (wc >= 128) break;
        keys[at + i] = static_cast<char>(wc);
    }
    keys.resize(at + i);
    std::mbstate_t state{};
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        wchar_t wc = 0;
        if (byte < 128) {
            wc = fold_[byte];
            ++i;
        } else {
            const std::size_t n = std::mbrtowc(&wc, text.data() + i, text.size() - i, &state);
            if (n == 0 || n > text.size() - i) { // no character here
                wc = static_cast<wchar_t>(byte);
                state = std::mbstate_t{};
                ++i;
            } else {
                i += n;
            }
            wc = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(wc)));
        }
        if (wc == 0) return;
        // appendOrdered writes a unit below 0x80 as one byte, as the loop above does, so it makes
        // no difference to the order where in a text the quick part ended.
        appendOrdered(keys, static_cast<std::uint32_t>(wc));
    }
}

std::string ListOrder::key(std::string_view text) const
{
    std::string key;
    KeyScratch scratch;
    appendKey(text, key, scratch);
    return key;
}

bool ListOrder::less(std::string_view a, std::string_view b) const
{
#ifdef _WIN32
    return win32::linguisticLess(a, b);
#else
    if (asBytes_)
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [this](char x, char y) {
            // Plain char may be signed, and a byte such as 0xE9 would then be a negative index
            // into the table; hence the cast.
            return fold_[static_cast<unsigned char>(x)] < fold_[static_cast<unsigned char>(y)];
        });
    // Two whole folded copies are made for one comparison, which is why sorting many texts goes
    // through keys instead.
    std::wstring fa, fb;
    fold(a, fa);
    fold(b, fb);
    return std::wcscoll(fa.c_str(), fb.c_str()) < 0;
#endif
}

namespace {

// The keys of many texts, each made once, side by side in one buffer. Each
// keeps the 8 key bytes after the start all the keys share, so that most
// comparisons are one comparison of two numbers.
class KeyedTexts {
public:
    explicit KeyedTexts(const ListOrder& order) : order_(order) {}
    void add(std::string_view text)
    {
        const std::size_t at = keys_.size();
        order_.appendKey(text, keys_, scratch_);
        // Offsets are stored and not pointers, as keys_ may move its storage with the next text
        // added.
        items_.push_back({at, keys_.size() - at});
    }
    // The positions of the texts in their order, ties in the order of their
    // adding: a stable radix sort by the 8 bytes after the shared start, then
    // the texts whose 8 bytes are the same by their whole keys.
    std::vector<std::size_t> order()
    {
        // Without this step, paths that all begin with the same folder would have equal prefixes
        // and nearly every comparison would fall back to the whole keys.
        const std::size_t shared = sharedStart();
        std::vector<Ranked> ranked(items_.size());
        for (std::size_t i = 0; i < items_.size(); ++i)
            ranked[i] = {prefixAfter(items_[i], shared), static_cast<std::uint32_t>(i)};
        radixSort(ranked);
        // Each round takes one run of equal prefixes. Different prefixes are already in their
        // final order; inside a run the whole keys decide, and stable_sort keeps equal keys in the
        // order of adding, which the radix sort has preserved.
        for (auto run = ranked.begin(); run != ranked.end();) {
            const auto end = std::find_if(run, ranked.end(), [&](const Ranked& r) { return r.prefix != run->prefix; });
            if (end - run > 1)
                std::stable_sort(run, end, [&](const Ranked& a, const Ranked& b) {
                    return key(items_[a.position]) < key(items_[b.position]);
                });
            run = end;
        }
        std::vector<std::size_t> out;
        out.reserve(ranked.size());
        for (const Ranked& r : ranked) out.push_back(r.position);
        return out;
    }

private:
    struct Item {
        std::size_t at, length;
    };
    struct Ranked {
        std::uint64_t prefix;
        std::uint32_t position;
    };
    // Least significant 16 bits first, each pass stable; a pass in which all
    // share their 16 bits is left out.
    static void radixSort(std::vector<Ranked>& ranked)
    {
        std::vector<Ranked> spare(ranked.size());
        std::vector<std::size_t> start(1 << 16);
        for (int shift = 0; shift < 64; shift += 16) {
            std::fill(start.begin(), start.end(), 0);
            for (const Ranked& r : ranked) ++start[(r.prefix >> shift) & 0xFFFF];
            // One bucket holding every item means this pass would change nothing. An empty list
            // also ends here, since its size 0 equals the empty counters.
            if (std::find(start.begin(), start.end(), ranked.size()) != start.end()) continue;
            std::size_t at = 0;
            // Counts turn into starting places: 2, 0, 3 become 0, 2, 2. exchange hands back the
            // old count while storing the sum so far.
            for (std::size_t& s : start) at += std::exchange(s, at);
            for (const Ranked& r : ranked) spare[start[(r.prefix >> shift) & 0xFFFF]++] = r;
            ranked.swap(spare);
        }
    }
    std::string_view key(const Item& item) const { return {keys_.data() + item.at, item.length}; }
    std::size_t sharedStart() const
    {
        if (items_.empty()) return 0;
        const std::string_view first = key(items_.front());
        std::size_t shared = first.size();
        for (const Item& item : items_) {
            const std::string_view k = key(item);
            // The length must be cut to that of k before the comparison, as mismatch is given an
            // end for the first range alone and would otherwise read past k.
            shared = std::min(shared, k.size());
            shared = static_cast<std::size_t>(std::mismatch(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(shared), k.begin()).first - first.begin());
        }
        return shared;
    }
    // The key bytes from the shared start on, big-endian, padded with zeros:
    // a shorter key comes first unless its bytes decide.
    std::uint64_t prefixAfter(const Item& item, std::size_t shared) const
    {
        std::uint64_t prefix = 0;
        const std::string_view k = key(item);
        for (std::size_t i = 0; i < 8; ++i)
            prefix = prefix << 8 | (shared + i < k.size() ? static_cast<unsigned char>(k[shared + i]) : 0u);
        return prefix;
    }

    const ListOrder& order_;
    std::string keys_;
    ListOrder::KeyScratch scratch_;
    std::vector<Item> items_;
};

} // namespace

ListBox::ListBox(std::string name, ListStyle style, bool sorted, Control* container)
    : Control(Kind::ListBox, std::move(name), container), style_(style), sorted_(sorted)
{
}

int ListBox::sortedPosition(std::string_view text) const
{
    const ListOrder& order = ListOrder::current();
    const std::string key = order.key(text);
    // Entries arriving in order, as when a list is filled, go at the end after one comparison.
    if (entries_.empty() || !(key < order.key(entries_.back().text))) return count();
    // upper_bound finds the place after entries with an equal key, so a later equal text goes
    // below the earlier ones, as the short cut above and the bulk sort do too. It relies on the
    // entries already being in the current order.
    auto it = std::upper_bound(entries_.begin(), entries_.end(), key,
                               [&](const std::string& k, const Entry& e) { return k < order.key(e.text); });
    return static_cast<int>(it - entries_.begin());
}

void ListBox::dropped(const Entry& e)
{
    // The entry must already be out of the list when this is called: an empty list means that no
    // view into the store is left, and the store can be emptied without copying.
    if (entries_.empty()) {
        store_.clear();
        unused_ = 0;
        return;
    }
    unused_ += e.text.size() + e.itemData.size();
    // Small leftovers are not worth a copy of what is listed.
    constexpr std::size_t kWorthCompacting = 256 * 1024;
    // Two conditions must hold. With 1 MiB held, more than 512 KiB must be unused; with 300 KiB
    // held, the fixed limit of 256 KiB decides.
    if (unused_ >= kWorthCompacting && unused_ > store_.held() / 2) compactStore();
}

void ListBox::compactStore()
{
    TextStore fresh;
    for (Entry& e : entries_) {
        // The entries are copied and pointed at the new store while the old one still exists.
        // Replacing store_ first would leave them nothing to copy from. Views of texts that
        // callers took earlier end with the old store.
        e.text = fresh.store(e.text);
        e.itemData = fresh.store(e.itemData);
    }
    store_ = std::move(fresh);
    unused_ = 0;
}

void ListBox::insertAt(int i, std::string_view text, std::string_view itemData)
{
    entries_.insert(entries_.begin() + i, stored(text, itemData));
    // The focus stays on the same entry: with the focus at 3, an insertion at 1 moves it to 4. A
    // focus of -1 is below any position and remains.
    if (listIndex_ >= i) ++listIndex_;
    changed(Change::Entries);
}

int ListBox::addItem(std::string_view text, std::string_view itemData)
{
    if (full()) return -1;
    int at = sorted_ ? sortedPosition(text) : count();
    insertAt(at, text, itemData);
    return at;
}

int ListBox::insertItem(std::string_view text, int index, std::string_view itemData)
{
    if (full() || index < 0 || index > count()) return -1;
    // A sorted list checks the index but does not use it; the position returned is the one the
    // order gave, which may be another.
    if (sorted_) return addItem(text, itemData);
    insertAt(index, text, itemData);
    return index;
}

std::size_t ListBox::room(std::size_t wanted) const
{
    // What does not fit under kMaxEntries is cut from the end of the arriving entries without a
    // message. The count must not exceed the limit, or the difference would turn into a huge
    // unsigned number.
    return std::min(wanted, static_cast<std::size_t>(kMaxEntries - count()));
}

// Each arriving entry is made once, in its place. A sorted list keys each
// text once and sorts the entries there and the arriving ones together, ties
// in the order of their arrival: the order that sorting the arriving ones in
// one by one gives, as the entries there are in order.
template <class TextOf, class EntryOf>
void ListBox::addEntries(std::size_t arriving, const TextOf& textOf, const EntryOf& entryOf)
{
    if (arriving == 0) return;
    if (!sorted_) {
        reserveForArriving(arriving);
        for (std::size_t i = 0; i < arriving; ++i) entries_.push_back(entryOf(i));
        changed(Change::Entries);
        return;
    }
    KeyedTexts keys(ListOrder::current());
    // Old entries are keyed first, then the arriving ones. The tie order rests on this, and so
    // does the test i < old below, which tells the two kinds apart by their number.
    for (const Entry& e : entries_) keys.add(e.text);
    for (std::size_t i = 0; i < arriving; ++i) keys.add(textOf(i));
    const std::size_t old = entries_.size();
    std::vector<Entry> merged;
    merged.reserve(old + arriving);
    int focus = -1;
    for (std::size_t i : keys.order()) {
        // listIndex_ still counts positions in the old list, so it is compared with i and
        // translated to the place the entry gets in merged. With no focus, -1 matches nothing and
        // focus stays -1.
        if (static_cast<int>(i) == listIndex_) focus = static_cast<int>(merged.size());
        merged.push_back(i < old ? std::move(entries_[i]) : entryOf(i - old));
    }
    entries_ = std::move(merged);
    listIndex_ = focus;
    changed(Change::Entries);
}

void ListBox::reserveForArriving(std::size_t arriving)
{
    // Many small additions must not each copy the list.
    if (entries_.capacity() < entries_.size() + arriving)
        entries_.reserve(std::max(entries_.size() + arriving, 2 * entries_.capacity()));
}

void ListBox::addItems(std::vector<std::string> texts, std::vector<std::string> itemData)
{
    // Missing item data becomes empty and surplus data is dropped, so that itemData[i] exists for
    // each text.
    itemData.resize(texts.size());
    addEntries(
        room(texts.size()), [&](std::size_t i) { return std::string_view(texts[i]); },
        [&](std::size_t i) { return stored(texts[i], itemData[i]); });
}

void ListBox::addCopies(const std::vector<ListEntryView>& entries)
{
    addEntries(
        room(entries.size()), [&](std::size_t i) { return entries[i].text; },
        [&](std::size_t i) { return stored(entries[i].text, entries[i].itemData); });
}

void ListBox::addEntriesOf(const ListBox& from)
{
    // Stored texts stay where they are, so a list may copy its own entries.
    const std::size_t arriving = from.entries_.size();
    // When a sorted list copies itself, an entry may already have been moved into merged when its
    // copy is made. Its text and data are views, which a move leaves readable.
    addEntries(
        room(arriving), [&](std::size_t i) { return from.entries_[i].text; },
        [&](std::size_t i) { return stored(from.entries_[i].text, from.entries_[i].itemData); });
}

void ListBox::takeEntriesOf(ListBox& from)
{
    if (&from == this) return;
    // The entries move with the store that holds their texts.
    std::vector<Entry> taken;
    // The source is emptied and its focus, scroll position and count of unused bytes reset before
    // changed() is called on it, so whoever is told sees a complete empty list.
    taken.swap(from.entries_);
    TextStore takenStore = std::move(from.store_);
    from.store_.clear();
    const std::size_t takenUnused = std::exchange(from.unused_, 0);
    from.listIndex_ = -1;
    from.topIndex_ = 0;
    from.changed(Change::Entries);
    // This list has to be cleared before it takes over the store: clear() empties store_ and would
    // wipe the texts just taken.
    clear();
    store_ = std::move(takenStore);
    unused_ = takenUnused;
    addEntries(
        room(taken.size()), [&](std::size_t i) { return taken[i].text; },
        [&](std::size_t i) { return Entry{taken[i].text, taken[i].itemData}; }); // neither selected nor ticked
}

void ListBox::setItemData(int i, std::string_view itemData)
{
    if (i < 0 || i >= count()) return;
    Entry& e = entries_[static_cast<std::size_t>(i)];
    const std::string_view old = e.itemData;
    // The new data must be in the entry before dropped() runs, as that may compact the store and
    // copies what the entry then refers to. Only the length of the old data is needed afterwards.
    e.itemData = store_.store(itemData); // nothing shown changes
    dropped({{}, old});
}

void ListBox::removeItem(int i)
{
    if (i < 0 || i >= count()) return;
    const Entry gone = entries_[static_cast<std::size_t>(i)];
    // The entry leaves the list before dropped() is called, which looks at whether any entry
    // remains.
    entries_.erase(entries_.begin() + i);
    dropped(gone);
    if (listIndex_ == i) listIndex_ = -1;
    else if (listIndex_ > i) --listIndex_;
    // The scroll position is held within the shorter list; for an empty list the upper bound is 0
    // rather than -1.
    topIndex_ = std::clamp(topIndex_, 0, std::max(0, count() - 1));
    changed(Change::Entries);
}

std::vector<std::string> ListBox::texts(int first) const
{
    std::vector<std::string> out;
    for (std::size_t i = static_cast<std::size_t>(std::max(0, first)); i < entries_.size(); ++i)
        out.emplace_back(entries_[i].text);
    return out;
}

std::vector<ListEntry> ListBox::entries(int first) const
{
    std::vector<ListEntry> out;
    for (std::size_t i = static_cast<std::size_t>(std::max(0, first)); i < entries_.size(); ++i)
        out.push_back({std::string(entries_[i].text), std::string(entries_[i].itemData)});
    return out;
}

void ListBox::removeSelected()
{
    std::vector<int> positions;
    for (int i = 0; i < count(); ++i)
        if (entries_[static_cast<std::size_t>(i)].selected) positions.push_back(i);
    removeItems(positions);
}

void ListBox::removeItems(const std::vector<int>& positions)
{
    std::size_t kept = 0, next = 0;
    int removedBeforeFocus = 0;
    bool focusRemoved = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Positions must ascend without repeats, as the walk waits for the next one and never goes
        // back; one out of order would keep those after it from being matched. For four entries
        // with 1 and 2 removed, the last one moves to place 1, and a focus on it goes from 3 to 1.
        const bool removing = next < positions.size() && positions[next] == static_cast<int>(i);
        if (removing) {
            ++next;
            unused_ += entries_[i].text.size() + entries_[i].itemData.size();
            if (static_cast<int>(i) < listIndex_) ++removedBeforeFocus;
            if (static_cast<int>(i) == listIndex_) focusRemoved = true;
            continue;
        }
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        ++kept;
    }
    if (kept == entries_.size()) return;
    entries_.resize(kept);
    // The lengths were already added in the loop, so an empty entry is passed just to have the
    // store emptied or compacted if it is time.
    dropped({});
    listIndex_ = focusRemoved ? -1 : (listIndex_ < 0 ? -1 : listIndex_ - removedBeforeFocus);
    topIndex_ = std::clamp(topIndex_, 0, std::max(0, count() - 1));
    changed(Change::Entries);
}

void ListBox::clear()
{
    // Clearing an empty list reports nothing, which spares a redraw.
    if (entries_.empty() && listIndex_ < 0) return;
    entries_.clear();
    store_.clear();
    unused_ = 0;
    listIndex_ = -1;
    topIndex_ = 0;
    changed(Change::Entries);
}

void ListBox::setSelected(int i, bool s)
{
    if (i < 0 || i >= count()) return;
    // In lists with a single selection this goes through setListIndex, which undoes the former
    // selection and raises click(). In a MultiSimple list the flag alone changes, without a click.
    if (style_ != ListStyle::MultiSimple && s) {
        setListIndex(i);
        return;
    }
    auto& e = entries_[static_cast<std::size_t>(i)];
    if (e.selected == s) return;
    e.selected = s;
    changed(Change::Selection);
}

int ListBox::selCount() const
{
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.selected; }));
}

void ListBox::setTicked(int i, bool t)
{
    if (i < 0 || i >= count()) return;
    auto& e = entries_[static_cast<std::size_t>(i)];
    if (e.ticked == t) return;
    e.ticked = t;
    changed(Change::Selection);
    // The event comes last, when the tick is stored, and e is not used after it: a handler may
    // change the list. Ticking by program raises it as well, but setting the same state again does
    // not, so a handler that repeats the value ends there.
    itemCheck(i);
}

bool ListBox::anyTicked() const
{
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.ticked; });
}

void ListBox::setListIndex(int i)
{
    // -1 is allowed and takes the focus away. Setting the index it already has raises no click(),
    // which is why userClick calls click() itself for a second click on the same entry.
    if (i < -1 || i >= count() || i == listIndex_) return;
    if (style_ != ListStyle::MultiSimple) {
        if (listIndex_ >= 0) entries_[static_cast<std::size_t>(listIndex_)].selected = false;
        if (i >= 0) entries_[static_cast<std::size_t>(i)].selected = true;
    }
    listIndex_ = i;
    changed(Change::Selection);
    click();
}

void ListBox::setTopIndex(int i)
{
    int top = std::clamp(i, 0, std::max(0, count() - 1));
    if (top == topIndex_) return;
    topIndex_ = top;
    changed(Change::Selection);
}

void ListBox::userClick(int i)
{
    if (!enabled() || i < 0 || i >= count()) return;
    if (style_ == ListStyle::MultiSimple) {
        auto& e = entries_[static_cast<std::size_t>(i)];
        e.selected = !e.selected;
        listIndex_ = i;
        changed(Change::Selection);
        click();
        return;
    }
    if (i == listIndex_) click();
    else setListIndex(i);
}

void ListBox::userClickBox(int i)
{
    if (!enabled() || i < 0 || i >= count()) return;
    if (style_ != ListStyle::CheckBox) {
        userClick(i);
        return;
    }
    // The focus is moved by hand and not through setListIndex, which would raise click() before
    // the tick has changed. This way itemCheck comes first and click() follows once.
    if (listIndex_ != i) {
        if (listIndex_ >= 0) entries_[static_cast<std::size_t>(listIndex_)].selected = false;
        entries_[static_cast<std::size_t>(i)].selected = true;
        listIndex_ = i;
    }
    auto& e = entries_[static_cast<std::size_t>(i)];
    e.ticked = !e.ticked;
    changed(Change::Selection);
    itemCheck(i);
    click();
}

void ListBox::userDoubleClick(int i)
{
    if (!enabled() || i < 0 || i >= count()) return;
    dblClick();
}

void ListBox::userKey(int keyCode, int character)
{
    if (!enabled()) return;
    const int last = count() - 1;
    // Without a focused entry, -1 serves as the position before the first, so Down goes to 0 and
    // PageDown to 9, or to the last entry of a shorter list.
    int target = listIndex_;
    switch (keyCode) {
    case key::Up: target = std::max(0, listIndex_ - 1); break;
    case key::Down: target = std::min(last, listIndex_ + 1); break;
    case key::Home: target = 0; break;
    case key::End: target = last; break;
    case key::PageUp: target = std::max(0, listIndex_ - 10); break;
    case key::PageDown: target = std::min(last, listIndex_ + 10); break;
    case key::Space:
        // With no focused entry the focus rectangle stands on the first one.
        if (listIndex_ < 0 && last >= 0 && style_ != ListStyle::Plain) moveFocus(0);
        if (listIndex_ >= 0) toggleFocused();
        // The focus may have moved to the first entry, or been changed by a handler, since target
        // was set; taking it again keeps the line after the switch from moving it back.
        target = listIndex_;
        break;
    default: break;
    }
    // In an empty list Home would aim at 0, which does not exist; the test of last holds that
    // back.
    if (last >= 0 && target != listIndex_) moveFocus(target);
    if (character == 0) return;
    int ch = character;
    // The handler can set ch to 0 to use up the character, and then no entry is looked for.
    keyPress(ch);
    if (ch != 0 && typeAhead_) findTyped(ch);
}

// Space: the selection of a simple multi-select list, the tick of a check-box list.
void ListBox::toggleFocused()
{
    // The caller has made sure that an entry has the focus; -1 would index far outside the list.
    auto& e = entries_[static_cast<std::size_t>(listIndex_)];
    if (style_ == ListStyle::MultiSimple) {
        e.selected = !e.selected;
        changed(Change::Selection);
        click();
    } else if (style_ == ListStyle::CheckBox) {
        // A tick by the keyboard is a tick: the same events as a click on the box.
        e.ticked = !e.ticked;
        changed(Change::Selection);
        itemCheck(listIndex_);
        click();
    }
}

void ListBox::moveFocus(int target)
{
    // setListIndex would raise click() here, which in this style belongs to a change of the
    // selection by the user and not to moving the rectangle.
    if (style_ == ListStyle::MultiSimple) { // moves the focus rectangle only
        listIndex_ = target;
        changed(Change::Selection);
    } else {
        setListIndex(target);
    }
}

void ListBox::findTyped(int character)
{
    // Space already toggles the focused entry, and control characters such as Enter or Backspace
    // start no search.
    if (character <= key::Space) return;
    std::vector<std::string_view> all;
    all.reserve(entries_.size());
    for (const Entry& e : entries_) all.push_back(e.text);
    const int found = nextEntryStartingWith(all, listIndex_, character);
    if (found >= 0 && found != listIndex_) moveFocus(found);
}

void ListBox::userScroll(int newTop)
{
    setTopIndex(newTop);
    scroll();
}

// ---- the other kinds --------------------------------------------------------

CommandButton::CommandButton(std::string name, std::string caption, Control* container)
    : Control(Kind::CommandButton, std::move(name), container)
{
    setCaption(std::move(caption));
}

PictureButton::PictureButton(std::string name, Picture p) : Control(Kind::PictureButton, std::move(name)), picture_(p) {}

void PictureButton::setPicture(Picture p)
{
    picture_ = p;
    changed();
}

Image::Image(std::string name, Picture p) : Control(Kind::Image, std::move(name)), picture_(p) {}

void Image::setStretch(bool s)
{
    stretch_ = s;
    changed();
}

Shape::Shape(std::string name) : Control(Kind::Shape, std::move(name)) {}

void Shape::setBorderColour(Colour c)
{
    if (border_ == c) return;
    border_ = c;
    changed();
}

void Shape::setBorderWidth(int w)
{
    if (borderWidth_ == w) return;
    borderWidth_ = w;
    changed();
}

void Shape::setRectangle(bool r)
{
    rectangle_ = r;
    changed();
}

CheckBox::CheckBox(std::string name, std::string caption, Control* container)
    : Control(Kind::CheckBox, std::move(name), container)
{
    setCaption(std::move(caption));
}

void CheckBox::setValue(int v)
{
    if (value_ == v) return;
    value_ = v;
    // A value set by program raises click() just as one set by the user does, so loading settings
    // runs the handlers too.
    changed();
    click();
}

void CheckBox::userClick()
{
    // Only 1 turns to 0; any other value, such as 2, becomes 1.
    if (enabled()) setValue(value_ == 1 ? 0 : 1);
}

OptionButton::OptionButton(std::string name, std::string caption, std::vector<OptionButton*>& group,
                           Control* container)
    : Control(Kind::OptionButton, std::move(name), container), group_(group)
{
    setCaption(std::move(caption));
    // The group is a vector owned by the caller and held by reference, so it must outlive its
    // buttons. Joining it here is what lets one button switch off the others.
    group_.push_back(this);
}

void OptionButton::setValue(bool v)
{
    if (value_ == v) return;
    if (v) {
        // The others go off before this one goes on and click() is raised, so a handler finds a
        // single button on. Those switched off report a change but get no click(). Setting false
        // leaves the rest of the group alone.
        for (OptionButton* other : group_) {
            if (other != this && other->value_) {
                other->value_ = false;
                other->changed();
            }
        }
    }
    value_ = v;
    changed();
    if (v) click();
}

void OptionButton::userClick()
{
    if (!enabled()) return;
    if (value_) click();
    else setValue(true);
}

Slider::Slider(std::string name, int min, int max) : Control(Kind::Slider, std::move(name)), min_(min), max_(max) {}

void Slider::setValue(int v)
{
    // Clamping comes before the comparison, so a value beyond the end raises no event when the
    // slider already stands there: 300 on a slider from 0 to 255 at 255 does nothing. min_ must
    // not exceed max_.
    v = std::clamp(v, min_, max_);
    if (v == value_) return;
    value_ = v;
    changed();
    change();
}

Label::Label(std::string name, std::string caption, Control* container)
    : Control(Kind::Label, std::move(name), container)
{
    setCaption(std::move(caption));
}

Frame::Frame(std::string name, std::string caption) : Control(Kind::Frame, std::move(name))
{
    setCaption(std::move(caption));
}

DriveList::DriveList(std::string name, Control* container) : Control(Kind::DriveList, std::move(name), container) {}

void DriveList::setEntries(std::vector<std::string> e)
{
    entries_ = std::move(e);
    changed(Change::Entries);
}

void DriveList::setDrive(std::string d)
{
    if (d == drive_) return;
    drive_ = std::move(d);
    changed();
    change();
}

namespace {
// "/a/b" gives "/", "/a", "/a/b"; on Windows "C:\a\b" gives "C:\", "C:\a", "C:\a\b".
std::vector<std::string> ancestorsOf(const std::string& path)
{
#ifdef _WIN32
    // For "C:\a\b" the first separator is at 2, so the root is the first three characters. Without
    // a separator the whole path counts as the root. The path must not be empty, which setPath
    // sees to.
    const std::size_t rootEnd = std::min(path.find_first_of(kSeparators), path.size() - 1) + 1;
    std::vector<std::string> out{path.substr(0, rootEnd)};
#else
    const std::size_t rootEnd = 1;
    std::vector<std::string> out{"/"};
#endif
    // Cutting before each separator after the root gives the folders on the way: in "/a/b" the one
    // at 2 yields "/a", and the line below adds the path itself.
    for (std::size_t i = rootEnd; i < path.size(); ++i)
        if (isSeparator(path[i])) out.push_back(path.substr(0, i));
    if (path.size() > rootEnd) out.push_back(isSeparator(path.back()) ? path.substr(0, path.size() - 1) : path);
    return out;
}
} // namespace

FolderList::FolderList(std::string name, Control* container) : Control(Kind::FolderList, std::move(name), container) {}

bool FolderList::setPath(const std::string& path)
{
    FolderEntries listing;
    // The folder is read before anything is changed, so a failure leaves path, rows and mark as
    // they were.
    if (!fs_ || path.empty() || !fs_->readFolder(path, listing)) return false;
    std::vector<std::string> rows = ancestorsOf(path);
    std::sort(listing.folders.begin(), listing.folders.end());
    for (const auto& f : listing.folders) rows.push_back(joinPath(path, f));
    rows_ = std::move(rows);
    marked_ = -1;
    // The comparison has to be made before path_ is overwritten. Reading the same folder again
    // thus refreshes the rows without raising change().
    bool moved = path != path_;
    path_ = path;
    changed(Change::Entries);
    if (moved) change();
    return true;
}

void FolderList::becameShown()
{
    if (!path_.empty()) setPath(path_); // a folder that has gone keeps the rows it had
}

void FolderList::userClick(int row)
{
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    marked_ = row;
    changed(Change::Selection);
}

void FolderList::userDoubleClick(int row)
{
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    const std::string folder = rows_[static_cast<std::size_t>(row)]; // a copy: setPath replaces the rows
    setPath(folder);
}

void FolderList::userKey(int keyCode, int character)
{
    const int last = static_cast<int>(rows_.size()) - 1;
    if (last < 0) return;
    switch (keyCode) {
    case key::Up: userClick(std::max(0, marked_ - 1)); return;
    case key::Down: userClick(std::min(last, marked_ + 1)); return;
    case key::Home: userClick(0); return;
    case key::End: userClick(last); return;
    case key::PageUp: userClick(std::max(0, marked_ - 10)); return;
    case key::PageDown: userClick(std::min(last, marked_ + 10)); return;
    // With no marked row this passes -1, which userDoubleClick turns away.
    case key::Enter: userDoubleClick(marked_); return;
    default: break;
    }
    if (character <= key::Space) return;
    std::vector<std::string> names;
    names.reserve(rows_.size());
    // Rows are whole paths, so the search is given their last parts; otherwise each would begin
    // with the root. The views passed on refer to names, which lives until the search is done.
    for (const std::string& row : rows_) names.push_back(fileNameOf(row));
    const int found = nextEntryStartingWith({names.begin(), names.end()}, marked_, character);
    if (found >= 0) userClick(found);
}

TreeView::TreeView(std::string name) : Control(Kind::TreeView, std::move(name)) {}

bool TreeView::contains(std::string_view text) const { return index_.find(text, textOf()) != TextIndex::kNone; }

void TreeView::addNode(std::string_view text)
{
    const auto next = static_cast<std::uint32_t>(nodes_.size());
    // insert returns next just when the text is new, and the node is then appended under that very
    // number. Nodes and index must keep in step, as the index reads its texts from the nodes;
    // clear() empties both for the same reason.
    if (index_.insert(text, next, textOf()) == next) nodes_.emplace_back(text);
}

void TreeView::clear()
{
    nodes_.clear();
    index_.clear();
}

Timer::Timer(std::string name) : Control(Kind::Timer, std::move(name)) {}

void Timer::setInterval(int ms)
{
    interval_ = ms;
    changed();
}

MenuItem::MenuItem(std::string name, std::string caption, std::string shortcut)
    : Control(Kind::Menu, std::move(name)), shortcut_(std::move(shortcut))
{
    setCaption(std::move(caption));
}

MenuItem& MenuItem::add(MenuItem& child)
{
    // The menu keeps a pointer and does not own the child, which must live as long as the menu
    // uses it. Returning the menu lets calls be chained.
    items_.push_back(&child);
    return *this;
}

PlayerHost::PlayerHost(std::string name) : Control(Kind::PlayerHost, std::move(name)) {}

CommonDialog::CommonDialog(std::string name) : Control(Kind::CommonDialog, std::move(name)) {}

} // namespace mubo
