#include "FrameworkFixture.h"

namespace {

class FieldWindow : public fw::Window {
public:
    explicit FieldWindow(fw::WindowInit i) : Window(i) {}
    void CreateControls() override {
        field = &AddControl<fw::TextField>("Field");
        field->SetBounds(10, 10, 120, 22);
    }
    fw::TextField* field = nullptr;
};

}  // namespace

using TextFieldTest = FrameworkTest;

TEST_F(TextFieldTest, ChangeRunsBeforeSetTextReturnsAndNotForTheSameText) {
    auto& w = fw::Window::Accessor<FieldWindow>();
    int changes = 0;
    std::string seen;
    w.field->TextChange = [&](fw::TextField& f) {
        ++changes;
        seen = f.Text();
    };
    w.field->SetText("12");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(seen, "12");
    w.field->SetText("12");
    EXPECT_EQ(changes, 1);
}
