// The long-division window as the main window hands it each new entry: it
// comes into view with the new division, while the keyboard stays in the
// main window for the next entry.
#include <QWidget>

#include "LongDivisionFixture.h"

namespace {
bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}
}  // namespace

TEST_F(LongDivisionTest, EachEntryComesIntoViewAndTheKeyboardStaysInTheMainWindow) {
    class LDwindow& w = divide(2, 7);
    EXPECT_EQ(fw::Window::Front(), &w);  // opened by its button: in front
    main().Show();
    fw::test::Settle();
    const struct {
        int32_t numerator, denominator;
        bool minimized;
        const char* title;
    } entries[] = {{3, 11, false, "3/11"}, {5, 13, true, "5/13"}};
    for (const auto& e : entries) {
        if (e.minimized) w.Widget()->showMinimized();
        main().fractionInput(e.numerator, e.denominator, false);
        fw::test::Settle();
        EXPECT_TRUE(endsWith(w.Title(), e.title)) << w.Title();
        EXPECT_TRUE(fw::test::InViewBehind(w, main())) << e.title;
    }
    // Its own button and menu command still bring it to the front.
    pushDivisionButton();
    EXPECT_EQ(fw::Window::Front(), &w);
    main().Show();
    fw::test::Settle();
    fw::Application::DoMenuCommand(*LongDivisionShowDivision());
    fw::test::Settle();
    EXPECT_EQ(fw::Window::Front(), &w);
}
