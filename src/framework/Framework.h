// The desktop layer the windows of the program are built on (see each header).
//
// A window in brief:
//
//     class Wpicture : public fw::Window {
//     public:
//         explicit Wpicture(fw::WindowInit i) : Window(i) {}
//         void Layout() override { SetTitle("Untitled"); SetSize(300, 300); SetMinSize(200, 200); }
//         void CreateControls() override {
//             auto& canvas = AddControl<fw::Canvas>("Canvas1");
//             canvas.SetBounds(0, 0, 300, 284);
//             canvas.LockRight = canvas.LockBottom = true;
//             canvas.Paint = [this](fw::Canvas&, fw::Graphics& g) { Canvas1_Paint(g); };
//         }
//         void AddMenuHandlers() override {
//             AddMenuHandler("Editcopy", std::function<bool()>([this] { return _Editcopy_Action(); }));
//         }
//         void Event_Close() override { ... }
//         fw::Canvas& Canvas1() { return ControlNamed<fw::Canvas>("Canvas1"); }
//         ...
//     };
//     FW_WINDOW_ACCESSOR(Wpicture)          // header: Wpicture() is the open window (made when none is)
//     FW_DEFINE_WINDOW_ACCESSOR(Wpicture)   // one .cpp file
//
// The accessor hides the class name in expressions: Wpicture().Show() uses the
// window, `class Wpicture& w = Wpicture();` names the type.
//
// Sheets: SetFrame(fw::Frame::Sheet) in Layout, then ShowWithin(Window1()) or
// ShowModalWithin(parent). A sheet that should answer the menu shortcuts
// sets SetMenuBar(&MenuBar1()) (it shows no bar of its own). An entry sheet
// also sets its Tab order (SetTabOrder) and lets the close box push its
// cancel button (SetCloseBoxPushes); its fields give their caret in
// characters (TextField::Caret), and Keyboard::CommandKeyDown tells whether
// Ctrl goes with the key being handled.
//
// Tests: testing/FrameworkTesting.h (messages, web addresses and modal windows
// answered by recorders; typing, keys, clicks; nothing ever blocks).
#pragma once

#include "Application.h"
#include "Buttons.h"
#include "Canvas.h"
#include "ScrollCanvas.h"
#include "ScreenGeometry.h"
#include "SelectionServer.h"
#include "Color.h"
#include "Control.h"
#include "Dispatch.h"
#include "DisplayEnd.h"
#include "Graphics.h"
#include "PictureMemory.h"
#include "Keys.h"
#include "ListBox.h"
#include "Menu.h"
#include "Services.h"
#include "TextControls.h"
#include "Toolkit.h"
#include "Window.h"
