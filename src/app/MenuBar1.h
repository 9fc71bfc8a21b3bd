// The program's one menu bar with its four menus (File, Edit, options,
// documents), the accessors of its items by name, and the two item arrays
// (installed fonts, font sizes) that grow when the application opens.
#pragma once

#include <cstdint>

#include "Menu.h"

class MenuBar1 : public fw::MenuBar {
public:
    MenuBar1();  // builds the four menus
    virtual void Untitled0();  // File
    virtual void Untitled1();  // Edit
    virtual void Untitled2();  // options
    virtual void Untitled3();  // documents
};

// The one bar: made at the first call (it must not need the application
// object), kept until ReleaseMenuBar1 at the very end of the run.
class MenuBar1& MenuBar1();
void ReleaseMenuBar1();

// Members of the font list (name "thefonts") and of the size list ("thesizes").
class thefonts : public fw::MenuItem {
public:
    thefonts();
    // A new member after the last one, with the next index (null when the
    // application has no menu bar).
    static fw::MenuItem* Add();
};

class thesizes : public fw::MenuItem {
public:
    thesizes();
    static fw::MenuItem* Add();
};

// The items by name, looked up in the application's menu bar; null when the
// bar has no such item (or no application exists yet).
fw::MenuItem* Fileabout();
fw::MenuItem* EditCopy();
fw::MenuItem* EditCopyInput();
fw::MenuItem* EditPasteInput();
fw::MenuItem* EditClearEntrees();
fw::MenuItem* EditSelectNone();
fw::MenuItem* editshowlist();
fw::MenuItem* Editfraction();
fw::MenuItem* Editdecimal();
fw::MenuItem* editarithmetic();
fw::MenuItem* EditContinuedFraction();
fw::MenuItem* optionsList();
fw::MenuItem* optionsShowPic();
fw::MenuItem* optionsContinuedFraction();
fw::MenuItem* MenuCFcollapse();
fw::MenuItem* MenuCFunfold();
fw::MenuItem* CFexitUnfold();
fw::MenuItem* optionsPicFont();
fw::MenuItem* PicFontDefault();
fw::MenuItem* PicFontMain();
fw::MenuItem* LongDivisionShowDivision();
fw::MenuItem* optionsinput();
fw::MenuItem* editfont();
fw::MenuItem* thefonts(int32_t index);
fw::MenuItem* editsize();
fw::MenuItem* thesizes(int32_t index);
fw::MenuItem* optionsmainfont();
fw::MenuItem* documentsHelp();
fw::MenuItem* documentsCurrentReadMe();
fw::MenuItem* documentsprogramcomments();
fw::MenuItem* documentsTheory();
fw::MenuItem* documentsinfinitesets();
fw::MenuItem* documentsLongDivision();
fw::MenuItem* documentsInternetHome();
fw::MenuItem* documentsAllWindowsFront();
