/*
 * Tests text fields, text areas and labels in a probe window whose fixture builds one of each,
 * finds them by name and focuses the field. Each test drives the controls by program calls or by
 * simulated keys and clicks, then checks text, caret, selection and the order and arguments of the
 * handlers they raise. The focus tests build their own windows and destroy them at their end so
 * later tests start fresh. The paste test swaps the clipboard's field-pasting policy for its own
 * and puts the earlier one back.
 */
#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QScrollBar>
#include <QTextDocument>

#include "FrameworkFixture.h"

using fw::test::PressKey;
using fw::test::Type;

namespace {

// A window with one text field (and a label) made by the test.
class TextFieldTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // The build callback is set before the window is fetched, and the lookups below use the
        // names it gives each control.
        ProbeA::build = [](ProbeA& w) {
            w.AddControl<fw::TextField>("Field").SetBounds(10, 10, 150, 22);
            w.AddControl<fw::TextArea>("Area").SetBounds(10, 40, 200, 100);
            w.AddControl<fw::Label>("Sign").SetBounds(170, 10, 30, 20);
        };
        window = &fw::Window::Accessor<ProbeA>();
        field = &window->ControlNamed<fw::TextField>("Field");
        area = &window->ControlNamed<fw::TextArea>("Area");
        label = &window->ControlNamed<fw::Label>("Sign");
        // Tests that call Type or PressKey on the field without focusing it first rely on this.
        field->SetFocus();
    }
    ProbeA* window = nullptr;
    fw::TextField* field = nullptr;
    fw::TextArea* area = nullptr;
    fw::Label* label = nullptr;
};

}  // namespace

// TextChange runs inside SetText, so the text is already recorded when SetText returns; writing
// the same text again raises nothing, while "" differs from "12" and does.
TEST_F(TextFieldTest, ChangeRunsBeforeSetTextReturnsAndNotForTheSameText) {
    std::vector<std::string> seen;
    field->TextChange = [&](fw::TextField& f) { seen.push_back(f.Text()); };
    field->SetText("12");
    ASSERT_EQ(seen, std::vector<std::string>{"12"});
    field->SetText("12");
    EXPECT_EQ(seen.size(), 1u);
    field->SetText("");
    EXPECT_EQ(seen, (std::vector<std::string>{"12", ""}));
}

// Trace: "1x2x3" raises run 1, which writes "123" and raises run 2; run 2 writes "123" again, the
// same text, so no third run follows.
TEST_F(TextFieldTest, ChangeHandlerMayRewriteTheTextAndEndsAfterOneRepeat) {
    // A filter that removes every "x": its own write raises the change once more, then stops.
    int runs = 0;
    field->TextChange = [&](fw::TextField& f) {
        ++runs;
        std::string t = f.Text();
        t.erase(std::remove(t.begin(), t.end(), 'x'), t.end());
        f.SetText(t);
    };
    field->SetText("1x2x3");
    EXPECT_EQ(field->Text(), "123");
    EXPECT_EQ(runs, 2);
}

// KeyDown sees the text before the key goes in: "a" is logged against "1", and since it was
// refused, "2" is logged against "1" as well.
TEST_F(TextFieldTest, KeyDownSeesTheKeyBeforeItIsInsertedAndCanRefuseIt) {
    std::vector<std::pair<std::string, std::string>> log;  // key, text at that moment
    field->KeyDown = [&](fw::TextField& f, const std::string& key) {
        log.emplace_back(key, f.Text());
        return key == "a";  // refuse "a"
    };
    Type(*field, "1a2");
    EXPECT_EQ(field->Text(), "12");
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0], std::make_pair(std::string("1"), std::string("")));
    EXPECT_EQ(log[1], std::make_pair(std::string("a"), std::string("1")));
    EXPECT_EQ(log[2], std::make_pair(std::string("2"), std::string("1")));
}

