#include <string>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "DisplayEnd.h"

// A broken connection ends the program, and standard error says why: the
// display's end is told as such, a connection the display closed for
// another reason is not.
TEST(DisplayEnd, TheWordsSayWhyTheConnectionEnded) {
    const struct {
        int error;
        const char* said;
    } cases[] = {
        {XCB_CONN_ERROR, "the display is gone"},
        {XCB_CONN_CLOSED_REQ_LEN_EXCEED, "a request to the display was larger than the display takes"},
        {XCB_CONN_CLOSED_MEM_INSUFFICIENT, "not enough memory"},
    };
    for (const auto& c : cases) {
        const std::string words = fw::ConnectionEndWords(c.error);
        EXPECT_NE(words.find(c.said), std::string::npos) << c.error << ": " << words;
        if (c.error != XCB_CONN_ERROR) {
            EXPECT_EQ(words.find("gone"), std::string::npos) << words;
        }
    }
}
