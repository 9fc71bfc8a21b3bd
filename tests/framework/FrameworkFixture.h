// A toolkit application for the tests, a configurable window class, and
// every window gone after each test.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "FrameworkTesting.h"

// A menu item with the name its handlers are registered under, and a shortcut.
inline std::unique_ptr<fw::MenuItem> Item(const std::string& name, const std::string& caption,
                                          const std::string& shortcut = {}) {
    auto m = std::make_unique<fw::MenuItem>(caption);
    m->SetName(name);
    m->SetKeyboardShortcut(shortcut);
    return m;
}

// Windows of distinct classes (one open window per class), each recording
// its events. What a test needs beyond that it sets in the static hooks
// before the first use of the accessor.
template <int N>
class Probe : public fw::Window {
public:
    explicit Probe(fw::WindowInit i) : Window(i) {}

    static inline std::function<void(Probe&)> layout;
    static inline std::function<void(Probe&)> build;
    static inline std::function<void(Probe&)> onOpen;
    static inline std::function<void(Probe&)> onClose;
    static inline std::function<void(Probe&)> onEnable;
    static inline std::function<bool(Probe&, const std::string&)> onKey;
    static inline std::function<void(Probe&)> onPaint;
    static inline std::function<void(Probe&)> onResize;
    static void Reset() {
        layout = nullptr;
        build = nullptr;
        onOpen = nullptr;
        onClose = nullptr;
        onEnable = nullptr;
        onKey = nullptr;
        onPaint = nullptr;
        onResize = nullptr;
    }

    void Layout() override {
        SetTitle("Probe " + std::to_string(N));
        SetSize(300, 200);
        if (layout) layout(*this);
    }
    void CreateControls() override {
        if (build) build(*this);
    }
    void Event_Open() override {
        ++opens;
        if (onOpen) onOpen(*this);
    }
    void Event_Close() override {
        ++closes;
        if (onClose) onClose(*this);
    }
    void Event_Activate() override { ++activates; }
    void Event_Resized() override {
        ++resizes;
        if (onResize) onResize(*this);
    }
    void Event_Paint(fw::Graphics&) override {
        ++paints;
        if (onPaint) onPaint(*this);
    }
    bool Event_KeyDown(const std::string& key) override {
        keys.push_back(key);
        return onKey ? onKey(*this, key) : false;
    }
    bool Event_MouseDown(int x, int y) override {
        presses.emplace_back(x, y);
        return false;
    }
    void Event_EnableMenuItems() override {
        ++enablings;
        if (onEnable) onEnable(*this);
    }

    int opens = 0;
    int closes = 0;
    int activates = 0;
    int resizes = 0;
    int paints = 0;
    int enablings = 0;
    std::vector<std::string> keys;
    std::vector<std::pair<int, int>> presses;
};

using ProbeA = Probe<1>;
using ProbeB = Probe<2>;
using ProbeC = Probe<3>;

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::test::EnsureApplication();
        ProbeA::Reset();
        ProbeB::Reset();
        ProbeC::Reset();
        escapesBefore_ = fw::test::ExceptionsThroughToolkit();
    }
    void TearDown() override {
        // Windows go first: their handlers may refer to the test's locals.
        fw::Window::DestroyAll();
        fw::test::Settle();
        fw::Application::ResetQuitRequest();
        ProbeA::Reset();
        ProbeB::Reset();
        ProbeC::Reset();
        EXPECT_EQ(fw::test::ExceptionsThroughToolkit(), escapesBefore_) << "an exception went through the toolkit";
    }
    // For a test of what the program does once one has: the toolkit tells
    // each that went through it.
    void ExpectExceptionsThroughToolkit(int count) { escapesBefore_ += count; }

private:
    int escapesBefore_ = 0;
};