// Each key is let in and remembered; the change handler then removes it from the text if it is not
// a single digit.
TEST_F(TextFieldTest, DigitFilterBuiltOnKeyDownAndChange) {
    // The way the entry sheets keep only digits: remember the key, then
    // remove it from the text unless it is a digit.
    std::string keyhold;
    field->KeyDown = [&](fw::TextField&, const std::string& key) {
        keyhold = key;
        return false;
    };
    field->TextChange = [&](fw::TextField& f) {
        // This is a string comparison, so control keys such as "\x08" also count as not a digit.
        if (keyhold < "0" || keyhold > "9") {
            std::string t = f.Text();
            // Every occurrence of the key is removed; the empty check matters because find("")
            // always succeeds and the loop would never end.
            for (size_t p; !keyhold.empty() && (p = t.find(keyhold)) != std::string::npos;) t.erase(p, keyhold.size());
            f.SetText(t);
        }
    };
    Type(*field, "12a3-.");
    EXPECT_EQ(field->Text(), "123");
    PressKey(*field, Qt::Key_Backspace);
    EXPECT_EQ(field->Text(), "12");
    // Backspace is reported as "\x08" and, with nothing to remove, leaves "12" as the deletion
    // made it.
    EXPECT_EQ(keyhold, "\x08");
}

// The four characters give caret positions 0 to 4; position 2 falls after the four-byte character,
// which is where the "x" goes.
TEST_F(TextFieldTest, TheCaretIsCountedInCharacters) {
    // "é" is two bytes and "𝟙" four (two toolkit units): the caret counts each as one.
    field->SetText("\u00e9\U0001D7D9ab");
    field->SetCaret(2);
    EXPECT_EQ(field->Caret(), 2);
    Type(*field, "x");
    EXPECT_EQ(field->Text(), "\u00e9\U0001D7D9xab");
    EXPECT_EQ(field->Caret(), 3);
    // After the insert the text has 5 characters, so 99 is cut back to 5 and -1 is raised to 0.
    field->SetCaret(99);  // kept within the text
    EXPECT_EQ(field->Caret(), 5);
    field->SetCaret(-1);
    EXPECT_EQ(field->Caret(), 0);
    field->SelectAll();
    field->SetCaret(1);  // a caret, no selection
    EXPECT_EQ(field->SelLength(), 0);
    EXPECT_EQ(field->Caret(), 1);
}

// A field reached by Tab or by its window opening has its text selected, while a click or a
// SetFocus by the program selects nothing.
TEST(TextFieldFocusTest, AFieldEnteredByTabOrByItsWindowOpeningHasItsTextSelected) {
    fw::test::EnsureApplication();
    ProbeB::Reset();
    ProbeB::build = [](ProbeB& w) {
        auto& a = w.AddControl<fw::TextField>("A");
        a.SetBounds(10, 10, 60, 22);
        a.SetText("12");
        auto& b = w.AddControl<fw::TextField>("B");
        b.SetBounds(10, 40, 60, 22);
        b.SetText("34");
        // A button that sends the focus on, as the entry sheets' buttons do.
        auto& ok = w.AddControl<fw::PushButton>("OK");
        ok.SetBounds(10, 70, 60, 22);
        // The lambda holds the field by reference; that holds as long as the window lives, and
        // DestroyAll below ends it.
        ok.GotFocus = [&a](fw::Control&) { a.SetFocus(); };
    };
    ProbeB& w = fw::Window::Accessor<ProbeB>();
    fw::test::Settle();  // the window opens and becomes active
    auto& a = w.ControlNamed<fw::TextField>("A");
    auto& b = w.ControlNamed<fw::TextField>("B");
    ASSERT_TRUE(a.HasFocus());
    EXPECT_EQ(a.SelText(), "12");
    fw::test::Type(a, "5");  // typing replaces it
    EXPECT_EQ(a.Text(), "5");

    fw::test::Click(b);  // a click puts the caret, selects nothing
    EXPECT_TRUE(b.HasFocus());
    EXPECT_EQ(b.SelLength(), 0);
    // Tab from B lands on the button, whose GotFocus sends the focus to A, so A is selected as if
    // it had been tabbed to.
    fw::test::PressKey(b, Qt::Key_Tab);  // to the button, which passes the focus to A
    EXPECT_TRUE(a.HasFocus());
    EXPECT_EQ(a.SelText(), "5");
    fw::test::PressKey(a, Qt::Key_Tab);
    EXPECT_TRUE(b.HasFocus());
    EXPECT_EQ(b.SelText(), "34");
    fw::test::Click(a);
    b.SetFocus();  // the program moving the focus selects nothing
    EXPECT_EQ(b.SelLength(), 0);
    fw::Window::DestroyAll();
    ProbeB::Reset();
}

