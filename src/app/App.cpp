#include "App.h"

#include <stdexcept>
#include <vector>

#include "MenuBar1.h"
#include "Module1.h"
#include "Resources.h"
#include "ShellHooks.h"
#include "Framework.h"
#include "TextFunctions.h"

class App& App() {
    auto* app = dynamic_cast<class App*>(fw::Application::Instance());
    if (!app) throw std::logic_error("the application object is not there yet");
    return *app;
}

App::App() = default;

// ---- filling the font and size menus ------------------------------------------------

void App::Event_Open() {
    // One read of the families for the whole fill: the font database gives
    // the list as a whole, so asking it once per item would make start-up
    // grow with the square of the installed families.
    const std::vector<std::string> families = fw::Fonts::List();
    if (!families.empty()) {
        if (fw::MenuItem* first = thefonts(0)) first->SetText(families[0]);
        for (size_t i = 1; i < families.size(); ++i) {
            fw::MenuItem* item = thefonts::Add();
            if (!item) break;
            item->SetText(families[i]);
        }
    }
    if (fw::MenuItem* first = thesizes(0)) first->SetText(Str(kSizes[0]));
    for (int i = 1; i < 6; ++i) {
        fw::MenuItem* item = thesizes::Add();
        if (!item) break;
        item->SetText(Str(kSizes[i]));
    }
    for (int i = 0; i < 6; ++i) {
        if (fw::MenuItem* item = thesizes(i)) item->SetKeyboardShortcut(Str(i + 1));
    }
}

// ---- menu state ---------------------------------------------------------------------

void App::Event_EnableMenuItems() {
    for (fw::MenuItem* item : {Fileabout(), editfont(), editsize(), documentsinfinitesets(), documentsInternetHome(),
                               documentsHelp(), documentsprogramcomments(), documentsLongDivision(), optionsmainfont(),
                               documentsTheory(), documentsCurrentReadMe(), documentsAllWindowsFront()}) {
        if (item) item->Enable();
    }
    // The size menu may not be filled yet: only the members that exist get a mark.
    for (int i = 0; i < 6; ++i) {
        if (fontsizeNow != kSizes[i]) continue;
        for (int j = 0; j < 6; ++j) {
            if (fw::MenuItem* item = thesizes(j)) item->SetChecked(j == i);
        }
    }
}

// ---- commands -------------------------------------------------------------------------

namespace {

// A font command without a main window to act on is a fault of start-up.
template <class Hook>
const Hook& MainWindowHook(const Hook& hook) {
    if (!hook) throw std::logic_error("there is no main window");
    return hook;
}

void RedrawPictureWindow() {
    if (App().WpicisVisible && Shell().redrawPicture) Shell().redrawPicture();
}

}  // namespace

bool App::_fileabout_Action() {
    if (Shell().showAbout) Shell().showAbout();
    return false;
}

bool App::_thefonts_Action(int32_t index) {
    // The caption the user chose names the font; the installed fonts may
    // have changed since the menu was filled, so the index alone could
    // name another font, or none.
    std::string name;
    if (fw::MenuItem* item = thefonts(index); item && item->Text() != "Untitled") name = item->Text();
    if (name.empty()) name = fw::Fonts::Name(index).value_or("");
    if (name.empty()) return false;
    fontNow = name;
    MainWindowHook(Shell().setMainFont)(fontNow);
    RedrawPictureWindow();
    return false;
}

bool App::_thesizes_Action(int32_t index) {
    if (index >= 0 && index < 6) fontsizeNow = kSizes[index];
    MainWindowHook(Shell().setMainFontSize)(fontsizeNow);
    RedrawPictureWindow();
    return false;
}

bool App::_documentsinfinitesets_Action() {
    if (Shell().showNumberSets) Shell().showNumberSets();
    return true;
}

bool App::_documentsInternetHome_Action() {
    fw::ShowURL(InternetHome);
    return true;
}

namespace {
bool ShowDocument(const std::string& title, const std::string& text) {
    if (Shell().showDocument) Shell().showDocument(title, text);
    return true;
}
}  // namespace

bool App::_documentsHelp_Action() { return ShowDocument("Ratiocraft Help", RC2HelpText()); }
bool App::_documentsprogramcomments_Action() { return ShowDocument("Program Comments", RCprogramComments()); }
bool App::_documentsLongDivision_Action() { return ShowDocument("On Long Division", LongDivisionTextUse()); }
bool App::_documentsTheory_Action() { return ShowDocument("On Rational Numbers", rationalnumbersdoc()); }
bool App::_documentsCurrentReadMe_Action() { return ShowDocument("ReadMe file text", ReadMe122011versioninfo()); }

bool App::_optionsmainfont_Action() {
    fw::Window* front = fw::Window::Front();
    const std::string font = MainWindowHook(Shell().mainFont)();
    Module1::windowmessage(front, "Font in use (main window):" + Chr(13) + font, "");
    return false;
}

bool App::_documentsAllWindowsFront_Action() {
    // Showing a window reorders the window list, so the windows are taken
    // first; going from back to front keeps their order. Closed windows and
    // hidden ones (a sheet's own window, a dialog put away) are left alone:
    // showing them would bring back what the user closed or hid.
    const std::vector<fw::Window*> windows = fw::Window::List();
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        fw::Window* w = *it;
        if (w->IsClosed() || !w->Visible() || w->ParentWindow()) continue;
        w->Show();
    }
    return true;
}

// ---- the application's handlers -------------------------------------------------

void _ApplicationAddMenuHandlers() {
    class App& app = App();
    app.AddMenuHandler("fileabout", std::function<bool()>([&app] { return app._fileabout_Action(); }));
    app.AddMenuHandler("thefonts", std::function<bool(int32_t)>([&app](int32_t i) { return app._thefonts_Action(i); }));
    app.AddMenuHandler("thesizes", std::function<bool(int32_t)>([&app](int32_t i) { return app._thesizes_Action(i); }));
    app.AddMenuHandler("documentsinfinitesets",
                       std::function<bool()>([&app] { return app._documentsinfinitesets_Action(); }));
    app.AddMenuHandler("documentsInternetHome",
                       std::function<bool()>([&app] { return app._documentsInternetHome_Action(); }));
    app.AddMenuHandler("documentsHelp", std::function<bool()>([&app] { return app._documentsHelp_Action(); }));
    app.AddMenuHandler("documentsprogramcomments",
                       std::function<bool()>([&app] { return app._documentsprogramcomments_Action(); }));
    app.AddMenuHandler("documentsLongDivision",
                       std::function<bool()>([&app] { return app._documentsLongDivision_Action(); }));
    app.AddMenuHandler("optionsmainfont", std::function<bool()>([&app] { return app._optionsmainfont_Action(); }));
    app.AddMenuHandler("documentsTheory", std::function<bool()>([&app] { return app._documentsTheory_Action(); }));
    app.AddMenuHandler("documentsCurrentReadMe",
                       std::function<bool()>([&app] { return app._documentsCurrentReadMe_Action(); }));
    app.AddMenuHandler("documentsAllWindowsFront",
                       std::function<bool()>([&app] { return app._documentsAllWindowsFront_Action(); }));
}
