/*
 * These tests check that the menu bar matches a fixed table of rows, item by item in walk order.
 * Each row gives an item's parent, name, kind, caption and shortcut, and an optional accessor.
 * Walk collects the items the bar's ForEach reaches, and ExpectRow compares one item with its row.
 * The first test builds a bar without the application object. The rest use ShellTest, which starts
 * the program, to check accessors, the font and size arrays filled at open, check marks, size
 * shortcuts, handler lookup whatever the letter case, and quit.
 */
#include <vector>

#include <QMenu>

#include "ShellFixture.h"

namespace {

// The menu bar as the user meets it: every item in menu order.
struct Row {
    const char* parent;  // "" for a menu of the bar
    const char* name;
    // ExpectRow checks three things against this letter. Only '-' rows may be separators. Only 'M'
    // and 'S' rows have a submenu. Only 'A' rows have Index() 0, and every other row expects -1.
    char kind;  // M menu, I item, S submenu, - separator, A first member of an item array
    const char* caption;
    const char* shortcut;
    // Null for rows with no accessor to check; AccessorsFindTheirItemsInTheApplicationsBar skips
    // those rows.
    fw::MenuItem* (*accessor)();
};

// These adapt the indexed array accessors to the no-argument accessor type, giving member 0 of the
// font and size arrays.
fw::MenuItem* Fonts0() { return thefonts(0); }
fw::MenuItem* Sizes0() { return thesizes(0); }

// The rows are built once on first call and shared by every test. Their order must be the bar's
// walk order, because the first test compares item i with row i. A menu comes before its items,
// and a submenu's items come right after its 'S' row.
const std::vector<Row>& Table() {
    // Each array row ('A') stands for the single "Untitled" member an array holds before the
    // application opens. After open, the fixture tests expect six sizes and one member per
    // installed font instead.
    static const std::vector<Row> rows = {
        {"", "FileMenu", 'M', "&File", "", nullptr},
        {"FileMenu", "Fileabout", 'I', "about...", "", Fileabout},
        {"FileMenu", "FileQuit", 'I', "&Quit", "Cmd+Q", nullptr},
        {"", "EditMenu", 'M', "&Edit", "", nullptr},
        {"EditMenu", "EditUndo", 'I', "&Undo", "Cmd+Z", nullptr},
        {"EditMenu", "UntitledMenu1", '-', "-", "", nullptr},
        {"EditMenu", "EditCut", 'I', "Cu&t", "Cmd+X", nullptr},
        {"EditMenu", "EditCopy", 'I', "&Copy", "Cmd+C", EditCopy},
        {"EditMenu", "EditPaste", 'I', "&Paste", "Cmd+V", nullptr},
        {"EditMenu", "EditClear", 'I', "&Delete", "", nullptr},
        {"EditMenu", "UntitledSeparator", '-', "-", "", nullptr},
        {"EditMenu", "EditCopyInput", 'I', "Copy Input", "Cmd+Option+c", EditCopyInput},
        {"EditMenu", "EditPasteInput", 'I', "Paste Input", "Cmd+Option+V", EditPasteInput},
        {"EditMenu", "UntitledSeparator3", '-', "-", "", nullptr},
        {"EditMenu", "EditClearEntrees", 'I', "Clear Entrees", "", EditClearEntrees},
        {"EditMenu", "UntitledSeparator0", '-', "-", "", nullptr},
        {"EditMenu", "EditSelectAll", 'I', "Select &All", "Cmd+A", nullptr},
        {"EditMenu", "EditSelectNone", 'I', "Select None", "Cmd+N", EditSelectNone},
        {"", "optionsMenu", 'M', "options", "", nullptr},
        {"optionsMenu", "editshowlist", 'I', "Show Main", "Cmd+M", editshowlist},
        {"optionsMenu", "Editfraction", 'I', "a/b", "Cmd+F", Editfraction},
        {"optionsMenu", "Editdecimal", 'I', "a.bcd....", "Cmd+D", Editdecimal},
        {"optionsMenu", "editarithmetic", 'I', "+-x\u00f7", "Cmd+=", editarithmetic},
        {"optionsMenu", "EditContinuedFraction", 'I', "cf[a;b,c, ..., ]", "Cmd+R", EditContinuedFraction},
        {"optionsMenu", "optionsList", 'I', "List", "Cmd+L", optionsList},
        {"optionsMenu", "UntitledSeparator10", '-', "-", "", nullptr},
        {"optionsMenu", "optionsShowPic", 'I', "Show CF Pic", "Cmd+P", optionsShowPic},
        {"optionsMenu", "optionsContinuedFraction", 'S', "Continued Fraction", "", optionsContinuedFraction},
        {"optionsContinuedFraction", "MenuCFcollapse", 'I', "Collapse", "Cmd+'", MenuCFcollapse},
        {"optionsContinuedFraction", "MenuCFunfold", 'I', "Unfold", "Cmd+;", MenuCFunfold},
        {"optionsContinuedFraction", "UntitledSeparator1", '-', "-", "", nullptr},
        {"optionsContinuedFraction", "CFexitUnfold", 'I', "exit", "Cmd+E", CFexitUnfold},
        {"optionsMenu", "optionsPicFont", 'S', "CF Pic Font", "", optionsPicFont},
        {"optionsPicFont", "PicFontDefault", 'I', "Default", "Cmd+Option+T", PicFontDefault},
        {"optionsPicFont", "PicFontMain", 'I', "Main", "Cmd+T", PicFontMain},
        {"optionsMenu", "UntitledSeparator7", '-', "-", "", nullptr},
        {"optionsMenu", "LongDivisionShowDivision", 'I', "Long Division", "Cmd+/", LongDivisionShowDivision},
        {"optionsMenu", "optionsinput", 'I', "\\", "Cmd+i", optionsinput},
        {"optionsMenu", "UntitledSeparator4", '-', "-", "", nullptr},
        {"optionsMenu", "editfont", 'S', "font", "", editfont},
        {"editfont", "thefonts", 'A', "Untitled", "", Fonts0},
        {"optionsMenu", "editsize", 'S', "font size", "", editsize},
        {"editsize", "thesizes", 'A', "Untitled", "", Sizes0},
        {"optionsMenu", "optionsmainfont", 'I', "main font is ___?", "", optionsmainfont},
        {"", "documentsMenu", 'M', "documents", "", nullptr},
        {"documentsMenu", "documentsHelp", 'I', "Program Help", "", documentsHelp},
        {"documentsMenu", "documentsCurrentReadMe", 'I', "Current \"Read Me\"", "", documentsCurrentReadMe},
        {"documentsMenu", "UntitledSeparator5", '-', "-", "", nullptr},
        {"documentsMenu", "documentsprogramcomments", 'I', "programmer comments", "", documentsprogramcomments},
        {"documentsMenu", "documentsTheory", 'I', "Rational Numbers etc.", "", documentsTheory},
        {"documentsMenu", "documentsinfinitesets", 'I', "Infinite sets", "", documentsinfinitesets},
        {"documentsMenu", "documentsLongDivision", 'I', "Long Division", "", documentsLongDivision},
        {"documentsMenu", "UntitledSeparator6", '-', "-", "", nullptr},
        {"documentsMenu", "documentsInternetHome", 'I', "Internet Home", "", documentsInternetHome},
        {"documentsMenu", "UntitledSeparator2", '-', "-", "", nullptr},
        {"documentsMenu", "documentsAllWindowsFront", 'I', "All Windows Front", "", documentsAllWindowsFront},
    };
    return rows;
}

// Only the bar itself is left out, so any other item ForEach passes, menus and submenus included,
// takes one slot and lines up with one table row.
std::vector<fw::MenuItem*> Walk(fw::MenuBar& bar) {
    std::vector<fw::MenuItem*> items;
    bar.ForEach([&](fw::MenuItem& m) {
        if (&m != &bar) items.push_back(&m);
    });
    return items;
}

// Every item, separators and menus included, is expected to have AutoEnable set.
void ExpectRow(const Row& row, fw::MenuItem& item, fw::MenuBar& bar) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(item.Name(), row.name);
    EXPECT_EQ(item.Text(), row.caption);
    EXPECT_EQ(item.KeyboardShortcut(), row.shortcut);
    EXPECT_TRUE(item.AutoEnable());
    // An item directly under the bar maps to "", the parent the table gives its top-level menus;
    // for any other item, the parent's name is used.
    const std::string parent = item.Parent() == &bar ? "" : item.Parent()->Name();
    EXPECT_EQ(parent, row.parent);
    EXPECT_EQ(item.IsSeparator(), row.kind == '-');
    EXPECT_EQ(item.Submenu() != nullptr, row.kind == 'M' || row.kind == 'S');
    EXPECT_EQ(item.Index(), row.kind == 'A' ? 0 : -1);
}

}  // namespace