// A read-only field gets the focus when its window opens but, unlike an editable one, selects
// nothing.
TEST(TextFieldFocusTest, AReadOnlyFieldIsNotSelectedWhenItsWindowOpens) {
    fw::test::EnsureApplication();
    ProbeC::Reset();
    ProbeC::build = [](ProbeC& w) {
        auto& line = w.AddControl<fw::TextField>("Line");
        line.SetBounds(10, 10, 100, 22);
        line.SetText("Ratiocraft");
        line.SetReadOnly(true);
    };
    ProbeC& w = fw::Window::Accessor<ProbeC>();
    fw::test::Settle();
    auto& line = w.ControlNamed<fw::TextField>("Line");
    ASSERT_TRUE(line.HasFocus());
    EXPECT_EQ(line.SelLength(), 0);
    fw::Window::DestroyAll();
    ProbeC::Reset();
}

// Backspace, Left, Delete and Return reach KeyDown as "\x08", "\x1c", "\x7f" and "\r".
TEST_F(TextFieldTest, EditingKeysArriveAsTheirControlCharacters) {
    std::vector<std::string> keys;
    field->KeyDown = [&](fw::TextField&, const std::string& key) {
        keys.push_back(key);
        return false;
    };
    field->SetText("ab");
    PressKey(*field, Qt::Key_Backspace);
    PressKey(*field, Qt::Key_Left);
    PressKey(*field, Qt::Key_Delete);
    PressKey(*field, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(keys, (std::vector<std::string>{"\x08", "\x1c", "\x7f", "\r"}));
}

// The limit cuts typing to 3 characters, but KeyDown still sees all 5 keys, refused ones included.
TEST_F(TextFieldTest, LengthLimitBoundsTypingAndPastingButNotTheProgram) {
    field->SetLimitText(3);
    std::vector<std::string> keys;
    field->KeyDown = [&](fw::TextField&, const std::string& key) {
        keys.push_back(key);
        return false;
    };
    Type(*field, "12345");
    EXPECT_EQ(field->Text(), "123");
    EXPECT_EQ(keys.size(), 5u);  // the refused keys were still seen

    field->SetText("");
    QApplication::clipboard()->setText("98765");
    // The paste is cut to the limit too, and it raises no KeyDown.
    PressKey(*field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->Text(), "987");
    EXPECT_EQ(keys.size(), 5u);  // a paste is no typed key

    // SetText ignores the limit; once the text is over it, a typed key is refused.
    field->SetText("1234567");
    EXPECT_EQ(field->Text(), "1234567");
    Type(*field, "8");
    EXPECT_EQ(field->Text(), "1234567");
}

// Trace: "23" is selected and replaced, so 4 - 2 = 2 characters of "abcdef" fit, giving "1ab4".
TEST_F(TextFieldTest, PasteIntoASelectionReplacesItWithinTheLimit) {
    field->SetLimitText(4);
    field->SetText("1234");
    field->SetSelStart(1);
    field->SetSelLength(2);
    QApplication::clipboard()->setText("abcdef");
    field->Paste();
    EXPECT_EQ(field->Text(), "1ab4");
}

// A field's paste asks FieldPasting for the room its whole text takes, the
// text's size known before it is read: refused, the field keeps what it had
// and the refusal is told in the field's window. It puts in no more than
// fits, its lines joined by blanks; without a limit of its own, no more
// than the toolkit keeps in a field.
TEST_F(TextFieldTest, APasteAsksForItsTextsRoomAndPutsInWhatFits) {
    std::vector<fw::Clipboard::TextCost> asked;
    std::vector<std::pair<fw::Window*, uint64_t>> told;
    uint64_t most = 0;
    // The earlier policy is kept here and set back at the end so later tests see it; the second
    // handler records each refusal with its window and text size.
    const fw::Clipboard::FieldPasting before = fw::Clipboard::SetFieldPasting(
        {[&](const fw::Clipboard::TextCost& cost) {
             asked.push_back(cost);
             // The policy allows only texts whose size is at most the current case's room.
             return cost.size <= most;
         },
         [&](fw::Window* in, const fw::Clipboard::TextRead& read) { told.emplace_back(in, read.cost.size); }});
    // Four thousand copies of ten digits make 40000 characters, more than a field holds.
    const std::string digits = [] {
        std::string text;
        while (text.size() < 40000) text += "1234567890";
        return text;
    }();
    const struct {
        const char* what;
        int limit;
        std::string clipboard;
        uint64_t room;
        std::string field;  // after the paste into "x"
        bool refused;
    } cases[] = {
        {"within the limit", 4, "abcdef", 100, "xabc", false},
        {"lines joined", 6, "ab\r\ncd\ne", 100, "xab cd", false},
        {"no limit of its own", 0, digits, UINT64_MAX, "x" + digits.substr(0, 32766), false},
        {"no room for the text", 4, digits, 39999, "x", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        field->SetLimitText(c.limit);
        field->SetText("x");
        field->SetSelStart(1);
        QApplication::clipboard()->setText(QString::fromStdString(c.clipboard));
        asked.clear();
        told.clear();
        most = c.room;
        PressKey(*field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->Text(), c.field);
        ASSERT_FALSE(asked.empty());
        // The first question carries the clipboard text's full byte size, known before the text is
        // read.
        EXPECT_EQ(asked[0].size, c.clipboard.size());
        EXPECT_EQ(told, (c.refused ? std::vector<std::pair<fw::Window*, uint64_t>>{{window, c.clipboard.size()}}
                                   : std::vector<std::pair<fw::Window*, uint64_t>>{}));
    }
    fw::Clipboard::SetFieldPasting(before);
}

// A MouseDown returning true takes the press: no caret is placed and the window records no press.
TEST_F(TextFieldTest, MouseDownReturningTrueKeepsThePressFromFieldAndWindow) {
    int downs = 0;
    field->MouseDown = [&](fw::TextField&, int, int) {
        ++downs;
        return true;
    };
    field->SetText("abc");
    field->SetSelStart(0);
    fw::test::Click(*field);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(field->SelStart(), 0);  // no caret placed
    EXPECT_TRUE(window->presses.empty());
}

// Each "\r" starts a block of the document; writing the same text again raises no second change.
TEST_F(TextFieldTest, TextAreaShowsCarriageReturnsAsLinesAndGivesTheTextBack) {
    int changes = 0;
    area->TextChange = [&](fw::TextArea&) { ++changes; };
    area->SetText("first\rsecond\rthird");
    EXPECT_EQ(area->document()->blockCount(), 3);
    EXPECT_EQ(area->Text(), "first\rsecond\rthird");
    EXPECT_EQ(changes, 1);
    area->SetText("first\rsecond\rthird");
    EXPECT_EQ(changes, 1);
    area->SetText("a\nb");  // what the program wrote comes back unchanged
    EXPECT_EQ(area->Text(), "a\nb");
}

// Whether the text fits depends on its wrapped lines: one long paragraph is a single document line
// yet spans many on screen.
TEST_F(TextFieldTest, WhetherATextShowsWithoutScrollingFollowsItsWrappedLines) {
    // A pane without scroll bars, in the default font, as explanations use.
    area->SetBounds(0, 0, 520, 172);
    area->SetScrollbarVertical(false);
    area->SetScrollbarHorizontal(false);
    const std::string sentence = "Every rational number has a finite or repeating decimal expansion. ";
    std::string longParagraph;
    for (int i = 0; i < 25; ++i) longParagraph += sentence;  // one line in the document, many on screen
    std::string fewLines, manyLines;
    for (int i = 0; i < 4; ++i) fewLines += "line\n";
    for (int i = 0; i < 40; ++i) manyLines += "line\n";
    struct Case {
        const char* what;
        std::string text;
        bool fits;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"one sentence", sentence, true},
        {"four short lines", fewLines, true},
        {"forty short lines", manyLines, false},
        {"a paragraph wrapped onto many lines", longParagraph, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        area->SetText(c.text);
        EXPECT_EQ(fw::test::TextFitsWithoutScrolling(*area), c.fits);
    }
    area->SetText(longParagraph);
    area->SetBounds(0, 0, 520, 2000);
    // The paragraph that failed above fits once the area is 2000 pixels tall.
    EXPECT_TRUE(fw::test::TextFitsWithoutScrolling(*area));  // the same text in a taller area
}

// FittingHeight is enough to show the whole text, and for multi-line texts one line spacing less
// is not.
TEST_F(TextFieldTest, AnAreaAsTallAsItsFittingHeightShowsItsWholeText) {
    area->SetTextSize(10);
    area->SetBorder(true);
    area->SetScrollbarVertical(false);
    area->SetScrollbarHorizontal(false);
    std::string paragraph;
    for (int i = 0; i < 6; ++i) paragraph += "Every rational number has a finite or repeating decimal expansion. ";
    const std::string lines[] = {"one line", paragraph, paragraph + "\r\rand a last line\r ", "a\rb\rc\rd\re\rf\rg"};
    for (const std::string& text : lines) {
        SCOPED_TRACE(text);
        area->SetText(text);
        area->SetBounds(0, 0, 207, 20);
        area->SetHeight(area->FittingHeight());
        EXPECT_TRUE(fw::test::TextFitsWithoutScrolling(*area));
        // Not much taller than needed: a line less would not do.
        area->SetHeight(area->FittingHeight() - area->fontMetrics().lineSpacing());
        if (text != "one line") {
            EXPECT_FALSE(fw::test::TextFitsWithoutScrolling(*area));
        }
    }
}

// No-break spaces survive SetText and Text, and also reading back from the document after typing.
TEST_F(TextFieldTest, NoBreakSpacesComeBackFromATextArea) {
    // Formulas keep their operators on one line with no-break spaces.
    const std::string formula = "n\u00a0+\u00a01\rx\u00b2\u00a0\u2212\u00a02";
    area->SetText(formula);
    EXPECT_EQ(area->Text(), formula);
    area->SetFocus();
    area->SetSelStart(0);
    Type(*area, "k");  // typed into: read back from the document itself
    EXPECT_EQ(area->Text(), "k" + formula);
}

TEST_F(TextFieldTest, TypedLinesInATextAreaEndInCarriageReturns) {
    area->SetFocus();
    Type(*area, "ab\rc");
    EXPECT_EQ(area->Text(), "ab\rc");
}

// From the middle, each of End or Home, with or without Ctrl, moves the view to the bottom or the
// top, and the text stays as set.
TEST_F(TextFieldTest, AReadOnlyAreaGoesToItsStartAndEndWithHomeAndEndWithCtrlOrWithout) {
    std::string text;
    for (int i = 1; i <= 200; ++i) text += "line " + std::to_string(i) + "\r";
    area->SetText(text);
    area->SetReadOnly(true);
    area->SetFocus();
    QScrollBar* bar = area->ShownScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool end;
    } presses[] = {
        {Qt::Key_End, Qt::ControlModifier, true},
        {Qt::Key_Home, Qt::ControlModifier, false},
        {Qt::Key_End, Qt::NoModifier, true},
        {Qt::Key_Home, Qt::NoModifier, false},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(QKeySequence(p.key | p.modifiers).toString().toStdString());
        // From the middle, so that each key is seen to move the view.
        bar->setValue(bar->maximum() / 2);
        PressKey(*area, p.key, p.modifiers);
        EXPECT_EQ(bar->value(), p.end ? bar->maximum() : 0);
    }
    EXPECT_EQ(area->Text(), text);
}

// The selection is set and read in characters; a zero length leaves a caret at the start.
TEST_F(TextFieldTest, SelectionOfATextArea) {
    area->SetText("hello world");
    area->SetSelStart(6);
    area->SetSelLength(5);
    EXPECT_EQ(area->SelText(), "world");
    area->SetSelStart(0);
    area->SetSelLength(0);
    EXPECT_EQ(area->SelStart(), 0);
    EXPECT_EQ(area->SelLength(), 0);
}

// The font name is kept as given even when another font stands in, and the size is set in pixels.
TEST_F(TextFieldTest, FontNameAndSizeAreKeptAsSet) {
    area->SetTextFont("System");
    area->SetTextSize(12);
    EXPECT_EQ(area->TextFont(), "System");
    EXPECT_EQ(area->TextSize(), 12);
    EXPECT_EQ(area->font().pixelSize(), 12);
    area->SetTextFont("Geneva");  // not installed here: a sans font stands in
    EXPECT_EQ(area->TextFont(), "Geneva");
    EXPECT_EQ(area->font().pixelSize(), 12);
}

TEST_F(TextFieldTest, LabelShowsLinesAndItsPressesGoOnToTheWindowUnlessTaken) {
    // The label shows "\r" as a line break in the toolkit text while Text gives back what was
    // written.
    label->SetText("+\r-");
    EXPECT_EQ(label->Text(), "+\r-");
    EXPECT_EQ(label->text(), QStringLiteral("+\n-"));
    fw::test::Click(*label);
    EXPECT_EQ(window->presses.size(), 1u);

    // A MouseDown returning true takes the press, so the window's count stays at 1 while the label
    // toggles.
    label->MouseDown = [](fw::Label& l, int, int) {
        l.SetText(l.Text() == "+" ? "-" : "+");
        return true;
    };
    label->SetText("+");
    fw::test::Click(*label);
    EXPECT_EQ(label->Text(), "-");
    EXPECT_EQ(window->presses.size(), 1u);
}

// The label shows its text as plain text, so "<6>" is not read as markup.
TEST_F(TextFieldTest, LabelTextWithAngleBracketsIsShownAsWritten) {
    label->SetText("0.1<6>");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text(), QStringLiteral("0.1<6>"));
}

TEST_F(TextFieldTest, GotFocusCanSendTheFocusElsewhere) {
    auto& other = window->AddControl<fw::TextField>("Other");
    other.SetBounds(10, 150, 50, 22);
    auto& button = window->AddControl<fw::PushButton>("Button");
    button.SetBounds(100, 150, 60, 20);
    int redirected = 0;
    button.GotFocus = [&](fw::Control&) {
        ++redirected;
        field->SetFocus();
    };
    // The window is made active first; the button's GotFocus then runs once and moves the focus on
    // to the field.
    fw::test::Settle();  // the window becomes active
    other.SetFocus();
    ASSERT_TRUE(other.hasFocus());
    button.SetFocus();
    EXPECT_EQ(redirected, 1);
    EXPECT_TRUE(field->hasFocus());
}
