// A text area showing a long log that grows at its top: only the part near
// the top is in its document, older pieces come in as they are scrolled to.
#include <QScrollBar>

#include "FrameworkFixture.h"

namespace {

class TextAreaLogTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ProbeA::build = [](ProbeA& w) { w.AddControl<fw::TextArea>("Log").SetBounds(0, 0, 300, 150); };
        area = &fw::Window::Accessor<ProbeA>().ControlNamed<fw::TextArea>("Log");
        area->SetReadOnly(true);
        area->SetLogSource([this] { return pieces.size(); },
                           [this](size_t i) { return pieces[pieces.size() - 1 - i]; });
    }
    void add(int from, int to) {
        for (int i = from; i <= to; ++i) pieces.push_back("entry " + std::to_string(i) + "\rsecond line\r\r");
        area->LogChanged();
    }
    std::string whole() const {
        std::string out;
        for (size_t i = pieces.size(); i-- > 0;) out += pieces[i];
        return out;
    }
    std::string shown() const {
        std::string t = area->toPlainText().toStdString();
        for (char& c : t)
            if (c == '\n') c = '\r';
        return t;
    }
    std::vector<std::string> pieces;  // oldest first
    fw::TextArea* area = nullptr;
};

}  // namespace

TEST_F(TextAreaLogTest, NewestPiecesComeFirstAndTextIsTheWholeLog) {
    add(1, 3);
    EXPECT_EQ(shown(), whole());
    EXPECT_EQ(shown().substr(0, 8), "entry 3\r");
    EXPECT_EQ(area->Text(), whole());
}

TEST_F(TextAreaLogTest, ALongLogKeepsOnlyTheTopLoadedUntilScrolledTo) {
    add(1, 1000);
    EXPECT_LT(area->LoadedLogPieces(), 1000u);
    EXPECT_EQ(area->Text(), whole());  // readers still get everything
    const std::string top = shown();
    EXPECT_EQ(whole().substr(0, top.size()), top);  // what is loaded is the top of the log
    // Scrolling to the end of what is loaded brings older pieces in.
    const size_t before = area->LoadedLogPieces();
    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(bar->maximum());
    EXPECT_GT(area->LoadedLogPieces(), before);
    EXPECT_EQ(whole().substr(0, shown().size()), shown());
}

TEST_F(TextAreaLogTest, SelectAllTakesTheWholeLog) {
    add(1, 500);
    area->SelectAll();
    EXPECT_EQ(area->LoadedLogPieces(), 500u);
    EXPECT_EQ(shown(), whole());
    EXPECT_EQ(area->SelText().size(), area->Text().size());
}

TEST_F(TextAreaLogTest, ManyNewPiecesAtOnceAndEmptying) {
    add(1, 10);
    add(11, 400);  // more than are kept: only the newest come in
    EXPECT_EQ(whole().substr(0, shown().size()), shown());
    EXPECT_EQ(shown().substr(0, 10), "entry 400\r");
    pieces.clear();
    area->LogChanged();
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(area->Text(), "");
    add(1, 2);
    EXPECT_EQ(shown(), whole());
}
