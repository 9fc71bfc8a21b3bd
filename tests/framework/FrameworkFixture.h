// A toolkit application for the tests, and every window gone after each test.
#pragma once

#include <gtest/gtest.h>

#include "FrameworkTesting.h"

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override { fw::test::EnsureApplication(); }
    void TearDown() override {
        fw::test::Settle();
        fw::Window::DestroyAll();
        fw::Application::ResetQuitRequest();
    }
};
