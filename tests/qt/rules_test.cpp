// The Qt layer's small rules: text bytes, pixels, filters, keys, pictures.

#include "platform/qt/list_box_view.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialogs.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace mubo;
using namespace mubo::qt;

// The choice is made for the whole string: one malformed sequence makes every byte Latin-1. In
// "Caf\xC3" the last byte opens a two-byte sequence that never ends, so it shows as the single
// character 0xC3. Sequences that are complete but forbidden fall back too: C0 AF is a two-byte
// form of "/", and F4 90 80 80 would be 0x110000, one past the last code point.
TEST(QtText, BytesShowAsUtf8OrElseLatin1)
{
    struct Case {
        const char* name;
        std::string bytes;
        QString shown;
    };
    const Case cases[] = {
        {"ascii", "Band - Live", "Band - Live"},
        {"utf-8", "Bj\xC3\xB6rk", QString::fromUtf8("Bj\xC3\xB6rk")},
        {"latin-1", "Bj\xF6rk", QString::fromLatin1("Bj\xF6rk")},
        {"cut-off sequence", "Caf\xC3", QString::fromLatin1("Caf\xC3")},
        {"overlong slash", "a\xC0\xAF", QString::fromLatin1("a\xC0\xAF")},
        {"surrogate half", "\xED\xA0\x80", QString::fromLatin1("\xED\xA0\x80")},
        {"four-byte sequence", "\xF0\x9F\x8E\xB5", QString::fromUtf8("\xF0\x9F\x8E\xB5")},
        {"above U+10FFFF", "\xF4\x90\x80\x80", QString::fromLatin1("\xF4\x90\x80\x80")},
        {"empty", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(toQString(c.bytes), c.shown) << c.name;
}

TEST(QtText, TypedTextBecomesUtf8Bytes)
{
    EXPECT_EQ(toBytes(QString::fromUtf8("Bj\xC3\xB6rk")), "Bj\xC3\xB6rk");
    // The character 0xE9 leaves as the two bytes C3 A9, not as one Latin-1 byte, so reading it
    // back takes the UTF-8 path.
    EXPECT_EQ(toQString(toBytes(QString::fromLatin1("Caf\xE9"))), QString::fromLatin1("Caf\xE9"));
}

TEST(QtPixels, TwipsRoundToPixelsEdgeByEdge)
{
    // A pixel is 15 twips. Each edge is rounded by itself and the size is the difference: the
    // right edge 120 + 3372 = 3492 gives 232.8, so 233, and 233 - 8 = 225.
    EXPECT_EQ(toPixels(Twips{120, 2160, 3372, 3768}), QRect(8, 144, 225, 251));
    // Left 7.4 rounds to 0 and right 22.4 to 1; top 7.6 rounds to 1 and bottom 22.6 to 2. Both
    // sides come out one pixel long.
    EXPECT_EQ(toPixels(Twips{7.4, 7.6, 15, 15}), QRect(0, 1, 1, 1));
    // Controls that touch in twips touch on screen, whatever the fractions.
    const QRect left = toPixels(Twips{0, 0, 1000, 300}), right = toPixels(Twips{1000, 0, 1000, 300});
    // The shared edge at 1000 twips is pixel 67 for both. QRect::right() is the last pixel inside,
    // 66, hence the + 1.
    EXPECT_EQ(left.right() + 1, right.left());
    // A negative width becomes 0 instead of an inverted rectangle.
    EXPECT_EQ(toPixels(Twips{100, 100, -50, 0}).size(), QSize(0, 0));
}

TEST(QtColours, ColourValuesAreRedPlusGreenTimes256PlusBlueTimes65536)
{
    EXPECT_EQ(toQColor(rgb(255, 255, 192)), QColor(255, 255, 192));
    // 8388608 is 128 * 65536, so blue alone; 65535 is 255 + 255 * 256, red and green without blue.
    EXPECT_EQ(toQColor(8388608), QColor(0, 0, 128));
    EXPECT_EQ(toQColor(65535), QColor(255, 255, 0));
}

// The input alternates descriptions and patterns, split by "|". Semicolons between patterns become
// spaces and pairs are joined by ";;". A description that already ends in its pattern does not get
// it twice, and a lone pattern serves as its own description.
TEST(QtDialogs, FilterListsBecomeQtFilters)
{
    struct Case {
        std::string filter;
        QString qt;
    };
    const Case cases[] = {
        {"Playlists (*.m3u)|*.m3u", "Playlists (*.m3u)"},
        {"Playlists|*.m3u;*.pls", "Playlists (*.m3u *.pls)"},
        {"Playlists (*.m3u)|*.m3u|All Files (*.*)|*.*", "Playlists (*.m3u);;All Files (*.*)"},
        {"*.m3u", "*.m3u (*.m3u)"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(toQtFilter(c.filter), c.qt) << c.filter;
}

// The code names the key and the character is what it types, so an unshifted Z has code 'Z' but
// character 'z'. The text alone cannot decide the character: keypad Enter and Escape arrive with
// none yet give 13 and 27, while Delete arrives with 0x7F and gives 0. The keypad modifier changes
// the code of 5 from '5' to 101, not its character.
TEST(QtKeys, KeysGiveTheToolkitsCodesAndCharacters)
{
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int code, character;
    };
    const Case cases[] = {
        {Qt::Key_Z, {}, "z", 'Z', 'z'},
        {Qt::Key_D, Qt::ShiftModifier, "D", 'D', 'D'},
        {Qt::Key_Return, {}, "\r", key::Enter, 13},
        {Qt::Key_Enter, Qt::KeypadModifier, "", key::Enter, 13},
        {Qt::Key_Escape, {}, "", key::Escape, 27},
        {Qt::Key_Space, {}, " ", key::Space, 32},
        {Qt::Key_Backspace, {}, "\b", 8, 8},
        {Qt::Key_Delete, {}, QString(QChar(0x7F)), 46, 0},
        {Qt::Key_Down, {}, "", key::Down, 0},
        {Qt::Key_PageUp, {}, "", key::PageUp, 0},
        {Qt::Key_Home, {}, "", key::Home, 0},
        {Qt::Key_5, {}, "5", '5', '5'},
        {Qt::Key_5, Qt::KeypadModifier, "5", 101, '5'},
        {Qt::Key_F1, {}, "", 112, 0},
        {Qt::Key_Shift, Qt::ShiftModifier, "", 16, 0},
        {Qt::Key_Eacute, {}, QString(QChar(0xE9)), 0, 0xE9},
        {Qt::Key_unknown, {}, QString(QChar(0x20AC)), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyCodeOf(c.qtKey, c.modifiers), c.code) << c.text.toStdString() << " " << c.qtKey;
        EXPECT_EQ(characterOf(c.qtKey, c.text), c.character) << c.text.toStdString() << " " << c.qtKey;
    }
}

namespace {

// The bounding box of the pixels of one colour.
QRect areaOf(const QImage& image, QColor colour)
{
    // Starts null, and uniting a null rectangle with a pixel gives that pixel. If the colour is
    // absent, the result stays null.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) box |= QRect(x, y, 1, 1);
    return box;
}

int countOf(const QImage& image, QColor colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}

} // namespace

TEST(QtPictures, ArrowsAreSolidTrianglesCentredOnBlack)
{
    struct Case {
        const char* name;
        Picture picture;
        QSize size;
        QColor colour;
        QSize triangle;
        int widestRow; // y of the triangle's widest row within its box, -1 for a column
    };
    const Case cases[] = {
        {"down", Picture::DownArrow, QSize(110, 21), QColor(255, 255, 0), QSize(21, 11), 0},
        {"up", Picture::UpArrow, QSize(113, 20), QColor(255, 255, 128), QSize(24, 12), 11},
        {"play", Picture::Play, QSize(113, 21), QColor(255, 255, 0), QSize(11, 13), -1},
    };
    for (const Case& c : cases) {
        const QImage& image = pictureImage(c.picture);
        EXPECT_EQ(image.size(), c.size) << c.name;
        const QRect box = areaOf(image, c.colour);
        EXPECT_EQ(box.size(), c.triangle) << c.name;
        // A spare width that is odd cannot be split evenly: the down arrow leaves 110 - 21 = 89
        // pixels, 44 on one side and 45 on the other, so a difference of 1 passes.
        EXPECT_LE(std::abs(box.left() - (image.width() - box.right() - 1)), 1) << c.name << " centred across";
        EXPECT_LE(std::abs(box.top() - (image.height() - box.bottom() - 1)), 1) << c.name << " centred down";
        // The two counts must fill the image, which rules out blended pixels along the slanted
        // edges.
        EXPECT_EQ(countOf(image, c.colour) + countOf(image, Qt::black), image.width() * image.height())
            << c.name << ": nothing but the triangle on black";
        // The widest row tells the direction: row 0 is the top, so the triangle points down, and
        // row 11 of 12 is the bottom, so it points up.
        if (c.widestRow >= 0) {
            int widest = 0;
            for (int x = box.left(); x <= box.right(); ++x) widest += image.pixelColor(x, box.top() + c.widestRow) == c.colour;
            EXPECT_EQ(widest, c.triangle.width()) << c.name << " points away from its widest row";
        } else {
            // The leftmost column must be filled over the full height, which puts the point on the
            // right.
            int tallest = 0;
            for (int y = box.top(); y <= box.bottom(); ++y) tallest += image.pixelColor(box.left(), y) == c.colour;
            EXPECT_EQ(tallest, c.triangle.height()) << c.name << " points right";
        }
    }
}

TEST(QtPictures, TheSplashPictureIs194By141InFullColour)
{
    const QImage& splash = pictureImage(Picture::Splash);
    EXPECT_EQ(splash.size(), QSize(194, 141));
    EXPECT_EQ(splash.depth(), 32);
    EXPECT_FALSE(splash.hasAlphaChannel());
    // Both samples are 5 pixels from the left, near the top and near the bottom, so only a change
    // down the picture can make them differ.
    EXPECT_NE(splash.pixelColor(5, 5), splash.pixelColor(5, 135)) << "a gradient, not a flat fill";
    EXPECT_GT(countOf(splash, QColor(255, 255, 0)), 100) << "the yellow title";
    EXPECT_TRUE(pictureImage(Picture::None).isNull());
    EXPECT_FALSE(windowIcon().isNull());
}
