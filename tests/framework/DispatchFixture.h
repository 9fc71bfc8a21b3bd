// The dispatch tests' window and menus, and what their failing handlers
// throw: shared by the tests of the telling as such and those that make
// allocations fail, which run in a program of their own.
#pragma once

#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include <QMenu>

#include "FrameworkFixture.h"

inline constexpr const char* kStopped = "An unexpected error stopped this action.";
inline constexpr const char* kOutOfMemory = "There was not enough memory to finish it.";

// What a failing handler throws, and what the user is told of it. The
// exception is made beforehand: throwing it allocates nothing, so it is
// thrown as it is when allocations are made to fail.
struct Thrown {
    const char* what;
    std::exception_ptr error;
    const char* told;
    [[noreturn]] void raise() const { std::rethrow_exception(error); }
};

inline const Thrown kThrown[] = {
    {"running out of memory", std::make_exception_ptr(std::bad_alloc()), kOutOfMemory},
    {"another error", std::make_exception_ptr(std::runtime_error("the handler failed")), "the handler failed"},
};

class DispatchTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        bar = std::make_unique<fw::MenuBar>();
        fw::MenuItem* options = bar->Append(Item("optionsMenu", "options"));
        options->Append(Item("Editfraction", "a/b", "Cmd+F"));
        options->Append(Item("documentsAllWindowsFront", "All Windows in Front", "Cmd+K"));
        app.SetMenuBar(bar.get());
        fw::Application::Register(&app);
    }
    void TearDown() override {
        FrameworkTest::TearDown();
        fw::Application::Register(nullptr);
    }
    // Chooses the item in the window's own menu bar, as by the pointer and keys.
    void Choose(fw::Window& w, const std::string& name) {
        QMenu* menu = fw::test::OpenMenu(w, *bar->Lookup("optionsMenu"));
        fw::test::ChooseInMenu(*menu, *bar->Lookup(name));
    }
    std::unique_ptr<fw::MenuBar> bar;
    fw::Application app;
};
