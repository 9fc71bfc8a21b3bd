// The application object: the settings that live for one run and that
// several windows share, and the application-level menu commands.
#pragma once

#include <cstdint>
#include <string>

#include "Application.h"

// The maker's home page, opened by Internet Home and the about box.
inline constexpr const char* kInternetHomeAddress = "https://ratiocraft.example.org/";

class App : public fw::Application {
public:
    App();

    // ---- settings ---------------------------------------------------------
    std::string fontNow;       // the main window's output font
    int32_t fontsizeNow = 0;   // its size in points
    bool WpicisVisible = false;
    bool CFwindowOpen = false;  // a position of the picture window was saved
    int32_t CFwindowLeft = 0;
    int32_t CFwindowTop = 0;
    int32_t CFwindowWidth = 0;
    int32_t CFwindowHeight = 0;
    bool LDisOpened = false;
    int32_t LDwindowtop = 0;
    int32_t LDwindowleft = 0;
    int32_t LDwindowWidth = 0;
    int32_t LDwindowHeight = 0;
    bool LDwindowOpen = false;  // a geometry of the long-division window was saved
    bool LDisReady = false;
    std::string InternetHome = kInternetHomeAddress;

    // ---- events -----------------------------------------------------------
    void Event_EnableMenuItems() override;
    void Event_Open() override;

    // ---- menu commands ----------------------------------------------------
    virtual bool _fileabout_Action();
    virtual bool _thefonts_Action(int32_t index);
    virtual bool _thesizes_Action(int32_t index);
    virtual bool _documentsinfinitesets_Action();
    virtual bool _documentsInternetHome_Action();
    virtual bool _documentsHelp_Action();
    virtual bool _documentsprogramcomments_Action();
    virtual bool _documentsLongDivision_Action();
    virtual bool _optionsmainfont_Action();
    virtual bool _documentsTheory_Action();
    virtual bool _documentsCurrentReadMe_Action();
    virtual bool _documentsAllWindowsFront_Action();

    // The six sizes of the size menu, in its order.
    static constexpr int32_t kSizes[6] = {9, 10, 12, 14, 16, 18};
};

// The registered application object; throws std::logic_error before start-up
// has made it.
class App& App();

// Registers the application's twelve menu handlers under their item names.
void _ApplicationAddMenuHandlers();
