/*
 * Builds the application's menu bar from a fixed list of rows and gives access to its items by
 * name. The constructor runs four row groups in order. Each Add makes an item and appends it under
 * a parent found by name, so a row must come after the row it sits under. The bar lives in a
 * holder that MenuBar1() fills on first use and ReleaseMenuBar1 empties. The accessors look names
 * up in the bar the application object reports and return null when there is no application, no
 * bar or no such item.
 */
#include "MenuBar1.h"

#include <memory>
#include <string>

#include "Application.h"

namespace {

// The holder itself is never destroyed: the bar's actions sit in the
// windows' bars, and freeing them from an exit handler (when Qt ends the
// process because the display's connection broke) would reach into Qt
// after its own statics have gone. ReleaseMenuBar1 frees the bar while the
// application object lives; otherwise it stays to the process's end.
std::unique_ptr<class MenuBar1>& Instance() {
    // A function-local static is set up once, on the first call; as a bare pointer it has no
    // destructor to run at exit, as a static unique_ptr would.
    static auto* bar = new std::unique_ptr<class MenuBar1>;
    return *bar;
}

// Only About, Quit, Array, Submenu and Separator change what Add does; Menu and Item rows are
// built alike and differ only in where they are appended.
enum class Row { Menu, Item, About, Quit, Submenu, Separator, Array };

// One row of the bar: made complete, then appended to its parent, which is
// looked up by name each time (a menu in the bar, a submenu in its menu).
void Add(fw::MenuBar& bar, const char* menu, const char* submenu, const char* name, Row kind, const char* caption,
         const char* shortcut) {
    auto item = std::make_unique<fw::MenuItem>();
    if (kind == Row::About) item->SetKind(fw::MenuItem::Kind::About);
    if (kind == Row::Quit) item->SetKind(fw::MenuItem::Kind::Quit);
    item->SetName(name);
    item->SetAutoEnable(true);
    // An Array row becomes member 0 of an item array; the members added later by thefonts::Add and
    // thesizes::Add are clones of the same shape.
    if (kind == Row::Array) item->SetIndex(0);
    item->SetText(caption);
    // Submenus and separators get no shortcut, whatever the row passes.
    if (kind != Row::Submenu && kind != Row::Separator) item->SetKeyboardShortcut(shortcut);
    fw::MenuItem* parent = &bar;
    // If a menu or submenu name is not found, parent becomes null and the item is dropped when the
    // unique_ptr goes out of scope. A misspelt parent, or a row placed before its parent, loses
    // the row with no error.
    if (menu) parent = bar.Child(menu);
    if (parent && submenu) parent = parent->Child(submenu);
    if (parent) parent->Append(std::move(item));
}

// This is null before the application object exists or when it has no bar, so every caller below
// must cope with null.
fw::MenuBar* AppBar() {
    fw::Application* app = fw::Application::Instance();
    return app ? app->GetMenuBar() : nullptr;
}

fw::MenuItem* Find(const char* name) {
    fw::MenuBar* bar = AppBar();
    return bar ? bar->Lookup(name) : nullptr;
}

// This is for item arrays: index 0 is the row made by Add, and higher indexes are the clones
// installed later.
fw::MenuItem* Find(const char* name, int32_t index) {
    fw::MenuBar* bar = AppBar();
    return bar ? bar->Lookup(name, index) : nullptr;
}

}  // namespace

