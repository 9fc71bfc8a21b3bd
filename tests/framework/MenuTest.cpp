/*
 * Tests the menu bar layer. SetUp builds a bar with File, Edit and options menus, the last holding
 * a "font size" submenu with member 0 of the array "thesizes". It gives the bar to a TestApp and
 * registers that app, and TearDown unregisters it. Commands from a menu or a shortcut go to
 * handlers registered by name on windows or on the app, and an enabling pass first calls the app's
 * enabling event, then the window's. The tests cover lookups and array growth, shortcut parsing,
 * the order of dispatch, each window's own bar, how items are drawn and the bar's width.
 */
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>

#include "FrameworkFixture.h"

namespace {

// Counts calls to the app's enabling event and runs an optional hook there, so tests can see when
// a pass happened and change items during it.
class TestApp : public fw::Application {
public:
    void Event_EnableMenuItems() override {
        ++enablings;
        if (onEnable) onEnable();
    }
    int enablings = 0;
    std::function<void()> onEnable;
};

class MenuTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        bar = std::make_unique<fw::MenuBar>();
        fw::MenuItem* file = bar->Append(Item("FileMenu", "&File"));
        auto quit = Item("FileQuit", "&Quit", "Cmd+Q");
        // Marked as the quit item, which is what lets Cmd+Q set QuitRequested in a test below.
        quit->SetKind(fw::MenuItem::Kind::Quit);
        file->Append(std::move(quit));
        fw::MenuItem* edit = bar->Append(Item("EditMenu", "&Edit"));
        edit->Append(Item("EditCopy", "&Copy", "Cmd+C"));
        edit->Append(Item("EditPaste", "&Paste", "Cmd+V"));
        // A caption of "-" makes the item a separator.
        edit->Append(Item("Sep", "-"));
        edit->Append(Item("EditCopyInput", "Copy Input", "Cmd+Option+c"));
        fw::MenuItem* options = bar->Append(Item("optionsMenu", "options"));
        options->Append(Item("Editfraction", "a/b", "Cmd+F"));
        fw::MenuItem* sizes = options->Append(Item("editsize", "font size"));
        auto first = Item("thesizes", "9");
        // Index 0 makes this the first member of the array "thesizes"; InstallClone adds later
        // members after the highest one.
        first->SetIndex(0);
        sizes->Append(std::move(first));
        app.SetMenuBar(bar.get());
        // Registered so that DoMenuCommand and the enabling pass reach this app; TearDown
        // registers nullptr, so the app, a member that ends with the test, is not left registered.
        fw::Application::Register(&app);
    }
    void TearDown() override {
        FrameworkTest::TearDown();
        fw::Application::Register(nullptr);
    }
    std::unique_ptr<fw::MenuBar> bar;
    TestApp app;
};

}  // namespace

