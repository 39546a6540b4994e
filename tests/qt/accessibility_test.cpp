// A screen reader names every control: by its caption, by what it is for
// where it has none, and reads its tooltip as the description; both follow
// the model when the program changes them.

#include "tests/qt/qt_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>

using namespace mubo;
using namespace mubo::test;

namespace {

// Asks through the interface that Qt offers to screen readers, not the widget's own properties.
// Without an interface it records a failure and returns an empty text, so the caller's comparison
// still runs.
std::string accessibleText(QWidget* w, QAccessible::Text what)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    EXPECT_NE(face, nullptr);
    return face ? face->text(what).toStdString() : std::string();
}

// An unknown control gives an empty name, which fails the comparison with the expected one instead
// of crashing.
std::string nameOf(const QtRun& run, const char* control)
{
    QWidget* w = run.widget(control);
    return w ? accessibleText(w, QAccessible::Name) : std::string();
}

std::string descriptionOf(const QtRun& run, const char* control)
{
    QWidget* w = run.widget(control);
    return w ? accessibleText(w, QAccessible::Description) : std::string();
}

} // namespace

TEST(QtAccessibility, EveryKindOfControlHasAName)
{
    QtRun run;
    run.start();
    struct Case {
        const char* control;
        const char* name;
        const char* description;
    };
    // An empty description means that the control has no tooltip at the start.
    const Case cases[] = {
        {"List2", "Artists list", ""},
        {"List1", "Scratch playlist", "Selecting and right Clicking a File plays it!"},
        {"List4", "Final playlist", ""},
        {"Command1", "Add to playlist", "Adds Selected files to the final Playlist"},
        {"Command00", "Yeah, Yeah.....", ""},
        {"Picture2", "Show the scratch playlist buttons", ""},
        {"Picture7", "Play all", "Play all songs on the final playlist"},
        {"Check3", "Use Winamp to play", ""},
        {"Option4", "Do not scan for Mp3s during startup",
         "After initially scanning once, a backup file is used thereafter and scanning is avoided"},
        {"Slider1", "Red slider", "Adds red"},
        {"Frame1", "Settings", ""},
        {"Label1", "Tell me where Winamp's located", ""},
        {"Drive1", "Winamp's drive", ""},
        {"Dir2", "Destination folder list", ""},
        {"List3", "List3", ""}, // a hidden work list: nothing better than its name
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameOf(run, c.control), c.name) << c.control;
        EXPECT_EQ(descriptionOf(run, c.control), c.description) << c.control;
    }
}

TEST(QtAccessibility, NamesFollowTheCaptionAndTooltip)
{
    QtRun run;
    run.start();
    // A single ampersand marks the shortcut letter and is left out of the name; a doubled one
    // stands for one real ampersand.
    run.form.Command1.setCaption("&Add && go");
    run.form.Check3.setCaption("");
    run.form.Check3.setTooltip("Winamp plays");
    run.form.List2.setTooltip("Total Number of artists : 2");
    // The changes are made on the model, and the widgets must have taken them over before they are
    // asked.
    run.settle();
    EXPECT_EQ(nameOf(run, "Command1"), "Add & go");
    EXPECT_EQ(nameOf(run, "Check3"), "Winamp plays") << "no caption: the tooltip names it";
    // The tooltip becomes the name only where there is nothing better: this list keeps its own
    // name and gets the tooltip as description.
    EXPECT_EQ(nameOf(run, "List2"), "Artists list");
    EXPECT_EQ(descriptionOf(run, "List2"), "Total Number of artists : 2");
}

TEST(QtAccessibility, TheFocusedListIsNamed)
{
    QtRun run;
    run.start();
    // Qt gives a widget the keyboard focus only in an active window, and only if it is visible,
    // hence the steps down to the wait.
    run.activate();
    run.form.Frame2.setVisible(false);
    run.form.Frame1.setVisible(false);
    run.form.List2.setVisible(true);
    run.settle();
    QWidget* artists = run.widget("List2");
    artists->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([artists] { return artists->hasFocus(); }, kPatienceMs));
    // Goes from the window down to whatever has the focus, so it also proves that the focus itself
    // is reported, not just that the list has a name.
    QAccessibleInterface* focused = QAccessible::queryAccessibleInterface(run.mainWindow())->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->text(QAccessible::Name).toStdString(), "Artists list");
}
