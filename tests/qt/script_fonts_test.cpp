// Song names in any script: the lists draw them in the design's fonts, and
// where those stand-ins have no glyph for a character the font fallback finds
// one, so that no name shows as empty boxes. Latin text keeps the stand-ins.

#include "platform/qt/list_box_view.h"
#include "platform/qt/qt_front.h"
#include "platform/qt/qt_host.h"
#include "platform/window.h"
#include "tests/support/patience.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace mubo;
using mubo::qt::ListBoxView;

namespace {

// One list per design font in the styles the window draws entries and
// captions in; the main lists use Times New Roman 12.
struct DesignFont {
    const char* family;
    double size;
    bool bold;
    const char* standIn;
};

const DesignFont kFonts[] = {
    {"Times New Roman", 12, false, "Liberation Serif"},
    {"Times New Roman", 10.8, true, "Liberation Serif"},
    {"MS Sans Serif", 9.6, false, "Liberation Sans"},
    {"MS Sans Serif", 9.6, true, "Liberation Sans"},
    {"Comic Sans MS", 9, false, "Comic Neue"},
    {"Comic Sans MS", 9, true, "Comic Neue"},
};

class FontsWindow : public Window {
public:
    FontsWindow() : Window("Fonts")
    {
        double left = 0;
        for (const DesignFont& f : kFonts) {
            lists.push_back(std::make_unique<ListBox>("List" + std::to_string(lists.size()), ListStyle::MultiSimple,
                                                      false));
            ListBox& l = *lists.back();
            l.setFont(Font{f.family, f.size, f.bold});
            add(l);
            l.move(left, 0, 3000, 3000);
            left += 3000;
        }
        setInnerSize(left, 3000);
    }
    std::vector<std::unique_ptr<ListBox>> lists;
};

struct Name {
    const char* script;
    const char* text;
};

const Name kNames[] = {
    {"Japanese", "宇多田ヒカル - 初恋"},
    {"Chinese", "周杰伦 - 晴天"},
    {"Korean", "아이유 - 좋은 날"},
    {"Cyrillic", "Кино - Группа крови"},
    {"Greek", "Άννα Βίσση - Δώσ' μου"},
    {"Hebrew", "עומר אדם - תל אביב"},
    {"Arabic", "فيروز - نسم علينا الهوى"},
    {"Thai", "ธงไชย แมคอินไตย์"},
    {"Devanagari", "लता मंगेशकर - लग जा गले"},
    {"Latin with accents", "Sigur Rós - Hoppípolla"},
};

class ScriptFontsTest : public ::testing::Test {
protected:
    ScriptFontsTest()
    {
        top = front.attach(window, WindowLook::Main);
        for (const Name& n : kNames)
            for (auto& l : window.lists) l->addItem(n.text);
        window.load();
        window.show();
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        front.syncNow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(top, test::kPatienceMs));
    }

    ListBoxView* view(std::size_t list) const
    {
        return top->findChild<ListBoxView*>(QString::fromStdString(window.lists[list]->name()));
    }
    static std::string describe(const DesignFont& f)
    {
        return std::string(f.family) + (f.bold ? " bold" : "");
    }

    // The glyph runs Qt makes of a row's text in the view's font, the way the
    // row is drawn: one run per font that the fallback chain picked.
    static QList<QGlyphRun> glyphRunsOf(const ListBoxView* v, int row)
    {
        const QString text = v->model()->index(row, 0).data(Qt::DisplayRole).toString();
        QTextLayout layout(text, v->font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        return layout.glyphRuns();
    }

    QtHost host;
    FontsWindow window;
    QtFront front{host};
    QWidget* top = nullptr;
};

} // namespace

TEST_F(ScriptFontsTest, EveryCharacterOfEveryScriptHasAGlyph)
{
    for (std::size_t list = 0; list < std::size(kFonts); ++list) {
        const ListBoxView* v = view(list);
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(v->model()->rowCount(), static_cast<int>(std::size(kNames)));
        const std::string font = describe(kFonts[list]);
        for (int row = 0; row < v->model()->rowCount(); ++row) {
            const QList<QGlyphRun> runs = glyphRunsOf(v, row);
            ASSERT_FALSE(runs.isEmpty()) << font << ": " << kNames[row].script;
            for (const QGlyphRun& run : runs)
                for (quint32 glyph : run.glyphIndexes())
                    EXPECT_NE(glyph, 0u) << font << ": " << kNames[row].script << " text has a character without a glyph in "
                                         << run.rawFont().familyName().toStdString();
        }
    }
}

TEST_F(ScriptFontsTest, LatinTextKeepsTheStandInFonts)
{
    const auto isStandIn = [](const QGlyphRun& run, const DesignFont& f) {
        return run.rawFont().familyName().compare(f.standIn, Qt::CaseInsensitive) == 0;
    };
    for (std::size_t list = 0; list < std::size(kFonts); ++list) {
        const DesignFont& f = kFonts[list];
        const std::string font = describe(f);
        // Row 0 mixes Japanese with the Latin " - ": the Latin part stays in
        // the stand-in, the Japanese part comes from another font.
        const QList<QGlyphRun> mixed = glyphRunsOf(view(list), 0);
        ASSERT_EQ(mixed.size(), 2) << font;
        EXPECT_EQ(std::count_if(mixed.begin(), mixed.end(), [&](const QGlyphRun& r) { return isStandIn(r, f); }), 1)
            << font;
        const QList<QGlyphRun> latin = glyphRunsOf(view(list), static_cast<int>(std::size(kNames)) - 1);
        ASSERT_EQ(latin.size(), 1) << font;
        EXPECT_TRUE(isStandIn(latin[0], f)) << font << " drawn in " << latin[0].rawFont().familyName().toStdString();
    }
}
