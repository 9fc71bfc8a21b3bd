#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BigNumber.h"
#include "Fraction.h"
#include "Progress.h"

// Sets the program's precisions and records the progress texts of the test.
struct CoreTest : ::testing::Test {
    std::vector<std::string> progress;
    ScopedProgressSink sink{[this](const ProgressText& text) { progress.push_back(text.str()); }};

    void SetUp() override {
        mpSetOutputPrecision(100);
        mpSetPrecision(400);
    }
};

// "0; 1, 1, ..., 1" with count terms after the whole part, then the extra ones.
inline std::string continuedFractionOfOnes(int count, const std::string& tail = "") {
    std::string text = "0;";
    for (int i = 0; i < count; ++i) text += i ? ", 1" : " 1";
    return text + tail;
}