// The groups must run in this order: each appends its menu to the bar, so this order is the order
// of the menus, File, Edit, options and documents.
MenuBar1::MenuBar1() {
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

void MenuBar1::Untitled0() {
    // A Menu row passes no parent names, so it goes straight into the bar; the rows after it find
    // it by the name FileMenu.
    Add(*this, nullptr, nullptr, "FileMenu", Row::Menu, "&File", "");
    Add(*this, "FileMenu", nullptr, "Fileabout", Row::About, "about...", "");
    Add(*this, "FileMenu", nullptr, "FileQuit", Row::Quit, "&Quit", "Cmd+Q");
}

void MenuBar1::Untitled1() {
    Add(*this, nullptr, nullptr, "EditMenu", Row::Menu, "&Edit", "");
    Add(*this, "EditMenu", nullptr, "EditUndo", Row::Item, "&Undo", "Cmd+Z");
    // Separators take the caption "-" and still need a name; each has its own, like every other
    // row here.
    Add(*this, "EditMenu", nullptr, "UntitledMenu1", Row::Separator, "-", "");
    Add(*this, "EditMenu", nullptr, "EditCut", Row::Item, "Cu&t", "Cmd+X");
    Add(*this, "EditMenu", nullptr, "EditCopy", Row::Item, "&Copy", "Cmd+C");
    Add(*this, "EditMenu", nullptr, "EditPaste", Row::Item, "&Paste", "Cmd+V");
    Add(*this, "EditMenu", nullptr, "EditClear", Row::Item, "&Delete", "");
    Add(*this, "EditMenu", nullptr, "UntitledSeparator", Row::Separator, "-", "");
    Add(*this, "EditMenu", nullptr, "EditCopyInput", Row::Item, "Copy Input", "Cmd+Option+c");
    Add(*this, "EditMenu", nullptr, "EditPasteInput", Row::Item, "Paste Input", "Cmd+Option+V");
    Add(*this, "EditMenu", nullptr, "UntitledSeparator3", Row::Separator, "-", "");
    Add(*this, "EditMenu", nullptr, "EditClearEntrees", Row::Item, "Clear Entrees", "");
    Add(*this, "EditMenu", nullptr, "UntitledSeparator0", Row::Separator, "-", "");
    Add(*this, "EditMenu", nullptr, "EditSelectAll", Row::Item, "Select &All", "Cmd+A");
    Add(*this, "EditMenu", nullptr, "EditSelectNone", Row::Item, "Select None", "Cmd+N");
}

void MenuBar1::Untitled2() {
    Add(*this, nullptr, nullptr, "optionsMenu", Row::Menu, "options", "");
    Add(*this, "optionsMenu", nullptr, "editshowlist", Row::Item, "Show Main", "Cmd+M");
    Add(*this, "optionsMenu", nullptr, "Editfraction", Row::Item, "a/b", "Cmd+F");
    Add(*this, "optionsMenu", nullptr, "Editdecimal", Row::Item, "a.bcd....", "Cmd+D");
    Add(*this, "optionsMenu", nullptr, "editarithmetic", Row::Item, "+-x\u00f7", "Cmd+=");
    Add(*this, "optionsMenu", nullptr, "EditContinuedFraction", Row::Item, "cf[a;b,c, ..., ]", "Cmd+R");
    Add(*this, "optionsMenu", nullptr, "optionsList", Row::Item, "List", "Cmd+L");
    Add(*this, "optionsMenu", nullptr, "UntitledSeparator10", Row::Separator, "-", "");
    Add(*this, "optionsMenu", nullptr, "optionsShowPic", Row::Item, "Show CF Pic", "Cmd+P");
    Add(*this, "optionsMenu", nullptr, "optionsContinuedFraction", Row::Submenu, "Continued Fraction", "");
    // Rows in a submenu pass both names: the menu is found in the bar, then the submenu inside
    // that menu.
    Add(*this, "optionsMenu", "optionsContinuedFraction", "MenuCFcollapse", Row::Item, "Collapse", "Cmd+'");
    Add(*this, "optionsMenu", "optionsContinuedFraction", "MenuCFunfold", Row::Item, "Unfold", "Cmd+;");
    Add(*this, "optionsMenu", "optionsContinuedFraction", "UntitledSeparator1", Row::Separator, "-", "");
    Add(*this, "optionsMenu", "optionsContinuedFraction", "CFexitUnfold", Row::Item, "exit", "Cmd+E");
    Add(*this, "optionsMenu", nullptr, "optionsPicFont", Row::Submenu, "CF Pic Font", "");
    Add(*this, "optionsMenu", "optionsPicFont", "PicFontDefault", Row::Item, "Default", "Cmd+Option+T");
    Add(*this, "optionsMenu", "optionsPicFont", "PicFontMain", Row::Item, "Main", "Cmd+T");
    Add(*this, "optionsMenu", nullptr, "UntitledSeparator7", Row::Separator, "-", "");
    Add(*this, "optionsMenu", nullptr, "LongDivisionShowDivision", Row::Item, "Long Division", "Cmd+/");
    Add(*this, "optionsMenu", nullptr, "optionsinput", Row::Item, "\\", "Cmd+i");
    Add(*this, "optionsMenu", nullptr, "UntitledSeparator4", Row::Separator, "-", "");
    Add(*this, "optionsMenu", nullptr, "editfont", Row::Submenu, "font", "");
    // The font and size lists start as one placeholder with the caption Untitled. App::Event_Open
    // renames it and adds the rest, and App::_thefonts_Action treats a caption that still reads
    // Untitled as unfilled and falls back to the font list by index.
    Add(*this, "optionsMenu", "editfont", "thefonts", Row::Array, "Untitled", "");
    Add(*this, "optionsMenu", nullptr, "editsize", Row::Submenu, "font size", "");
    Add(*this, "optionsMenu", "editsize", "thesizes", Row::Array, "Untitled", "");
    Add(*this, "optionsMenu", nullptr, "optionsmainfont", Row::Item, "main font is ___?", "");
}

void MenuBar1::Untitled3() {
    Add(*this, nullptr, nullptr, "documentsMenu", Row::Menu, "documents", "");
    Add(*this, "documentsMenu", nullptr, "documentsHelp", Row::Item, "Program Help", "");
    Add(*this, "documentsMenu", nullptr, "documentsCurrentReadMe", Row::Item, "Current \"Read Me\"", "");
    Add(*this, "documentsMenu", nullptr, "UntitledSeparator5", Row::Separator, "-", "");
    Add(*this, "documentsMenu", nullptr, "documentsprogramcomments", Row::Item, "programmer comments", "");
    Add(*this, "documentsMenu", nullptr, "documentsTheory", Row::Item, "Rational Numbers etc.", "");
    Add(*this, "documentsMenu", nullptr, "documentsinfinitesets", Row::Item, "Infinite sets", "");
    Add(*this, "documentsMenu", nullptr, "documentsLongDivision", Row::Item, "Long Division", "");
    Add(*this, "documentsMenu", nullptr, "UntitledSeparator6", Row::Separator, "-", "");
    Add(*this, "documentsMenu", nullptr, "documentsInternetHome", Row::Item, "Internet Home", "");
    Add(*this, "documentsMenu", nullptr, "UntitledSeparator2", Row::Separator, "-", "");
    Add(*this, "documentsMenu", nullptr, "documentsAllWindowsFront", Row::Item, "All Windows Front", "");
}

class MenuBar1& MenuBar1() {
    auto& bar = Instance();
    // The bar is made on first use, and made again after ReleaseMenuBar1 has emptied the holder,
    // so a call after release builds a fresh bar.
    if (!bar) bar = std::make_unique<class MenuBar1>();
    return *bar;
}

// Destroys the bar while the holder itself stays; call it only while the application object still
// lives, as the note on Instance explains.
void ReleaseMenuBar1() { Instance().reset(); }

// ---- item arrays ----------------------------------------------------------------

thefonts::thefonts() {
    // Set up exactly like the Array row that Add makes, so each clone matches member 0: the same
    // name, index 0, and the caption Untitled until the caller sets its text.
    SetName("thefonts");
    SetAutoEnable(true);
    SetIndex(0);
    SetText("Untitled");
    SetKeyboardShortcut("");
}

fw::MenuItem* thefonts::Add() {
    fw::MenuBar* bar = AppBar();
    // Returns the installed clone, or null when there is no application bar; App::Event_Open stops
    // filling the font list at the first null.
    return bar ? bar->InstallClone(std::make_unique<class thefonts>()) : nullptr;
}

thesizes::thesizes() {
    SetName("thesizes");
    SetAutoEnable(true);
    SetIndex(0);
    SetText("Untitled");
    SetKeyboardShortcut("");
}

// Works like thefonts::Add; App::Event_Open adds five of these after member 0, making six sizes,
// and gives the six the shortcuts 1 to 6.
fw::MenuItem* thesizes::Add() {
    fw::MenuBar* bar = AppBar();
    return bar ? bar->InstallClone(std::make_unique<class thesizes>()) : nullptr;
}

// ---- accessors ------------------------------------------------------------------

fw::MenuItem* Fileabout() { return Find("Fileabout"); }
// Each accessor looks its name up again in the application's bar on every call and returns null
// when the item is missing, so each string must match exactly the name given to its row above.
fw::MenuItem* EditCopy() { return Find("EditCopy"); }
fw::MenuItem* EditCopyInput() { return Find("EditCopyInput"); }
fw::MenuItem* EditPasteInput() { return Find("EditPasteInput"); }
fw::MenuItem* EditClearEntrees() { return Find("EditClearEntrees"); }
fw::MenuItem* EditSelectNone() { return Find("EditSelectNone"); }
fw::MenuItem* editshowlist() { return Find("editshowlist"); }
fw::MenuItem* Editfraction() { return Find("Editfraction"); }
fw::MenuItem* Editdecimal() { return Find("Editdecimal"); }
fw::MenuItem* editarithmetic() { return Find("editarithmetic"); }
fw::MenuItem* EditContinuedFraction() { return Find("EditContinuedFraction"); }
fw::MenuItem* optionsList() { return Find("optionsList"); }
fw::MenuItem* optionsShowPic() { return Find("optionsShowPic"); }
fw::MenuItem* optionsContinuedFraction() { return Find("optionsContinuedFraction"); }
fw::MenuItem* MenuCFcollapse() { return Find("MenuCFcollapse"); }
fw::MenuItem* MenuCFunfold() { return Find("MenuCFunfold"); }
fw::MenuItem* CFexitUnfold() { return Find("CFexitUnfold"); }
fw::MenuItem* optionsPicFont() { return Find("optionsPicFont"); }
fw::MenuItem* PicFontDefault() { return Find("PicFontDefault"); }
fw::MenuItem* PicFontMain() { return Find("PicFontMain"); }
fw::MenuItem* LongDivisionShowDivision() { return Find("LongDivisionShowDivision"); }
fw::MenuItem* optionsinput() { return Find("optionsinput"); }
fw::MenuItem* editfont() { return Find("editfont"); }
// The index picks a member of the font array; App::_thefonts_Action reads that member's caption
// before it falls back to the font list by index.
fw::MenuItem* thefonts(int32_t index) { return Find("thefonts", index); }
fw::MenuItem* editsize() { return Find("editsize"); }
// The six members follow App::kSizes in order, and App::_thesizes_Action takes index i to mean the
// size kSizes[i].
fw::MenuItem* thesizes(int32_t index) { return Find("thesizes", index); }
fw::MenuItem* optionsmainfont() { return Find("optionsmainfont"); }
fw::MenuItem* documentsHelp() { return Find("documentsHelp"); }
fw::MenuItem* documentsCurrentReadMe() { return Find("documentsCurrentReadMe"); }
fw::MenuItem* documentsprogramcomments() { return Find("documentsprogramcomments"); }
fw::MenuItem* documentsTheory() { return Find("documentsTheory"); }
fw::MenuItem* documentsinfinitesets() { return Find("documentsinfinitesets"); }
fw::MenuItem* documentsLongDivision() { return Find("documentsLongDivision"); }
fw::MenuItem* documentsInternetHome() { return Find("documentsInternetHome"); }
fw::MenuItem* documentsAllWindowsFront() { return Find("documentsAllWindowsFront"); }