// EnsureApplication is followed by a check that no application object is registered, so the bar
// here is built with Instance() null. The `class` keyword is needed because MenuBar1 also names a
// function, as MenuBar1() in the next test shows.
TEST(MenuBarBuild, TheBarIsBuiltWithoutTheApplicationObjectExactlyAsTabled) {
    fw::test::EnsureApplication();
    ASSERT_EQ(fw::Application::Instance(), nullptr);
    class MenuBar1 bar;
    const auto items = Walk(bar);
    // Sizes are asserted to be equal before the loop, so Table()[i] and items[i] are both in range
    // for every i.
    ASSERT_EQ(items.size(), Table().size());
    for (size_t i = 0; i < items.size(); ++i) ExpectRow(Table()[i], *items[i], bar);
    // Only these two items are checked for their special kinds, About and Quit.
    EXPECT_EQ(bar.Lookup("Fileabout")->GetKind(), fw::MenuItem::Kind::About);
    EXPECT_EQ(bar.Lookup("FileQuit")->GetKind(), fw::MenuItem::Kind::Quit);
    // Before the application opens, each item array holds one "Untitled" member.
    EXPECT_EQ(bar.Lookup("editfont")->Count(), 1u);
    EXPECT_EQ(bar.Lookup("editsize")->Count(), 1u);
}

