// The long-division entry sheet: what it lets into its fields, what its OK
// refuses, and the division it hands to the window and the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetrics>

#include "CaseName.h"
#include "LongDivisionFixture.h"

namespace {

// Adds to LongDivisionTest the steps of driving the entry sheet: opening it, filling its fields,
// pasting into them and reading the main window's last entry.
class LDwindowInputTest : public LongDivisionTest {
protected:
    // The sheet as the user first meets it: the long-division button with no value yet.
    class LDwindowInput& openSheet() {
        pushDivisionButton();
        // If the button brings up no sheet, the throw ends the test rather than returning a
        // reference through null.
        if (!sheet()) throw std::logic_error("no sheet");
        fw::test::Settle();
        return *sheet();
    }
    void fill(const std::string& divisor, const std::string& dividend) {
        // SetText puts the text in as it stands, not through the key filter. The OK cases rely on
        // this to leave "7a" or " 5" in a field and later find it unchanged.
        sheet()->EditField1().SetText(divisor);
        sheet()->EditField2().SetText(dividend);
    }
    static void paste(fw::TextField& field, const std::string& text) {
        // Goes through the system clipboard and a real Ctrl+V in the focused field, so the paste
        // meets the same filter as keys typed there. It replaces whatever the clipboard held.
        QApplication::clipboard()->setText(QString::fromStdString(text));
        field.SetFocus();
        fw::test::PressKey(field, Qt::Key_V, Qt::ControlModifier);
    }
    // The original text of the main window's current fraction, or empty when there is none yet.
    std::string lastEntry() { return main().f ? main().f->original : std::string(); }
};

struct OkCase {
    const char* divisor;
    const char* dividend;
    const char* warning;  // "": accepted
};

class SheetOk : public LDwindowInputTest, public ::testing::WithParamInterface<OkCase> {};

TEST_P(SheetOk, RefusesWithAWarningOrWorksTheDivision) {
    const OkCase& c = GetParam();
    openSheet();
    fill(c.divisor, c.dividend);
    sheet()->PushButton2().Push();
    fw::test::Settle();
    // A refused OK must leave everything as it was: the sheet open with its warning shown, both
    // fields holding what was filled, no entry in the main window and no steps in the window.
    if (*c.warning) {
        ASSERT_NE(sheet(), nullptr) << "the sheet stays";
        EXPECT_EQ(sheet()->StaticText1().Text(), c.warning);
        EXPECT_TRUE(sheet()->StaticText1().Visible());
        EXPECT_EQ(sheet()->EditField1().Text(), c.divisor);
        EXPECT_EQ(sheet()->EditField2().Text(), c.dividend);
        EXPECT_EQ(main().entryCount(), 0u);
        EXPECT_EQ(window()->LDsteps().size(), 0u);
    } else {
        EXPECT_EQ(sheet(), nullptr);
        // The title shows the texts as filled, dividend over divisor after two spaces: "7" and
        // ".5" give "Long Division:  .5/7".
        EXPECT_EQ(window()->Title(), std::string("Long Division:  ") + c.dividend + "/" + c.divisor);
        EXPECT_EQ(main().entryCount(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sheet, SheetOk,
    ::testing::Values(OkCase{"3", "", "No Zeroes!"}, OkCase{"0.0", "4", "No Zeroes!"}, OkCase{"..5", "4", "No Zeroes!"},
                      OkCase{"1.2.3", "4", "multiple decimal points!"}, OkCase{"7a", "1", "Digits only!"},
                      OkCase{"-5", "1", "Digits only!"}, OkCase{"1e5", "1", "Digits only!"},
                      OkCase{" 5", "1", "Digits only!"}, OkCase{"7", ".5", ""}, OkCase{"7", "1", ""}),
    [](const ::testing::TestParamInfo<OkCase>& info) {
        return "Divisor" + CaseName(info.param.divisor) + "Dividend" + CaseName(info.param.dividend);
    });

// paperDivisor and paperDividend are what the window divides, and entry is the fraction the main
// window receives as its original text.
struct HandOverCase {
    const char* divisor;
    const char* dividend;
    const char* paperDivisor;
    const char* paperDividend;
    const char* entry;
};

class SheetHandOver : public LDwindowInputTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(SheetHandOver, EntersTheDivisionThePaperShowsInTheMainWindowOnce) {
    const HandOverCase& c = GetParam();
    openSheet();
    fill(c.divisor, c.dividend);
    sheet()->PushButton2().Push();
    fw::test::Settle();
    class LDwindow& w = *window();
    EXPECT_EQ(w.dividerOriginal, c.paperDivisor);
    EXPECT_EQ(w.dividedOriginal, c.paperDividend);
    EXPECT_EQ(main().entryCount(), 1u);
    EXPECT_EQ(lastEntry(), c.entry);
    EXPECT_FALSE(main().isLDinput);
    EXPECT_FALSE(w.isSelfinput);
    // The title keeps the sheet's texts even where the entry is scaled and unreduced, so the entry
    // does not come back to the window.
    EXPECT_EQ(w.Title(), std::string("Long Division:  ") + c.dividend + "/" + c.divisor) << "not handed back";
    // The next entry of the main window reaches the window.
    main().fractionInput(1, 3, false);
    EXPECT_EQ(w.Title(), "Long Division:  1/3");
}

// Both texts are scaled by one power of ten until the divisor has no point: "0.5" over "1" becomes
// 5 and 10 and the entry "10/5", and ".000007" scales by a million. The entry is then scaled until
// the dividend is whole as well, so "2.5" over "2" stays 2.5 and 2 on the paper but enters
// "25/20", left unreduced. Leading zeros drop, so "007" gives 7.
INSTANTIATE_TEST_SUITE_P(Sheet, SheetHandOver,
                         ::testing::Values(HandOverCase{"0.5", "1", "5", "10", "10/5"},
                                           HandOverCase{"2", "2.5", "2", "2.5", "25/20"},
                                           HandOverCase{"7", "0.05", "7", "0.05", "5/700"},
                                           HandOverCase{"0.5", "1.2345", "5", "12.345", "12345/5000"},
                                           HandOverCase{"007", "0021", "7", "21", "21/7"},
                                           HandOverCase{".000007", "9999999", "7", "9999999000000", "9999999000000/7"},
                                           HandOverCase{"7", "22", "7", "22", "22/7"}),
                         [](const ::testing::TestParamInfo<HandOverCase>& info) {
                             return CaseName(info.param.dividend) + "Over" + CaseName(info.param.divisor);
                         });

TEST_F(LDwindowInputTest, TheKeyTypedLastIsTakenOutUnlessItIsADigitOrPoint) {
    openSheet();
    fw::TextField& dividend = sheet()->EditField2();
    dividend.SetFocus();
    // The a is taken out as soon as it is typed, being the last key, while points stay even when
    // repeated.
    fw::test::Type(dividend, "1a2");
    EXPECT_EQ(dividend.Text(), "12");
    fw::test::Type(dividend, "..");
    EXPECT_EQ(dividend.Text(), "12..");
    // A paste after a digit keeps its letters until that letter is typed, in either case.
    fw::TextField& divisor = sheet()->EditField1();
    divisor.SetFocus();
    fw::test::Type(divisor, "3");
    // The paste brings letters with no key of their own, and the last key was the digit 3. "1X2"
    // therefore stays whole until an x is typed, which then removes both x and X through case
    // folding.
    paste(divisor, "1X2");
    EXPECT_EQ(divisor.Text(), "31X2");
    fw::test::Type(divisor, "x");
    EXPECT_EQ(divisor.Text(), "312");
    // Letters beyond ASCII too.
    paste(divisor, "É");
    // The pasted É and the typed é both go, so the folding reaches beyond ASCII.
    fw::test::Type(divisor, "é");
    EXPECT_EQ(divisor.Text(), "312");
    divisor.SetText("312");
    // Seven characters at most.
    fw::test::Type(divisor, "123456789");
    EXPECT_EQ(divisor.Text(), "3121234");
}

TEST_F(LDwindowInputTest, AKeyOfSeveralCharactersIsJudgedCharacterByCharacter) {
    // Key events run together, or an input method, bring several characters at once.
    openSheet();
    fw::TextField& dividend = sheet()->EditField2();
    dividend.SetFocus();
    fw::test::Type(dividend, "19");
    // One key event carrying the text "99" adds both digits, since neither is removed.
    fw::test::PressKey(dividend, Qt::Key_9, Qt::NoModifier, "99");
    EXPECT_EQ(dividend.Text(), "1999");
    // Only the letter goes; the caret stays after the digit typed with it.
    dividend.SetText("12");
    dividend.SetCaret(1);
    // "a9" typed at caret 1 of "12" gives "1a92". The a goes, leaving "192", and the caret, which
    // stood after the 9 at 3, moves back to 2.
    fw::test::PressKey(dividend, Qt::Key_9, Qt::NoModifier, "a9");
    EXPECT_EQ(dividend.Text(), "192");
    EXPECT_EQ(dividend.Caret(), 2);
}

TEST_F(LDwindowInputTest, AWarningGoesWithTheNextChangeOrActivation) {
    openSheet();
    fw::TextField& divisor = sheet()->EditField1();
    divisor.SetFocus();
    fw::test::Type(divisor, "3");
    // Only "3" in the divisor leaves the dividend empty, which reads as zero.
    sheet()->PushButton2().Push();
    fw::Label& warning = sheet()->StaticText1();
    EXPECT_TRUE(warning.Visible());
    EXPECT_EQ(warning.Text(), "No Zeroes!");
    // Backspace changes the field and so hides the warning, and OK brings it back.
    fw::test::PressKey(divisor, Qt::Key_Backspace);
    EXPECT_FALSE(warning.Visible());
    sheet()->PushButton2().Push();
    EXPECT_TRUE(warning.Visible());
    // Showing the main window and then the sheet again is an activation, which also hides the
    // warning.
    main().Show();
    sheet()->Show();
    fw::test::Settle();
    EXPECT_FALSE(warning.Visible());
}

TEST_F(LDwindowInputTest, ReturnWorksOkAndEscapeClosesWithNothingKept) {
    openSheet();
    fw::TextField& divisor = sheet()->EditField1();
    divisor.SetFocus();
    fw::test::Type(divisor, "4");
    // Escape closes the sheet without OK, so nothing is entered even with a digit typed.
    fw::test::PressKey(*sheet(), Qt::Key_Escape);
    fw::test::Settle();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(main().entryCount(), 0u);

    fw::test::PressShortcut(*window(), "Cmd+i");
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->EditField1().Text(), "") << "a new sheet starts empty";
    sheet()->EditField1().SetFocus();
    fw::test::Type(sheet()->EditField1(), "7");
    sheet()->EditField2().SetFocus();
    fw::test::Type(sheet()->EditField2(), "1");
    // Return acts as OK: 1 over 7 is entered as "1/7", and the window works it in seven steps.
    fw::test::PressKey(*sheet(), Qt::Key_Return);
    fw::test::Settle();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(lastEntry(), "1/7");
    EXPECT_EQ(window()->LDsteps().size(), 7u);
}

TEST_F(LDwindowInputTest, ReturnAndEnterAreNotTheFieldsLastKey) {
    // They go on to OK, refused here: a paste after them is filtered by the
    // key typed into that field before, as right after it.
    openSheet();
    struct Case {
        fw::TextField& field;
        int key;
        Qt::KeyboardModifiers modifiers;
    };
    const Case cases[] = {{sheet()->EditField1(), Qt::Key_Return, Qt::NoModifier},
                          {sheet()->EditField2(), Qt::Key_Enter, Qt::KeypadModifier}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key == Qt::Key_Return ? "Return in the divisor" : "Enter in the dividend");
        c.field.SetFocus();
        fw::test::Type(c.field, "x");
        // The key carries "\r" as its text, as a real Return would. It must still not become the
        // field's last key.
        fw::test::PressKey(c.field, c.key, c.modifiers, "\r");
        ASSERT_NE(sheet(), nullptr);
        // The typed x was filtered away, so OK is refused, and the sheet must still be open for
        // the paste.
        ASSERT_TRUE(sheet()->StaticText1().Visible());
        paste(c.field, "1x2");
        // Because x is still the field's last key, rather than Return or Enter, the pasted x goes:
        // "1x2" becomes "12".
        EXPECT_EQ(c.field.Text(), "12");
    }
}

TEST_F(LDwindowInputTest, TabGoesFromDividendToDivisorAndTheCloseBoxCloses) {
    class LDwindowInput& s = openSheet();
    EXPECT_EQ(s.ParentWindow(), window());
    EXPECT_EQ(s.GetFrame(), fw::Frame::Sheet);
    s.EditField1().SetFocus();
    fw::test::PressKey(s.EditField1(), Qt::Key_Tab);
    EXPECT_TRUE(s.EditField2().HasFocus());
    fw::test::PressKey(s.EditField2(), Qt::Key_Tab);
    EXPECT_TRUE(s.EditField1().HasFocus()) << "the buttons hand the focus back";
    fw::test::Type(s.EditField1(), "5");
    // A close event, sent as the close box would send it. The typed 5 goes with the sheet.
    QCloseEvent close;
    QApplication::sendEvent(s.Widget(), &close);
    fw::test::Settle();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(main().entryCount(), 0u);
}

TEST_F(LDwindowInputTest, EveryWarningFitsItsLabel) {
    fw::Label& warning = openSheet().StaticText1();
    for (const char* text : {"No Zeroes!", "multiple decimal points!", "Digits only!"}) {
        warning.SetText(text);
        // Each warning is measured in the label's own font and must fit its width, so none is cut
        // off.
        EXPECT_LE(QFontMetrics(warning.font()).horizontalAdvance(QString::fromUtf8(text)), warning.Width()) << text;
    }
    EXPECT_TRUE(warning.Bold());
    EXPECT_EQ(warning.TextColor(), fw::Color::Hex(0xFF0080));
}

TEST_F(LDwindowInputTest, AnEntryMadeInTheListViewDoesNotWaitForTheSheet) {
    // With the window open and the list shown, a new entry finds no row
    // selected and brings up the sheet; the entry ends before the sheet can
    // be answered, so its division goes in once and the next entry reaches
    // the window.
    main().fractionInput(1, 7, false);
    class LDwindow& w = pushDivisionButton();
    main().PBchoice().Push();  // to the list
    ASSERT_TRUE(main().ListBox1().Visible());
    // The answerer pushes OK on any sheet shown modally and counts such windows. A count of 0
    // after the entry means the sheet was not run modally inside fractionInput.
    fw::test::ModalAnswerer modal([](fw::Window& shown) {
        if (auto* s = dynamic_cast<class LDwindowInput*>(&shown)) s->PushButton2().Push();
    });
    // With the list shown, no row is selected, so the entry brings up the sheet. The entry returns
    // with the sheet still open and the main window no longer busy.
    main().fractionInput(3, 4, false);
    EXPECT_EQ(modal.Count(), 0);
    EXPECT_FALSE(main().busy());
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->ParentWindow(), &w);
    fill("0.5", "1");
    sheet()->PushButton2().Push();
    fw::test::Settle();
    // The entries are 1/7, 3/4 and then the sheet's "0.5" over "1" as "10/5", three in all, while
    // the window's title keeps "1/0.5".
    EXPECT_EQ(main().entryCount(), 3u);
    EXPECT_EQ(lastEntry(), "10/5");
    EXPECT_FALSE(main().isLDinput);
    EXPECT_EQ(w.Title(), "Long Division:  1/0.5");
    main().PBchoice().Push();  // back to the text
    // Back in the text view, the next entry reaches the window directly.
    main().fractionInput(2, 9, false);
    EXPECT_EQ(w.Title(), "Long Division:  2/9");
}

}  // namespace
