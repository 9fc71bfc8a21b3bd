// The continued-fraction sheet: terms collected by "enter", OK and Ctrl+D,
// cancel, the guide line and the focus.
#include <QCloseEvent>
#include <QCoreApplication>

#include "EntryFixture.h"

using fw::test::PressKey;
using fw::test::Type;

namespace {

// Every test starts with the sheet open and the focus in the term field; tests that end the sheet
// reopen it through the same pointer.
class WCFinputTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        sheet = &openContinuedFraction();
        sheet->EditField2().SetFocus();
    }
    // Types into the term field; "\r" is the Return key, which pushes "enter".
    void keys(const std::string& typed) { Type(sheet->EditField2(), typed); }
    // The read-only field's text: the whole part, then "; " before the first later term and ", "
    // before the rest.
    std::string collected() { return sheet->EditField3().Text(); }
    class WCFinput* sheet = nullptr;
};

}  // namespace

TEST_F(WCFinputTest, KeySequenceTable) {
    struct Case {
        const char* typed;
        const char* collected;
        // The sheet's cfinputcount: the terms taken so far.
        int32_t count;
        const char* standing;  // left in the term field
        const char* warning;   // shown in red; "" for none
    };
    // E.g. 3, 7, 15 and 1, each followed by Return, give "3; 7, 15, 1" and a count of 4.
    const Case cases[] = {
        {"3\r7\r15\r1\r", "3; 7, 15, 1", 4, "", ""},
        {"0\r2\r3\r", "0; 2, 3", 3, "", ""},
        {"3\r0\r", "3", 1, "0", ""},                    // a zero after the first term is ignored
        {"3\r7\r000\r", "3; 7", 2, "000", ""},
        {"\r5\r", "; 5", 2, "", ""},                    // an empty whole part
        {"3\r\r\r", "3", 1, "", ""},                    // an empty term after the first does nothing
        {"3\r007\r", "3; 007", 2, "", ""},              // terms stay as typed
        {"3\r2147483647\r", "3; 2147483647", 2, "", ""},
        {"3\r4294967296\r", "3", 1, "4294967296", "Largest is 2147483647"},  // beyond 32 bits
        {"2147483648\r", "", 0, "2147483648", "Largest is 2147483647"},
        {"1a2\r-3\r", "12; 3", 2, "", ""},              // only digits get into the field
    };
    // Each row on a fresh sheet: cancel, let the closing settle, reopen and focus the term field.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        keys(c.typed);
        EXPECT_EQ(collected(), c.collected);
        EXPECT_EQ(sheet->cfinputcount, c.count);
        EXPECT_EQ(sheet->EditField2().Text(), c.standing);
        // The warning is shown exactly when the row names one.
        EXPECT_EQ(sheet->STwarning().Visible(), *c.warning != 0);
        if (*c.warning) {
            EXPECT_EQ(sheet->STwarning().Text(), c.warning);
        }
        sheet->PushButton3().Push();
        fw::test::Settle();
        sheet = &openContinuedFraction();
        sheet->EditField2().SetFocus();
    }
}

TEST_F(WCFinputTest, ManyTermsAndLongTermsAreKeptWithoutLimit) {
    std::string expected = "1";
    keys("1\r");
    // 600 twos after the whole part 1, the first joined by "; ", the rest by ", "; with the long
    // term last, 1 + 600 + 1 = 602 terms.
    for (int i = 0; i < 600; ++i) {
        keys("2\r");
        expected += i == 0 ? "; 2" : ", 2";
    }
    keys("0000000000000000000000007\r");
    expected += ", 0000000000000000000000007";
    EXPECT_EQ(collected(), expected);
    EXPECT_EQ(sheet->cfinputcount, 602);
    // OK closes the sheet and hands the main window one entry: the terms in brackets.
    sheet->PushButton2().Push();
    EXPECT_FALSE(isOpen<class WCFinput>());
    EXPECT_EQ(main().entryCount(), 1u);
    EXPECT_EQ(lastEntry(), "[" + expected + "]");
}

