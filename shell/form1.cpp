/*
 * Builds the main window in its starting state and then runs the connect steps on it. The
 * constructor calls buildControls first, which places the controls, gives them their colours and
 * fonts, hides what opens later, sets the tab order and fills the menus and the control
 * collection. Small local helpers apply position and look, so the layout reads as a list of calls.
 * No settings file is read here: the colours and visibility set are the ones the window has before
 * any stored choice is applied. File paths come from dataFile, which depends on appFolder, empty
 * until it is assigned.
 */
#include "shell/form1.h"

namespace mubo {

// Defined outside the class because it is a non-inline static member. It is set up at run time, so
// a Form1 built during the static initialisation of another source file could find it still empty.
const std::string Form1::kBanner = "Mubo! - the Mp3 File Manager - by the Mubo developers";

namespace {

const Colour kBlack = rgb(0, 0, 0);
const Colour kWhite = rgb(255, 255, 255);
// The back colour shared by the panels and most of their labels, boxes and buttons.
const Colour kPanelGrey = rgb(224, 224, 224);

// Bold comes before italic: font("Times New Roman", 9, true) is bold and upright, and italic needs
// both flags, as in (..., 9, true, true).
Font font(const char* name, double size, bool bold = false, bool italic = false)
{
    return Font{name, size, bold, italic};
}

// The order is left, top, width, height, so the right edge is left plus width: List1 at 3600 with
// width 4092 ends at 7692, leaving 108 before List4 at 7800. Controls built with a frame are
// placed from that frame's corner, not the window's.
void place(Control& c, double left, double top, double width, double height)
{
    c.move(left, top, width, height);
}

// The text colour comes before the back colour. All three properties are set on each call, so a
// caller with no font of its own must still pass one, such as Font{}.
void look(Control& c, Colour fore, Colour back, const Font& f)
{
    c.setForeColour(fore);
    c.setBackColour(back);
    c.setFont(f);
}

// The compiler joins the pieces of these texts with nothing between them, so a piece that is
// followed by another ends in its own space. Dropping that space would run two words together.
const char* const kWelcome1 =
    "Mubo! is an Mp3 File Manager. It automatically searches the selected drives for Mp3s and lists them in a "
    "user-friendly format. Mubo requires that there should NOT be more than two hyphens in the Mp3 filename.";
const char* const kWelcome2 =
    "The Drives need not be scanned everytime you run Mubo!. This is because Mubo! maintains it's own list of all "
    "the songs on your computer after the first time you scan for Mp3 Files. You can always re-scan later to "
    "incorporate changes, if any.";
const char* const kWelcome3 =
    "Mubo! can either use Winamp or Windows Media Player (Default)  to play Mp3s. You will find three List boxes "
    "once you run Mubo! The First one lists all the available artists and the second one may be used as a scratch "
    "playlist. The third list is the final playlist. Right clicking a song on the second playlist plays the "
    "selected file or clicking the play button plays the songs on the final playlist using the selected player.";
const char* const kCredit = "Mubo! was written by the Mubo developers. Enjoy your music!";
const char* const kThanks =
    "Mubo! - written by the Mubo developers. Thanks to everyone who tried it, found its faults and asked for more.";

} // namespace

// The platform is held by reference, not owned, so it must outlive the form. buildControls runs
// before the connect steps, so these find the controls placed and the menus filled.
Form1::Form1(Platform& platform) : Window("Form1"), os(platform)
{
    buildControls();
    connectStartup();
    connectLayout();
    connectViews();
    connectHelp();
    connectFeedback();
    connectLibrary();
    connectPrefs();
    connectPlaylists();
    connectPlayback();
    connectFileops();
}

// The folder is read anew at each call, so a path made before appFolder is set does not follow it
// later.
std::string Form1::dataFile(const std::string& name) const { return joinPath(appFolder, name); }

// Later statements override earlier ones here, for example a panel's back colour set near the end,
// so moving a block can change the result.
void Form1::buildControls()
{
    setCaption(kBanner);
    setBackColour(kBlack);
    // The main area and the panels are measured against this size. The rightmost edge is List4's,
    // 7800 + 3732 = 11532, and the lowest is that of the last button row, 7200 + 372 = 7572, so
    // both fit inside.
    setInnerSize(11724, 7980);

    // Main area: the four lists in Times New Roman 12 pt, white on black.
    const Font listFont = font("Times New Roman", 12);
    place(List2, 120, 2160, 3372, 3768);
    place(List1, 3600, 2160, 4092, 3720);
    place(List4, 7800, 2160, 3732, 3720);
    // List6 shares List4's corner and width and is only 24 taller, so the two cover each other. It
    // is hidden below, which leaves List4 as the final playlist shown at first.
    place(List6, 7800, 2160, 3732, 3744);
    for (ListBox* l : {&List2, &List1, &List4, &List6}) look(*l, kWhite, kBlack, listFont);
    List1.setTooltip("Selecting and right Clicking a File plays it!");
    List6.setVisible(false);
    // Letters are the commands of the playlists, so they do not search.
    for (ListBox* l : {&List1, &List4, &List6}) l->setTypeAhead(false);

    // Each shape starts at the corner of a list: Shape1 at List2, Shape2 at List1 and Shape3 at
    // the place List4 and List6 share. Moving a list means moving its shape too.
    place(Shape1, 120, 2160, 3375, 3255);
    place(Shape2, 3600, 2160, 4092, 3492);
    place(Shape3, 7800, 2160, 3732, 3492);

    // Each opening arrow shares its corner with the arrow that closes the same group: Picture1
    // with Picture4, Picture2 with Picture5, Picture3 with Picture6. Only one of a pair should be
    // visible at a time.
    place(Picture1, 1320, 6120, 1212, 252);
    place(Picture4, 1320, 6120, 1212, 255);
    place(Picture2, 5040, 6120, 1092, 252);
    place(Picture5, 5040, 6120, 1455, 255);
    place(Picture3, 8880, 6120, 1212, 252);
    place(Picture6, 8880, 6120, 1212, 255);
    place(Picture7, 8880, 1680, 1332, 252);
    Picture7.setTooltip("Play all songs on the final playlist");
    for (PictureButton* p : {&Picture1, &Picture4, &Picture2, &Picture5, &Picture3, &Picture6, &Picture7})
        p->setBackColour(kBlack);
    // The groups start closed, so the closing arrows are hidden and the opening ones stay.
    // Picture7, which plays the final playlist, starts hidden as well.
    for (PictureButton* p : {&Picture4, &Picture5, &Picture6, &Picture7}) p->setVisible(false);

    // Button groups, painted in their back colours, hidden until their arrow opens them.
    struct GroupButton {
        // A reference, so the loop below changes the form's own button and not a copy of it.
        CommandButton& button;
        double left, top, width, height;
        const char* tooltip;
        Colour back;
        Font font;
    };
    const Font artistFont = font("Comic Sans MS", 9, true, true);
    const Font scratchFont = font("Times New Roman", 9, true);
    const Font finalFont = font("Times New Roman", 9, true, true);
    // The grey and green backs repeat the normal colours of the artist and scratch groups in
    // buttonGroups, which the hover highlight restores. Change them in both places, or a button
    // will change colour after its first hover.
    const GroupButton groups[] = {
        {Command13, 1320, 6480, 1332, 252, "Selects all the Available Artists", rgb(128, 128, 128), artistFont},
        {Command14, 1320, 6720, 1332, 252, "Deselects all the Artists", rgb(128, 128, 128), artistFont},
        {Command8, 4200, 6480, 1572, 372, "Add all Files to the final Playlist", rgb(0, 128, 0), scratchFont},
        {Command1, 4200, 6840, 1572, 372, "Adds Selected files to the final Playlist", rgb(0, 128, 0), scratchFont},
        {Command9, 4200, 7200, 1572, 372, "Removes all files from playlist", rgb(0, 128, 0), scratchFont},
        {Command15, 5760, 6480, 1572, 372, "Deletes all Files Permanently!", rgb(0, 128, 0), scratchFont},
        {Command10, 5760, 6840, 1572, 372, "Deletes all selected files Permanently! (Or Simply 'Shift + D')",
         rgb(0, 128, 0), scratchFont},
        {Command2, 5760, 7200, 1572, 372, "Removes Selected files from the playlist", rgb(0, 128, 0), scratchFont},
        {Command11, 8280, 6600, 1452, 372, "Remove all Files From the list", rgb(128, 64, 0), finalFont},
        {Command12, 9600, 6600, 1332, 372, "Remove selected files from the list", rgb(128, 0, 0), finalFont},
        {Command3, 8280, 6960, 1332, 372, "Open a Saved playlist", rgb(128, 0, 0), finalFont},
        {Command4, 9600, 6960, 1332, 372, "Save the Current Playlist", rgb(128, 0, 0), finalFont},
    };
    for (const GroupButton& g : groups) {
        place(g.button, g.left, g.top, g.width, g.height);
        g.button.setTooltip(g.tooltip);
        look(g.button, kBlack, g.back, g.font);
        g.button.setVisible(false);
    }

    // Colour scheme editor, hidden until the preferences open it.
    place(Check1, 3840, 120, 2292, 252);
    look(Check1, rgb(255, 255, 0), kBlack, Font{});
    place(Check2, 6120, 120, 1932, 252);
    look(Check2, rgb(255, 255, 128), kBlack, Font{});
    place(Option1, 4080, 360, 972, 252);
    place(Option2, 5040, 360, 972, 252);
    place(Option3, 6000, 360, 1092, 252);
    // The group holds the option buttons that were constructed with it, Option1 to Option3, so the
    // loop needs no list of its own.
    for (OptionButton* o : colourListGroup) look(*o, rgb(192, 255, 192), kBlack, font("MS Sans Serif", 7.8, true));
    // One slider for each colour component, each with the range 0 to 255 given at its
    // construction.
    place(Slider1, 2160, 720, 2292, 384);
    Slider1.setTooltip("Adds red ");
    place(Slider2, 4560, 720, 2292, 384);
    Slider2.setTooltip("Adds Green");
    place(Slider3, 6960, 720, 2052, 384);
    Slider3.setTooltip("Adds Blue");
    // These two buttons lie over the button groups: accept covers 2760 to 5772 from top 6600,
    // while Command8 starts at 4200 and reaches down to 6852. The groups and the editor must
    // therefore not be shown together.
    place(accept, 2760, 6600, 3012, 372);
    look(accept, kBlack, rgb(255, 255, 128), font("Times New Roman", 10.8, true, true));
    place(cancel, 5760, 6600, 3012, 372);
    look(cancel, kBlack, rgb(255, 255, 128), font("Times New Roman", 12, true, true));
    // The type is spelled out because the entries point to different classes, and a plain braced
    // list could not settle on one common pointer type.
    for (Control* c : std::initializer_list<Control*>{&Check1, &Check2, &Option1, &Option2, &Option3, &Slider1,
                                                      &Slider2, &Slider3, &accept, &cancel})
        c->setVisible(false);

    // Work controls, never part of the layout.
    place(List3, 2160, 720, 1332, 624);
    place(List8, 120, 1440, 132, 240);
    place(TreeView1, 3480, 1200, 5172, 3612);
    TreeView1.setFont(listFont);
    place(MediaPlayer1, 3840, 1200, 3732, 864);
    // Only the two lists are hidden here; TreeView1 and MediaPlayer1 keep the visibility they were
    // constructed with.
    for (Control* c : std::initializer_list<Control*>{&List3, &List8}) c->setVisible(false);

    // Panels: light grey frames, hidden until opened.
    const Font panelBold = font("Times New Roman", 10.8, true);
    place(Frame1, 1560, 1680, 8532, 4692);
    Frame1.setFont(font("Times New Roman", 12, true));
    place(Check3, 600, 600, 3372, 372);
    Check3.setFont(font("MS Sans Serif", 9.6, true));
    place(Option4, 600, 1080, 3012, 492);
    Option4.setFont(panelBold);
    Option4.setTooltip("After initially scanning once, a backup file is used thereafter and scanning is avoided");
    place(Option5, 600, 1680, 2772, 612);
    Option5.setFont(panelBold);
    place(List5, 840, 2400, 2412, 1128);
    // Check5 spans 480 to 1092 from the top of the frame and Check4 lies wholly within that, 600
    // to 972, at the same left edge. Check4 is therefore hidden; showing it needs a new place for
    // one of them.
    place(Check5, 4560, 480, 3612, 612);
    Check5.setFont(panelBold);
    place(Check4, 4560, 600, 3612, 372);
    Check4.setVisible(false);
    // Label1, Drive1 and Dir1 together ask where Winamp is. They start hidden, as the question
    // matters only once Check3 chooses Winamp.
    place(Label1, 4560, 1320, 3612, 252);
    Label1.setFont(font("MS Sans Serif", 9.6, true));
    Label1.setVisible(false);
    place(Drive1, 5160, 1800, 3372, 288);
    Drive1.setVisible(false);
    place(Dir1, 4800, 2280, 3372, 1584);
    Dir1.setVisible(false);
    place(Check6, 720, 4080, 2892, 372);
    Check6.setFont(font("Times New Roman", 12, true));
    place(Command5, 5160, 4080, 1332, 372);
    Command5.setTooltip("The playlists will get cleared");
    place(Command16, 6600, 4080, 1212, 372);

    place(Frame2, 840, 600, 9852, 6732);
    Frame2.setFont(font("Times New Roman", 16.8, true));
    // Also used by the copy panel's label and buttons and by the drive selection frame, so a
    // change here reaches three panels.
    const Font welcomeFont = font("Times New Roman", 13.8);
    place(Label2, 240, 720, 9372, 972);
    Label2.setCaption(kWelcome1);
    place(Label3, 240, 1680, 9372, 972);
    Label3.setCaption(kWelcome2);
    place(Label4, 240, 2880, 9372, 2052);
    Label4.setCaption(kWelcome3);
    place(Label5, 240, 4920, 9372, 1092);
    Label5.setCaption(kCredit);
    place(Command00, 3600, 6120, 2652, 432);
    // Stands at the place of Command00, with which it shares the welcome panel: Command00 closes
    // the welcome of the first start, Command19 the same text opened from the menu. Only one may
    // be visible, and Command00 is the one at first.
    place(Command19, 3600, 6120, 2652, 492);
    Command19.setVisible(false);
    for (Control* c : std::initializer_list<Control*>{&Label2, &Label3, &Label4, &Label5, &Command00, &Command19})
        c->setFont(welcomeFont);

    place(Frame3, 840, 6120, 9852, 852);
    Frame3.setFont(font("Times New Roman", 12, true));
    place(Label6, 120, 360, 9492, 372);
    Label6.setCaption(kThanks);
    Label6.setFont(font("MS Sans Serif", 7.8, true));
    place(credit, 8160, 600, 972, 192);
    credit.setFont(font("MS Sans Serif", 7.8, true));

    place(Frame4, 1200, 2040, 9012, 3372);
    Frame4.setFont(font("MS Sans Serif", 12));
    place(Label7, 240, 480, 9972, 372);
    Label7.setFont(welcomeFont);
    place(Drive2, 240, 960, 4572, 288);
    place(Dir2, 240, 1440, 4572, 1800);
    place(Command6, 5520, 1560, 3012, 372);
    place(Command7, 5520, 2160, 3012, 372);
    for (Control* c : std::initializer_list<Control*>{&Command6, &Command7}) c->setFont(welcomeFont);

    place(Frame5, 3000, 2160, 5052, 3732);
    Frame5.setFont(welcomeFont);
    place(List7, 480, 720, 4092, 2208);
    place(Command17, 1200, 3120, 1212, 372);
    place(Command18, 2520, 3120, 1212, 372);
    for (Control* c : std::initializer_list<Control*>{&Command17, &Command18})
        c->setFont(font("Times New Roman", 12));

    // Panel children are light grey unless they have colours of their own.
    for (Control* c : std::initializer_list<Control*>{
             &Frame1, &Check3, &Option4, &Option5, &Check5, &Check4, &Label1, &Check6, &Frame2, &Label2, &Label3,
             &Label4, &Label5, &Command00, &Command19, &Frame3, &Label6, &Frame4, &Label7, &Frame5, &Command17,
             &Command18})
        c->setBackColour(kPanelGrey);
    // These two are left out of the grey list above, so the Accept and Cancel buttons of the
    // preferences stand out in white.
    for (Control* c : std::initializer_list<Control*>{&Command5, &Command16}) c->setBackColour(kWhite);
    for (Control* c : std::initializer_list<Control*>{&credit, &Command6, &Command7}) c->setBackColour(rgb(192, 192, 192));
    for (Frame* f : {&Frame1, &Frame2, &Frame3, &Frame4, &Frame5}) f->setVisible(false);
    // Lists inside panels are black on white, the reverse of the four main lists.
    for (Control* c : std::initializer_list<Control*>{&List5, &List7, &Drive1, &Dir1, &Drive2, &Dir2}) {
        c->setForeColour(kBlack);
        c->setBackColour(kWhite);
    }
    // Both folder lists keep to the platform's file system, which the form does not own. Dir1
    // looks for the Winamp folder, Dir2 for the folder to copy to.
    Dir1.setFileSystem(&os.fs);
    Dir2.setFileSystem(&os.fs);

    // Tab order; hidden controls, frames and labels are passed over.
    const std::pair<Control*, int> tabs[] = {
        {&MediaPlayer1, 0}, {&Picture7, 1}, {&Picture6, 2}, {&Picture5, 3}, {&Picture4, 4}, {&Picture3, 5},
        {&Picture2, 6}, {&Picture1, 7}, {&List2, 8}, {&TreeView1, 9}, {&List1, 10}, {&List4, 11},
        {&Command1, 12}, {&Command2, 13}, {&Command3, 14}, {&Command4, 15}, {&Command8, 16}, {&Command9, 17},
        {&Command10, 18}, {&Command11, 19}, {&Command12, 20}, {&Command13, 21}, {&Command14, 22},
        {&Command15, 23}, {&List3, 24}, {&Check1, 25}, {&Check2, 26}, {&Option1, 27}, {&Option2, 28},
        {&Option3, 29}, {&Slider1, 30}, {&Slider2, 31}, {&Slider3, 32}, {&accept, 33}, {&cancel, 34},
        {&Check3, 36}, {&Option4, 37}, {&Option5, 38}, {&List5, 39}, {&Check4, 40}, {&Command5, 41},
        {&Check5, 42}, {&Drive1, 44}, {&Dir1, 45}, {&Command00, 51}, {&Check6, 52}, {&credit, 55},
        {&Drive2, 58}, {&Dir2, 59}, {&Command6, 60}, {&Command7, 61}, {&Command16, 62}, {&List6, 63},
        {&List7, 65}, {&Command17, 66}, {&Command18, 67}, {&Command19, 68}, {&List8, 69}};
    // Each index is used once, but the numbers have gaps, such as 35 and 43. List6 has 63 although
    // it shares its place with List4, which has 11.
    for (const auto& [control, index] : tabs) control->setTabIndex(index);

    // Menu bar and the three popup menus.
    Function.add(open).add(Hotkeys).add(save).add(sodf).add(Scan).add(Exit);
    View.add(large).add(Compact);
    Settings.add(Preferences);
    help.add(mubo).add(credits);
    popy.add(play).add(atp).add(ada).add(cop).add(ds).add(dal).add(info).add(ra).add(rfl).add(rename);
    pop.add(openyh).add(pal).add(playall).add(save2).add(Shuffle).add(sort).add(remove).add(ral);
    pop3.add(sel).add(des);
    // Only these four go on the menu bar. popy, pop and pop3 are filled above but left out, since
    // they open as popup menus.
    for (MenuItem* m : {&Function, &View, &Settings, &help}) addMenu(*m);

    // The control collection, in one fixed order.
    for (Control* c : std::initializer_list<Control*>{
             &List2, &List1, &List4, &List6, &Shape1, &Shape2, &Shape3, &Picture1, &Picture4, &Picture2,
             &Picture5, &Picture3, &Picture6, &Picture7, &Command13, &Command14, &Command8, &Command1, &Command9,
             &Command15, &Command10, &Command2, &Command11, &Command12, &Command3, &Command4, &Check1, &Check2,
             &Option1, &Option2, &Option3, &Slider1, &Slider2, &Slider3, &accept, &cancel, &List3, &List8,
             &TreeView1, &MediaPlayer1, &CommonDialog1, &Timer1, &Frame1, &Check3, &Option4, &Option5, &List5,
             &Check5, &Check4, &Label1, &Drive1, &Dir1, &Check6, &Command5, &Command16, &Frame2, &Label2,
             &Label3, &Label4, &Label5, &Command00, &Command19, &Frame3, &Label6, &credit, &Frame4, &Label7,
             &Drive2, &Dir2, &Command6, &Command7, &Frame5, &List7, &Command17, &Command18, &Function, &open,
             &Hotkeys, &save, &sodf, &Scan, &Exit, &View, &large, &Compact, &Settings, &Preferences, &help,
             &mubo, &credits, &popy, &play, &atp, &ada, &cop, &ds, &dal, &info, &ra, &rfl, &rename, &pop,
             &openyh, &pal, &playall, &save2, &Shuffle, &sort, &remove, &ral, &pop3, &sel, &des})
        add(*c);
}

} // namespace mubo