TEST_F(MenuTest, ItemsAreFoundByNameAndArraysGrowAfterTheirLastMember) {
    EXPECT_EQ(bar->Lookup("EditCopy")->Text(), "&Copy");
    EXPECT_EQ(bar->Lookup("nothing"), nullptr);
    // A clone of an array name goes after the highest member and takes the next index: 0 exists,
    // so this one is 1, and the next is 2.
    fw::MenuItem* second = bar->InstallClone(Item("thesizes", "10"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Index(), 1);
    fw::MenuItem* third = bar->InstallClone(Item("thesizes", "12"));
    EXPECT_EQ(third->Index(), 2);
    EXPECT_EQ(bar->Lookup("thesizes", 2), third);
    // An index beyond the last member gives nullptr, as an unknown name does.
    EXPECT_EQ(bar->Lookup("thesizes", 3), nullptr);
    fw::MenuItem* submenu = bar->Lookup("editsize");
    // The submenu holds the three members, and its Qt menu has one action for each.
    ASSERT_EQ(submenu->Count(), 3u);
    EXPECT_EQ(submenu->Item(1), second);
    EXPECT_EQ(submenu->Submenu()->actions().size(), 3);
    // A name that is no array in the bar gets no clone.
    EXPECT_EQ(bar->InstallClone(Item("nosuch", "x")), nullptr);
}

// A long array is grown without a search of the whole bar per member; a
// member added, renumbered or renamed in between still decides where the
// array ends.
TEST_F(MenuTest, AnArrayEndsAtItsHighestMemberWhateverChangedBetweenClones) {
    fw::MenuItem* sizes = bar->Lookup("editsize");
    bar->InstallClone(Item("thesizes", "10"));
    auto stray = Item("thesizes", "stray");
    stray->SetIndex(5);
    fw::MenuItem* edit = bar->Lookup("EditMenu");
    // A member with index 5 placed in the Edit menu becomes the highest, so the next clone is 6
    // and goes right after it, at Edit position 2.
    fw::MenuItem* strayAdded = edit->Insert(1, std::move(stray));
    fw::MenuItem* afterStray = bar->InstallClone(Item("thesizes", "after stray"));
    EXPECT_EQ(afterStray->Index(), 6);
    EXPECT_EQ(edit->Item(2), afterStray);

    // Renumbering member 0 to 9 makes it the highest: the next clone is 10 and goes after it, at
    // position 1 of the sizes submenu.
    bar->Lookup("thesizes", 0)->SetIndex(9);
    fw::MenuItem* afterRenumbered = bar->InstallClone(Item("thesizes", "after renumbered"));
    EXPECT_EQ(afterRenumbered->Index(), 10);
    EXPECT_EQ(sizes->Item(1), afterRenumbered);

    // Renaming members 10, 5 and 6 leaves 9 as the highest "thesizes", so the next clone is again
    // 10 and is again put in after member 9.
    afterRenumbered->SetName("other");
    strayAdded->SetName("other");
    afterStray->SetName("other");
    fw::MenuItem* afterRenamed = bar->InstallClone(Item("thesizes", "after renamed"));
    EXPECT_EQ(afterRenamed->Index(), 10);
    EXPECT_EQ(sizes->Item(1), afterRenamed);
}

TEST_F(MenuTest, ShortcutTextsAndCaptions) {
    // Cmd maps to Control, and (next line) Option maps to Shift; a lower-case letter still names
    // its key.
    EXPECT_EQ(fw::ParseShortcut("Cmd+Q"), QKeyCombination(Qt::ControlModifier, Qt::Key_Q));
    EXPECT_EQ(fw::ParseShortcut("Cmd+Option+c"), QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C));
    EXPECT_EQ(fw::ParseShortcut("Cmd+="), QKeyCombination(Qt::ControlModifier, Qt::Key_Equal));
    EXPECT_EQ(fw::ParseShortcut("Cmd+'"), QKeyCombination(Qt::ControlModifier, Qt::Key_Apostrophe));
    EXPECT_EQ(fw::ParseShortcut("Cmd+;"), QKeyCombination(Qt::ControlModifier, Qt::Key_Semicolon));
    EXPECT_EQ(fw::ParseShortcut("Cmd+/"), QKeyCombination(Qt::ControlModifier, Qt::Key_Slash));
    // A key with no modifier still gets Cmd.
    EXPECT_EQ(fw::ParseShortcut("4"), QKeyCombination(Qt::ControlModifier, Qt::Key_4));  // a key alone: Cmd with it
    // An empty text and an unknown modifier both give no shortcut.
    EXPECT_EQ(fw::ParseShortcut(""), std::nullopt);
    EXPECT_EQ(fw::ParseShortcut("Hyper+Q"), std::nullopt);
    // The menu shows the caption with its access letter and the shortcut after a tab.
    EXPECT_EQ(bar->Lookup("EditCopyInput")->Action()->text(), QStringLiteral("Copy Input\tCtrl+Shift+C"));
    // The "Sep" item, captioned "-", becomes a separator action.
    EXPECT_TRUE(bar->Lookup("Sep")->Action()->isSeparator());
}