TEST_F(WCFinputTest, TermsBeyondThirtyTwoBitsOrPastedSignsAreRefusedWithAWarning) {
    keys("3\r");
    struct Case {
        const char* pasted;
        const char* warning;
    };
    const Case cases[] = {{"99999999999", "Largest is 2147483647"}, {"1.5", "Whole Numbers Only"},
                          {"-2", "Whole Numbers Only"},             {"1, 2", "Whole Numbers Only"},
                          {"1;2", "Whole Numbers Only"},            {"5abc", "Whole Numbers Only"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        // Cleared first so each pasted text stands alone in the field.
        sheet->EditField2().SetText("");
        // A paste is not filtered like typed keys, so enter itself has to refuse it.
        paste(sheet->EditField2(), c.pasted);
        ASSERT_EQ(sheet->EditField2().Text(), c.pasted);  // the stored key "3" removes nothing
        sheet->PushButton1().Push();
        EXPECT_EQ(collected(), "3");
        // Refused: nothing added, the count still 1.
        EXPECT_EQ(sheet->cfinputcount, 1);
        EXPECT_EQ(sheet->EditField2().Text(), c.pasted);  // kept, to be mended
        EXPECT_TRUE(sheet->STwarning().Visible());
        EXPECT_EQ(sheet->STwarning().Text(), c.warning);
        EXPECT_EQ(sheet->STwarning().TextColor(), fw::Color::Hex(0xFF0000));
    }
    sheet->EditField2().SetText("7");
    sheet->PushButton1().Push();  // the next term that goes in takes the warning away
    EXPECT_EQ(collected(), "3; 7");
    EXPECT_FALSE(sheet->STwarning().Visible());
}

TEST_F(WCFinputTest, OkHandsTheCollectedTextAndTheMainWindowClosesTheSheet) {
    keys("3\r7\r15\r1\r");
    // OK closes the sheet, and the main window shows its output.
    sheet->PushButton2().Push();
    EXPECT_FALSE(isOpen<class WCFinput>());
    EXPECT_EQ(main().Title(), "Ratiocraft Output");
    EXPECT_EQ(lastEntry(), "[3; 7, 15, 1]");
    EXPECT_EQ(Str(main().n_original), "16");  // 355/113 = 3 + 16/113
    EXPECT_EQ(Str(main().d_original), "113");
}

TEST_F(WCFinputTest, OkIgnoresATermNotEntered) {
    // 15 was typed but never entered, so it is left out.
    keys("3\r7\r15");
    sheet->PushButton2().Push();
    EXPECT_EQ(lastEntry(), "[3; 7]");
}

TEST_F(WCFinputTest, OkBeforeASecondTermDoesNothing) {
    // OK needs the whole part and one term more: with none, then with 3 alone, the sheet stays and
    // no entry is made.
    sheet->PushButton2().Push();
    EXPECT_TRUE(isOpen<class WCFinput>());
    keys("3\r");
    sheet->PushButton2().Push();
    EXPECT_TRUE(isOpen<class WCFinput>());
    EXPECT_EQ(main().Title(), "Continued Fraction Input");
    EXPECT_EQ(collected(), "3");
    EXPECT_EQ(main().entryCount(), 0u);
}

TEST_F(WCFinputTest, CtrlDPushesOkOnceInsteadOfOpeningTheDecimalSheet) {
    keys("3\r7\r");
    // Ctrl+D in the term field with two terms taken: one entry, no decimal sheet, and the main
    // window in front.
    PressKey(sheet->EditField2(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_FALSE(isOpen<class WCFinput>());
    EXPECT_FALSE(isOpen<class decimalInputWindow>());
    EXPECT_EQ(main().entryCount(), 1u);
    EXPECT_EQ(lastEntry(), "[3; 7]");
    EXPECT_EQ(main().Title(), "Ratiocraft Output");
    EXPECT_EQ(fw::Window::Front(), &main());
    // With the main window in front the same keys open the decimal sheet.
    fw::test::Settle();
    // Once the sheet's closing has settled, the main window's shortcut opens the decimal sheet.
    fw::test::PressShortcut(main(), "Cmd+D");
    EXPECT_TRUE(isOpen<class decimalInputWindow>());
}

TEST_F(WCFinputTest, CtrlDReachesOkFromAnywhereInTheSheet) {
    keys("3\r7\r");
    // The focus in the read-only collected text: the window takes the key.
    sheet->EditField3().SetFocus();
    ASSERT_TRUE(sheet->EditField3().HasFocus());
    // The shortcut goes to the sheet itself, not to the focused field.
    fw::test::PressShortcut(*sheet, "Cmd+D");
    EXPECT_FALSE(isOpen<class WCFinput>());
    EXPECT_EQ(main().entryCount(), 1u);
    EXPECT_FALSE(isOpen<class decimalInputWindow>());
}

TEST_F(WCFinputTest, CtrlDHeldOnTheKeyboardCounts) {
    keys("3\r4\r");
    // With the command key held, a plain d typed into the term field works as Ctrl+D.
    fw::test::ScopedCommandKey command;
    keys("d");
    EXPECT_FALSE(isOpen<class WCFinput>());
    EXPECT_EQ(lastEntry(), "[3; 4]");
}

TEST_F(WCFinputTest, RefusedCtrlDChangesNothing) {
    // Only one term taken, so OK is refused; Home puts the caret before 12, where a delete would
    // take the 1.
    keys("3\r12");
    PressKey(sheet->EditField2(), Qt::Key_Home);
    const std::string before = sheet->keyhold;
    PressKey(sheet->EditField2(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(isOpen<class WCFinput>());
    EXPECT_EQ(sheet->EditField2().Text(), "12");  // not taken as a delete
    EXPECT_EQ(sheet->keyhold, before);             // nor stored as the last key
    EXPECT_EQ(main().Title(), "Continued Fraction Input");
    EXPECT_EQ(main().entryCount(), 0u);
}

TEST_F(WCFinputTest, DWithoutCtrlIsRemovedLikeAnyOtherLetter) {
    fw::test::ScopedCommandKey released(false);
    // With the command key up, d and D are dropped like other letters, the last of them kept as
    // keyhold.
    keys("1d2D");
    EXPECT_EQ(sheet->EditField2().Text(), "12");
    EXPECT_EQ(sheet->keyhold, "D");
    EXPECT_TRUE(isOpen<class WCFinput>());
}

TEST_F(WCFinputTest, CancelEscapeAndCloseBoxEndTheSheet) {
    // 0: the cancel button, 1: Escape, 2: a close event sent to the sheet's widget.
    for (int how = 0; how < 3; ++how) {
        keys("3\r7\r");
        if (how == 0) sheet->PushButton3().Push();
        if (how == 1) PressKey(sheet->EditField2(), Qt::Key_Escape);
        if (how == 2) {
            QCloseEvent close;
            QCoreApplication::sendEvent(sheet->Widget(), &close);
        }
        EXPECT_FALSE(isOpen<class WCFinput>()) << how;
        EXPECT_EQ(main().Title(), "Ratiocraft Output") << how;
        fw::test::Settle();
        sheet = &openContinuedFraction();
        // The reopened sheet starts empty: nothing collected carries over.
        EXPECT_EQ(collected(), "");
        EXPECT_EQ(sheet->cfinputcount, 0);
        sheet->EditField2().SetFocus();
    }
    EXPECT_EQ(main().entryCount(), 0u);
}

TEST_F(WCFinputTest, GuideLineShowsTheLastContinuedFraction) {
    EXPECT_EQ(sheet->StaticText2().Text(), "");
    sheet->PushButton3().Push();
    fw::test::Settle();
    // A value given to the main window becomes the guide line of the sheet opened after it: 1/3 is
    // [0; 3].
    main().fractionInput(1, 3, false);
    sheet = &openContinuedFraction();
    EXPECT_EQ(sheet->StaticText2().Text(), "[0; 3]");
    main().fractionInput(355, 113, false);
    // With the sheet up, a new value shows once the main window and then the sheet are shown
    // again: 355/113 is [3; 7, 16].
    main().Show();
    sheet->Show();
    EXPECT_EQ(sheet->StaticText2().Text(), "[3; 7, 16]");
}

TEST_F(WCFinputTest, ButtonsGiveTheFocusToTheTermField) {
    // Each button, once focused, hands the focus on to the term field.
    for (fw::PushButton* b : {&sheet->PushButton1(), &sheet->PushButton2(), &sheet->PushButton3()}) {
        sheet->EditField3().SetFocus();
        b->SetFocus();
        EXPECT_TRUE(sheet->EditField2().HasFocus()) << b->Caption();
    }
    // 4 is typed but only taken when enter is pushed, with the focus elsewhere.
    keys("4");
    sheet->EditField3().SetFocus();
    sheet->PushButton1().Push();  // an accepted term puts the focus back too
    EXPECT_TRUE(sheet->EditField2().HasFocus());
    EXPECT_EQ(collected(), "4");
}
