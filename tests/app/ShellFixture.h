// The program started as at launch (application object, menu bar, handlers,
// main window, application open event), with messages and web addresses
// recorded, and shut down after each test.
#pragma once

#include <gtest/gtest.h>

#include "App.h"
#include "FrameworkTesting.h"
#include "MainWindowRegistration.h"
#include "MenuBar1.h"
#include "Resources.h"
#include "ShellHooks.h"
#include "Startup.h"
#include "Window1.h"

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        fw::test::EnsureApplication();
        ResetResourceCachesForTesting();
        Shell() = ShellHooks{};
        RegisterMainWindow();
        StartProgram([] { Window1(); });
    }
    void TearDown() override {
        StopProgram();
        fw::test::Settle();
        Shell() = ShellHooks{};
    }
    fw::test::MessageRecorder messages;
    fw::test::UrlRecorder urls;
};