TEST_F(MenuTest, HandlersMatchTheItemNameWithoutLetterCase) {
    ProbeA::build = [](ProbeA& w) {
        // Registered in lower case for an item named "Editfraction": names match without regard to
        // letter case.
        w.AddMenuHandler("editfraction", std::function<bool()>([&w] {
                             w.keys.push_back("fraction");
                             return false;
                         }));
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    // DoMenuCommand reports true here although the handler returns false.
    EXPECT_TRUE(fw::Application::DoMenuCommand(*bar->Lookup("Editfraction")));
    EXPECT_EQ(w.keys, std::vector<std::string>{"fraction"});
    // Asking whether a handler exists ignores letter case too.
    EXPECT_TRUE(w.HasMenuHandler("EDITFRACTION"));
}

TEST_F(MenuTest, ACommandGoesToTheFrontWindowElseToTheApplication) {
    std::vector<std::string> ran;
    app.AddMenuHandler("EditCopyInput", std::function<bool()>([&] {
                           ran.push_back("app");
                           return true;
                       }));
    ProbeA::build = [&](ProbeA& w) {
        w.AddMenuHandler("editcopyinput", std::function<bool()>([&] {
                             ran.push_back("A");
                             return true;
                         }));
    };
    ProbeB::build = [&](ProbeB& w) {
        w.AddMenuHandler("editcopyinput", std::function<bool()>([&] {
                             ran.push_back("B declines");
                             return false;  // not handled: the application gets it
                         }));
    };
    // A is in front: its handler runs and returns true, so the app's is not asked.
    ProbeA& a = fw::Window::Accessor<ProbeA>();
    fw::Application::DoMenuCommand(*bar->Lookup("EditCopyInput"));
    // B is now in front and declines, so the command goes on to the app.
    ProbeB& b = fw::Window::Accessor<ProbeB>();
    fw::Application::DoMenuCommand(*bar->Lookup("EditCopyInput"));
    // With B closed and C opened, C is in front and has no handler, so the app gets the command
    // even though A still has one.
    b.Close();
    ProbeC::Reset();
    fw::Window::Accessor<ProbeC>();  // a window without a handler of that name
    fw::Application::DoMenuCommand(*bar->Lookup("EditCopyInput"));
    EXPECT_EQ(ran, (std::vector<std::string>{"A", "B declines", "app", "app"}));
    (void)a;
}

TEST_F(MenuTest, ArrayMembersGiveTheApplicationTheirIndex) {
    bar->InstallClone(Item("thesizes", "10"));
    std::vector<int32_t> chosen;
    // A handler that takes an int32_t gets the index of the chosen member.
    app.AddMenuHandler("thesizes", std::function<bool(int32_t)>([&](int32_t i) {
                           chosen.push_back(i);
                           return false;
                       }));
    fw::Window::Accessor<ProbeA>();
    fw::Application::DoMenuCommand(*bar->Lookup("thesizes", 1));
    fw::Application::DoMenuCommand(*bar->Lookup("thesizes", 0));
    EXPECT_EQ(chosen, (std::vector<int32_t>{1, 0}));
}

TEST_F(MenuTest, EnablingPassFollowsHandlersThenTheEnablingEvents) {
    app.AddMenuHandler("EditCopyInput", std::function<bool()>([] { return true; }));
    // Runs in the window's enabling event; since that comes after the app's, disabling
    // EditCopyInput here wins over the app's handler that would enable it.
    ProbeA::onEnable = [this](ProbeA&) {
        bar->Lookup("EditCopyInput")->SetEnabled(false);
        bar->Lookup("Editfraction")->Enable();
        bar->Lookup("Editfraction")->SetChecked(true);
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    fw::Application::RunEnablingPass();
    EXPECT_EQ(app.enablings, 1);
    EXPECT_EQ(w.enablings, 1);
    EXPECT_FALSE(bar->Lookup("EditCopyInput")->Enabled());  // the window's event came last
    EXPECT_TRUE(bar->Lookup("Editfraction")->Enabled());
    EXPECT_TRUE(bar->Lookup("Editfraction")->Action()->isChecked());
    // Paste has neither a handler nor a text control to act on, so the pass leaves it disabled.
    EXPECT_FALSE(bar->Lookup("EditPaste")->Enabled());  // no handler, no text control
    // The quit item stays enabled without any handler.
    EXPECT_TRUE(bar->Lookup("FileQuit")->Enabled());
    // A disabled item does not run when chosen.
    EXPECT_FALSE(fw::Application::DoMenuCommand(*bar->Lookup("EditCopyInput")));
}

TEST_F(MenuTest, ShortcutsRunTheEnablingPassFirst) {
    int ran = 0;
    app.AddMenuHandler("Editfraction", std::function<bool()>([&] {
                           ++ran;
                           return true;
                       }));
    bool allow = false;
    // The app's enabling event decides the item's state on each pass.
    app.onEnable = [&] { bar->Lookup("Editfraction")->SetEnabled(allow); };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    // The press runs a pass first; with allow false the item is disabled, so the handler does not
    // run.
    fw::test::PressShortcut(w, "Cmd+F");
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(app.enablings, 1);
    allow = true;
    // Now the pass enables the item, and the shortcut runs the handler once.
    fw::test::PressShortcut(w, "Cmd+F");
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(w.keys.empty());  // the shortcut went to the menu, not to the window
}

TEST_F(MenuTest, EveryDocumentWindowShowsTheBarAndAnswersItsShortcuts) {
    ProbeA& a = fw::Window::Accessor<ProbeA>();
    ProbeB& b = fw::Window::Accessor<ProbeB>();
    for (fw::Window* w : {static_cast<fw::Window*>(&a), static_cast<fw::Window*>(&b)}) {
        auto* menuBar = w->Widget()->findChild<QMenuBar*>();
        ASSERT_NE(menuBar, nullptr);
        // Each window's bar holds the three top-level menus.
        EXPECT_EQ(menuBar->actions().size(), 3);
    }
    // Cmd+Q reaches the Quit item, whose kind asks the application to quit.
    fw::test::PressShortcut(a, "Cmd+Q");
    EXPECT_TRUE(fw::Application::QuitRequested());
}

TEST_F(MenuTest, ASheetWithoutTheBarLeavesItsKeysToItsControls) {
    int ran = 0;
    app.AddMenuHandler("Editfraction", std::function<bool()>([&] {
                           ++ran;
                           return true;
                       }));
    std::vector<std::string> keys;
    // The Sheet frame shows no bar, so Ctrl+F is not the fraction shortcut there.
    ProbeB::layout = [](ProbeB& w) { w.SetFrame(fw::Frame::Sheet); };
    ProbeB::build = [&](ProbeB& w) {
        w.AddControl<fw::TextField>("Term").KeyDown = [&](fw::TextField&, const std::string& k) {
            keys.push_back(k);
            return false;
        };
    };
    ProbeA& parent = fw::Window::Accessor<ProbeA>();
    ProbeB& sheet = fw::Window::Accessor<ProbeB>();
    sheet.ShowWithin(parent);
    // Even shown within a parent that has the bar, the sheet's field receives the key as "f", and
    // the menu handler does not run.
    fw::test::PressKey(sheet.ControlNamed<fw::TextField>("Term"), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(keys, std::vector<std::string>{"f"});
}

TEST_F(MenuTest, StandardEditItemsActOnTheFocusedTextField) {
    ProbeA::build = [](ProbeA& w) { w.AddControl<fw::TextField>("Field").SetBounds(0, 0, 100, 22); };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    auto& field = w.ControlNamed<fw::TextField>("Field");
    fw::test::Settle();
    field.SetFocus();
    field.SetText("copy me");
    field.SelectAll();
    // Emptying the clipboard first lets the check below show that the copy happened.
    QApplication::clipboard()->setText("");
    // The selection in the focused field is what enables Copy in this pass.
    fw::Application::RunEnablingPass();
    EXPECT_TRUE(bar->Lookup("EditCopy")->Enabled());
    fw::Application::DoMenuCommand(*bar->Lookup("EditCopy"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("copy me"));

    // A window that handles Copy itself gets the shortcut instead of the field.
    int copies = 0;
    // Once the window handles Copy itself, Ctrl+C in the field runs that handler.
    w.AddMenuHandler("Editcopy", std::function<bool()>([&] {
                         ++copies;
                         return true;
                     }));
    fw::test::PressKey(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies, 1);
}

// Every window shows the bar; what its own bar shows and runs is that
// window's, whichever window is in front (with no window manager, none
// becomes active by a click on its bar).
TEST_F(MenuTest, AWindowsOwnBarShowsAndRunsThatWindowsCommands) {
    std::vector<std::string> ran;
    auto handler = [&ran](const std::string& who) {
        // Each handler records its window and the index; items outside an array give -1, as the
        // expected "B-1" shows.
        return std::function<bool(int32_t)>([&ran, who](int32_t index) {
            ran.push_back(who + std::to_string(index));
            return true;
        });
    };
    ProbeA::build = [&](ProbeA& w) {
        w.AddMenuHandler("Editfraction", handler("A"));
        w.AddMenuHandler("thesizes", handler("A"));
    };
    ProbeB::build = [&](ProbeB& w) {
        w.AddMenuHandler("Editfraction", handler("B"));
        w.AddMenuHandler("thesizes", handler("B"));
        w.AddMenuHandler("EditCopyInput", handler("B"));
    };
    ProbeB::onEnable = [this](ProbeB&) { bar->Lookup("Editfraction")->SetChecked(true); };
    ProbeA::onEnable = [this](ProbeA&) { bar->Lookup("Editfraction")->SetChecked(false); };
    ProbeB& b = fw::Window::Accessor<ProbeB>();
    // B opens first and A after it, so A is in front.
    ProbeA& a = fw::Window::Accessor<ProbeA>();
    fw::test::Settle();
    ASSERT_EQ(fw::Window::Front(), &a);

    // Opening B's own Edit menu runs the enabling pass for B alone, not for the front window A.
    QMenu* edit = fw::test::OpenMenu(b, *bar->Lookup("EditMenu"));
    EXPECT_TRUE(edit->isVisible());
    EXPECT_EQ(b.enablings, 1);
    EXPECT_EQ(a.enablings, 0);
    // Only B has a handler for EditCopyInput, and it is B's bar that is open.
    EXPECT_TRUE(bar->Lookup("EditCopyInput")->Enabled());  // only B handles it
    fw::test::ChooseInMenu(*edit, *bar->Lookup("EditCopyInput"));
    fw::test::Settle();

    QMenu* options = fw::test::OpenMenu(b, *bar->Lookup("optionsMenu"));
    // B's enabling event set the check just before the menu opened.
    EXPECT_TRUE(bar->Lookup("Editfraction")->Checked());  // B's enabling event set it
    fw::test::ChooseInMenu(*options, *bar->Lookup("Editfraction"));
    fw::test::Settle();
    options = fw::test::OpenMenu(b, *bar->Lookup("optionsMenu"));
    // Nobody enables the submenu: it opens because it holds an item B handles.
    EXPECT_TRUE(bar->Lookup("editsize")->Enabled());
    fw::test::ChooseInMenu(*options, *bar->Lookup("thesizes", 0));
    fw::test::Settle();
    // Copy Input and the fraction item each give -1; the array member gives its index, 0.
    EXPECT_EQ(ran, (std::vector<std::string>{"B-1", "B-1", "B0"}));

    // The front window's own bar, and its shortcuts, stay its own.
    options = fw::test::OpenMenu(a, *bar->Lookup("optionsMenu"));
    // Opening A's menu ran A's enabling event, which clears the check.
    EXPECT_FALSE(bar->Lookup("Editfraction")->Checked());
    fw::test::ChooseInMenu(*options, *bar->Lookup("Editfraction"));
    fw::test::Settle();
    // A's shortcut also goes to A, which adds a second "A-1".
    fw::test::PressShortcut(a, "Cmd+F");
    EXPECT_EQ(ran, (std::vector<std::string>{"B-1", "B-1", "B0", "A-1", "A-1"}));
}

TEST_F(MenuTest, EnablingRunsBeforeAMenuOpens) {
    fw::Window::Accessor<ProbeA>();
    // Emitting the submenu's aboutToShow, as Qt does before it shows a menu, runs the enabling
    // pass once.
    emit bar->Lookup("EditMenu")->Submenu()->aboutToShow();
    EXPECT_EQ(app.enablings, 1);
}

namespace {
// How the menu draws the row of each item, as the user would see the menu.
QImage Row(QMenu& menu, QAction* action) {
    // Polishing the menu and sizing it to its hint lays it out, so actionGeometry gives the row's
    // rectangle without the menu being shown.
    menu.ensurePolished();
    menu.resize(menu.sizeHint());
    return menu.grab().toImage().copy(menu.actionGeometry(action));
}
}  // namespace

TEST_F(MenuTest, ASeparatorIsOnlyALine) {
    QMenu* edit = bar->Lookup("EditMenu")->Submenu();
    ASSERT_NE(edit, nullptr);
    // The toolkit's own separator in the same menu is the line to look like.
    QAction* plain = edit->insertSeparator(bar->Lookup("EditPaste")->Action());
    EXPECT_EQ(Row(*edit, bar->Lookup("Sep")->Action()), Row(*edit, plain));
    // Removed and deleted so the menu is left as SetUp built it.
    edit->removeAction(plain);
    delete plain;
    // The item still reports "-" as its text and itself as a separator.
    EXPECT_EQ(bar->Lookup("Sep")->Text(), "-");
    EXPECT_TRUE(bar->Lookup("Sep")->IsSeparator());
}

TEST_F(MenuTest, AnItemNoLongerCheckedLooksLikeOneNeverChecked) {
    fw::MenuItem* sizes = bar->Lookup("editsize");
    // All three share the caption "12", so their rows can differ only in the check mark.
    fw::MenuItem* never = sizes->Append(Item("never", "12"));
    fw::MenuItem* once = sizes->Append(Item("once", "12"));
    fw::MenuItem* now = sizes->Append(Item("now", "12"));
    // Checked and then unchecked, this item must draw exactly like "never", while "now" must not.
    once->SetChecked(true);
    once->SetChecked(false);
    now->SetChecked(true);
    QMenu& menu = *sizes->Submenu();
    EXPECT_EQ(Row(menu, once->Action()), Row(menu, never->Action()));
    EXPECT_NE(Row(menu, now->Action()), Row(menu, never->Action()));
    EXPECT_FALSE(once->Checked());
    EXPECT_TRUE(now->Checked());
}

TEST_F(MenuTest, AWindowAsWideAsItsBarNeedsShowsEveryMenuWhole) {
    bar->Append(Item("documentsMenu", "documents"));
    bar->Append(Item("windowsMenu", "a menu with a long caption"));
    // A minimum of 50 lets the window be set as narrow as 60.
    ProbeA::layout = [](ProbeA& w) { w.SetMinSize(50, 50); };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    auto* menuBar = w.Widget()->findChild<QMenuBar*>();
    ASSERT_NE(menuBar, nullptr);
    w.SetSize(60, 100);
    fw::test::Settle();
    // At 60 pixels the bar cannot show every menu.
    ASSERT_FALSE(fw::test::EveryMenuShown(w)) << "a narrow window folds its menus";

    // MenuBarWidth is the width at which every menu shows whole.
    const int needed = fw::MenuBarWidth(w);
    w.SetSize(needed, 100);
    fw::test::Settle();
    EXPECT_TRUE(fw::test::EveryMenuShown(w)) << needed;
    // No more than the bar needs: the last menu's width less, it folds again.
    const int last = menuBar->actionGeometry(menuBar->actions().back()).width();
    w.SetSize(needed - last, 100);
    fw::test::Settle();
    EXPECT_FALSE(fw::test::EveryMenuShown(w));

    // A window that shows no menu bar needs nothing for one.
    ProbeB::layout = [](ProbeB& s) { s.SetFrame(fw::Frame::Sheet); };
    // A sheet shows no bar, so the width it needs for one is 0.
    EXPECT_EQ(fw::MenuBarWidth(fw::Window::Accessor<ProbeB>()), 0);
}

// A window whose only control that takes the keyboard is a key catcher:
// the keys reach it, the Edit menu offers no editing of it, and nothing is
// typed or pasted into it; a window's own handler of an Edit item still acts.
TEST_F(MenuTest, AKeyCatcherTakesTheKeysAndOffersNothingToEdit) {
    fw::MenuItem* edit = bar->Lookup("EditMenu");
    edit->Append(Item("EditCut", "Cu&t", "Cmd+X"));
    edit->Append(Item("EditSelectAll", "Select &All", "Cmd+A"));
    std::vector<std::string> keys;
    ProbeA::build = [&](ProbeA& w) {
        auto& canvas = w.AddControl<fw::Canvas>("Picture");
        canvas.SetBounds(0, 0, 200, 150);
        // With the canvas refusing focus, the catcher is the only control that takes the keyboard,
        // so the window opens with focus on it.
        canvas.SetAcceptFocus(false);
        w.AddControl<fw::KeyCatcher>("Keys").KeyDown = [&](fw::TextField&, const std::string& key) {
            keys.push_back(key);
            return false;
        };
    };
    ProbeA& w = fw::Window::Accessor<ProbeA>();
    fw::test::Settle();
    auto& catcher = w.ControlNamed<fw::KeyCatcher>("Keys");
    ASSERT_EQ(w.FocusedControl(), &catcher) << "the window opens onto it";
    // The catcher lies outside the window's rectangle, so it is never seen.
    EXPECT_FALSE(QRect(0, 0, w.Width(), w.Height()).intersects(catcher.geometry())) << "never seen";

    // The clipboard holds text, yet the pass still enables no Edit item for the catcher.
    QApplication::clipboard()->setText("12");
    fw::Application::RunEnablingPass();
    for (const char* name : {"EditCut", "EditCopy", "EditPaste", "EditSelectAll"})
        EXPECT_FALSE(bar->Lookup(name)->Enabled()) << name;
    // Paste and Select All by shortcut must change nothing in the catcher.
    for (const char* shortcut : {"Cmd+V", "Cmd+A"}) fw::test::PressShortcut(w, shortcut);
    fw::test::PressKey(w, Qt::Key_5, Qt::NoModifier, "5");
    // Ctrl+W reaches the catcher's KeyDown as "w", just as the plain 5 arrives as "5".
    fw::test::PressKey(w, Qt::Key_W, Qt::ControlModifier, "w");
    EXPECT_EQ(catcher.Text(), "");
    EXPECT_EQ(catcher.SelText(), "");
    EXPECT_EQ(keys, (std::vector<std::string>{"5", "w"}));

    int copies = 0;
    // A window's own handler for an Edit item still enables that item and runs on its shortcut.
    w.AddMenuHandler("EditCopy", std::function<bool()>([&] {
                         ++copies;
                         return true;
                     }));
    fw::Application::RunEnablingPass();
    EXPECT_TRUE(bar->Lookup("EditCopy")->Enabled());
    fw::test::PressShortcut(w, "Cmd+C");
    EXPECT_EQ(copies, 1);
}
