// Entries of any length are drawn from a short copy, elided to the row.

#include "platform/qt/list_box_view.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_front.h"
#include "platform/qt/qt_host.h"
#include "platform/window.h"
#include "tests/support/patience.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

using namespace mubo;
using mubo::qt::ListBoxView;
using mubo::qt::ListSnapshot;

namespace {

// A window with one list that fills it: 3000 by 1500 twips is 200 by 100 pixels at 15 twips each,
// narrow enough for a long entry to overflow its row.
class ArtistsWindow : public Window {
public:
    ArtistsWindow() : Window("Artists")
    {
        Artists.setFont(Font{"Times New Roman", 12});
        add(Artists);
        Artists.move(0, 0, 3000, 1500);
        setInnerSize(3000, 1500);
    }
    ListBox Artists{"Artists", ListStyle::CheckBox, false};
};

class LongEntryTest : public ::testing::Test {
protected:
    LongEntryTest()
    {
        // The attach comes first because it makes the widgets among which findChild looks the list
        // up by its control's name.
        top = front.attach(window, WindowLook::Main);
        view = top->findChild<ListBoxView*>("Artists");
        window.load();
        window.show();
        settle();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(top, test::kPatienceMs));
    }
    void settle()
    {
        // Handling one event may post another, so the queue is run several times before the
        // widgets are brought level with the model.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        front.syncNow();
    }
    QImage rowImage(int row) const
    {
        const QRect r = view->visualRect(view->model()->index(row, 0));
        return view->viewport()->grab(r).toImage();
    }

    // The host is declared before the front that is built on it, and the front is destroyed first.
    // The two pointers are only looked up, not owned.
    QtHost host;
    ArtistsWindow window;
    QtFront front{host};
    QWidget* top = nullptr;
    ListBoxView* view = nullptr;
};

// One common format makes this a comparison of colours and size, not of how each grab happens to
// store its pixels.
bool sameImage(const QImage& a, const QImage& b) { return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32); }

} // namespace

TEST_F(LongEntryTest, TheSnapshotKeepsOnlyTheStartOfAHugeEntry)
{
    // 50 << 20 is 52,428,800 bytes, all ASCII, so the byte limit and the number of characters
    // shown are the same.
    window.Artists.addItem(std::string(50u << 20, 'A'));
    window.Artists.addItem("BAND");
    settle();
    ASSERT_EQ(view->snapshot().texts.size(), 2u);
    EXPECT_EQ(view->snapshot().texts[0], QString(static_cast<qsizetype>(ListSnapshot::kDrawnTextLimit), 'A'));
    EXPECT_EQ(view->snapshot().texts[1], "BAND");
    EXPECT_EQ(window.Artists.text(0).size(), std::size_t{50} << 20) << "the model keeps the whole entry";
}

TEST_F(LongEntryTest, ACutNeverSplitsAUtf8Character)
{
    std::string accented;
    while (accented.size() < 3 * ListSnapshot::kDrawnTextLimit) accented += "\xC3\xA9"; // é
    window.Artists.addItem("x" + accented); // the limit falls inside a character
    settle();
    const QString shown = view->snapshot().texts[0];
    // An even limit of 10, say, would hold the x and four whole characters in 9 bytes: 5
    // characters, half the limit.
    EXPECT_EQ(shown.size(), static_cast<qsizetype>(ListSnapshot::kDrawnTextLimit / 2));
    EXPECT_EQ(shown.mid(1), QString(shown.size() - 1, QChar(0xE9))) << "shown as UTF-8, not as Latin-1";
}

TEST_F(LongEntryTest, AnEntryWiderThanItsRowIsDrawnElidedToTheRow)
{
    window.Artists.addItem(std::string(200, 'W') + std::string(100000, 'i'));
    window.Artists.addItem("W");
    settle();
    const QRect r = view->visualRect(view->model()->index(0, 0));
    const int textWidth = r.right() - (r.left() + ListBoxView::kBoxRight);
    const QString elided = QFontMetrics(view->font()).elidedText(QString(200, 'W'), Qt::ElideRight, textWidth);
    // Makes sure the W's alone overflow the row, so the i's behind them cannot affect what is
    // drawn.
    ASSERT_TRUE(elided.endsWith(QChar(0x2026)));
    window.Artists.addItem(qt::toBytes(elided)); // what fits, ending in the ellipsis, as an entry of its own
    settle();
    EXPECT_TRUE(sameImage(rowImage(0), rowImage(2)));
    // A row with different text must differ, or the match above could come from two blank images.
    EXPECT_FALSE(sameImage(rowImage(0), rowImage(1)));
}