using MenuBarTest = ShellTest;

// The first check ties the application's bar to MenuBar1(), so each accessor with a row is looked
// up in the running program's bar and must return the item with that row's name.
TEST_F(MenuBarTest, AccessorsFindTheirItemsInTheApplicationsBar) {
    EXPECT_EQ(App().GetMenuBar(), &MenuBar1());
    EXPECT_EQ(&App(), fw::Application::Instance());  // the object registered with the framework
    for (const Row& row : Table()) {
        if (!row.accessor) continue;
        SCOPED_TRACE(row.name);
        fw::MenuItem* item = row.accessor();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Name(), row.name);
    }
}

// Member i has the caption captions[i], the shortcut text of the digit i+1 and the shortcut
// Control plus that digit. For example, i = 2 gives "12", "3" and Control+3. Asking for index 6,
// one past the end, gives null.
TEST_F(MenuBarTest, OpenFillsTheSizeMenuWithSixSizesOnCommandOneToSix) {
    const char* captions[] = {"9", "10", "12", "14", "16", "18"};
    ASSERT_EQ(editsize()->Count(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        fw::MenuItem* item = thesizes(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(editsize()->Item(static_cast<size_t>(i)), item);
        EXPECT_EQ(item->Text(), captions[i]);
        EXPECT_EQ(item->KeyboardShortcut(), std::to_string(i + 1));
        EXPECT_EQ(item->Shortcut(), QKeyCombination(Qt::ControlModifier, static_cast<Qt::Key>(Qt::Key_1 + i)));
    }
    EXPECT_EQ(thesizes(6), nullptr);
}

// The font array follows fw::Fonts in order. For n fonts, thefonts(0..n-1) carry the font names,
// and thefonts(n) is null.
TEST_F(MenuBarTest, OpenListsTheInstalledFontsInTheirOrder) {
    const int n = fw::Fonts::Count();
    ASSERT_GT(n, 0);
    EXPECT_EQ(editfont()->Count(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) EXPECT_EQ(thefonts(i)->Text(), *fw::Fonts::Name(i));
    EXPECT_EQ(thefonts(n), nullptr);
}

// After one enabling pass, only size index 2 (caption "12") is checked, the default picture font
// is checked rather than the main one, and no font member is checked.
TEST_F(MenuBarTest, AtStartTwelveAndDefaultCarryTheCheckMarks) {
    fw::Application::RunEnablingPass();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(thesizes(i)->Checked(), i == 2) << i;
    EXPECT_TRUE(PicFontDefault()->Checked());
    EXPECT_FALSE(PicFontMain()->Checked());
    for (int i = 0; i < fw::Fonts::Count(); ++i) EXPECT_FALSE(thefonts(i)->Checked());
    // The application's items are enabled, the font and size members by their handlers.
    for (auto* item : {Fileabout(), editfont(), editsize(), optionsmainfont(), documentsHelp(), documentsTheory(),
                       documentsAllWindowsFront(), thesizes(5), thefonts(0)})
        EXPECT_TRUE(item->Enabled()) << item->Name();
}

// Pressing the digit i+1 in the main window sets both the application's current size and the edit
// field's text size to App::kSizes[i]. For example, "1" gives kSizes[0].
TEST_F(MenuBarTest, SizeShortcutsWorkInTheMainWindow) {
    for (int i = 0; i < 6; ++i) {
        fw::test::PressShortcut(Window1(), std::to_string(i + 1));
        EXPECT_EQ(App().fontsizeNow, App::kSizes[i]);
        EXPECT_EQ(Window1().EditField1().TextSize(), App::kSizes[i]);
    }
}

// Each binding adds a handler to Window1 under a name whose case may differ from the item's.
// DoMenuCommand must reach that handler once and pass on its true result.
TEST_F(MenuBarTest, WindowHandlersAreFoundWhateverTheirLetterCase) {
    // Registered names whose case differs from the item's.
    const std::pair<const char*, fw::MenuItem* (*)()> bindings[] = {
        {"editfraction", Editfraction}, {"Editfraction", Editfraction},     {"editdecimal", Editdecimal},
        {"Editarithmetic", editarithmetic}, {"picfontDefault", PicFontDefault}, {"picfontmain", PicFontMain},
    };
    for (const auto& [registered, item] : bindings) {
        SCOPED_TRACE(registered);
        int ran = 0;
        Window1().AddMenuHandler(registered, std::function<bool()>([&] {
                                     ++ran;
                                     return true;
                                 }));
        EXPECT_TRUE(fw::Application::DoMenuCommand(*item()));
        EXPECT_EQ(ran, 1);
    }
}

// The Cmd+Q shortcut pressed in the main window is expected to leave a quit requested.
TEST_F(MenuBarTest, QuitEndsTheRun) {
    fw::test::PressShortcut(Window1(), "Cmd+Q");
    EXPECT_TRUE(fw::Application::QuitRequested());
}
