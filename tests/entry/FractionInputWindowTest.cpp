// The fraction sheet: OK and cancel with the warnings and the entries they
// hand to the main window, the sign, the keys and the focus.
#include <memory>

#include <QCloseEvent>
#include <QCoreApplication>

#include "EntryFixture.h"

using fw::test::PressKey;
using fw::test::Type;

using FractionInputWindowTest = EntryTest;

// Pushing the main window's button returns with the sheet already shown. The sheet is window-modal
// over the main window, so the push does not wait for it to close. A new sheet has no stored key,
// a plus sign and a hidden warning.
TEST_F(FractionInputWindowTest, OpensOverTheMainWindowWithoutWaiting) {
    class FractionInputWindow& sheet = openFraction();
    EXPECT_EQ(main().Title(), "Fraction Input");
    EXPECT_TRUE(sheet.Visible());
    EXPECT_EQ(sheet.ParentWindow(), &main());
    EXPECT_EQ(sheet.Widget()->windowModality(), Qt::WindowModal);
    EXPECT_EQ(fw::Window::Front(), &sheet);
    EXPECT_EQ(sheet.keyhold, "");
    EXPECT_EQ(sheet.StaticText1().Text(), "+");
    EXPECT_FALSE(sheet.STwarning().Visible());
}

// Each row fills both fields and the sign, pushes OK, then checks either the warning in the
// still-open sheet or the entry text the main window received. Empty fields read as 0, so an empty
// numerator enters 0 and an empty denominator is a division by zero. Leading zeros drop, as
// 0003/08 gives 3/8, and a minus sign stays on zero. 2147483647 is the largest accepted number and
// 2147483648 is refused. Neither field allows a sign, so -3 is not whole.
TEST_F(FractionInputWindowTest, OkAndCancelTable) {
    struct Case {
        const char* numerator;
        const char* denominator;
        const char* sign;
        const char* warning;  // null: accepted
        const char* entered;  // what the main window received, as its entry text
    };
    const Case cases[] = {
        {"3", "4", "-", nullptr, "-3/4"},
        {"3", "4", "+", nullptr, "3/4"},
        {"", "7", "+", nullptr, "0/7"},  // an empty numerator enters 0
        {"000", "7", "-", nullptr, "-0/7"},
        {"0003", "08", "+", nullptr, "3/8"},
        {"2147483647", "2147483647", "+", nullptr, "2147483647/2147483647"},
        {"3", "", "+", "No Division by Zero", nullptr},
        {"3", "000", "+", "No Division by Zero", nullptr},
        {"", "", "+", "No Division by Zero", nullptr},
        // Numbers the main window could only be handed changed: refused.
        {"2147483648", "3", "+", "Largest is 2147483647", nullptr},
        {"1", "4294967296", "+", "Largest is 2147483647", nullptr},
        {"9999999999", "9999999999", "-", "Largest is 2147483647", nullptr},
        {"12345678901234", "5", "+", "Largest is 2147483647", nullptr},  // a long program write
        {"1", "0.5", "+", "Whole Numbers Only", nullptr},
        {"1", "-3", "+", "Whole Numbers Only", nullptr},
        {"-3", "4", "+", "Whole Numbers Only", nullptr},
        {"1.5", "2", "+", "Whole Numbers Only", nullptr},
        {"5abc", "2", "+", "Whole Numbers Only", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.numerator) + " / " + c.denominator);
        const size_t before = main().entryCount();
        class FractionInputWindow& sheet = openFraction();
        // Written as a paste or the program would (the filter has no key yet).
        sheet.EFfraction(0).SetText(c.numerator);
        sheet.EFfraction(1).SetText(c.denominator);
        // The sign is written straight into its label, as a click would leave it.
        sheet.StaticText1().SetText(c.sign);
        sheet.PushButton1().Push();
        if (c.warning) {
            ASSERT_TRUE(isOpen<class FractionInputWindow>());
            EXPECT_TRUE(sheet.STwarning().Visible());
            EXPECT_TRUE(sheet.STwarning().Enabled());
            EXPECT_EQ(sheet.STwarning().Text(), c.warning);
            // A refusal changes neither field nor the title and adds no entry; only the cancel
            // that follows closes the sheet and restores the title.
            EXPECT_EQ(sheet.EFfraction(0).Text(), c.numerator);  // nothing changed
            EXPECT_EQ(sheet.EFfraction(1).Text(), c.denominator);
            EXPECT_EQ(main().Title(), "Fraction Input");
            EXPECT_EQ(main().entryCount(), before);
            // cancel: the title goes back, nothing is entered.
            sheet.PushButton2().Push();
            EXPECT_FALSE(isOpen<class FractionInputWindow>());
            EXPECT_EQ(main().Title(), "Ratiocraft Output");
            EXPECT_EQ(main().entryCount(), before);
        } else {
            EXPECT_FALSE(isOpen<class FractionInputWindow>());  // closed by the main window
            EXPECT_EQ(main().Title(), "Ratiocraft Output");
            EXPECT_EQ(main().entryCount(), before + 1);
            EXPECT_EQ(lastEntry(), c.entered);
        }
        fw::test::Settle();
    }
    // No refusal in the table goes through a message; every warning is shown in the sheet's own
    // STwarning line.
    EXPECT_EQ(messages.Count(), 0u);
}

// A click turns the plus sign into a minus, and Return works the default OK button. So 3 and 4
// enter as -3/4, the main window records the value as negative, and its output reports the
// fraction as reduced.
TEST_F(FractionInputWindowTest, ThreeQuartersWithTheSignClickedGiveMinusThreeQuarters) {
    class FractionInputWindow& sheet = openFraction();
    Type(sheet.EFfraction(0), "3");
    Type(sheet.EFfraction(1), "4");
    fw::test::Click(sheet.StaticText1());
    EXPECT_EQ(sheet.StaticText1().Text(), "-");
    PressKey(sheet, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(isOpen<class FractionInputWindow>());
    EXPECT_EQ(lastEntry(), "-3/4");
    EXPECT_TRUE(main().isnegative);
    EXPECT_EQ(main().outputText().rfind("-3/4 is reduced.", 0), 0u);
}

// The sign toggles: two clicks go from plus to minus and back to plus.
TEST_F(FractionInputWindowTest, TwoClicksOnTheSignLeaveItPlus) {
    class FractionInputWindow& sheet = openFraction();
    fw::test::Click(sheet.StaticText1());
    fw::test::Click(sheet.StaticText1());
    EXPECT_EQ(sheet.StaticText1().Text(), "+");
}

// Traced step by step: 5 over an empty denominator is refused as a division by zero. Typing 0 and
// clicking the sign to minus leave the warning up, and OK on 5/0 refuses again. Typing 8 makes the
// denominator 08, which reads as 8, so OK enters -5/8 and the sheet closes.
TEST_F(FractionInputWindowTest, TheWarningStaysThroughEditsUntilAnAcceptedOk) {
    class FractionInputWindow& sheet = openFraction();
    Type(sheet.EFfraction(0), "5");
    sheet.PushButton1().Push();
    ASSERT_TRUE(sheet.STwarning().Visible());
    Type(sheet.EFfraction(1), "0");
    fw::test::Click(sheet.StaticText1());
    EXPECT_TRUE(sheet.STwarning().Visible());
    sheet.PushButton1().Push();  // 5/0: still refused
    EXPECT_TRUE(sheet.STwarning().Visible());
    Type(sheet.EFfraction(1), "8");
    sheet.PushButton1().Push();
    EXPECT_FALSE(isOpen<class FractionInputWindow>());
    EXPECT_EQ(lastEntry(), "-5/8");
}

// The digit typed into the numerator is the stored key, so the filter lets the pasted point
// through. The exact reading at OK then refuses 0.5 as not whole, so the sheet stays open and
// nothing is entered.
TEST_F(FractionInputWindowTest, APastedFractionIsRefusedNotCut) {
    class FractionInputWindow& sheet = openFraction();
    Type(sheet.EFfraction(0), "1");
    paste(sheet.EFfraction(1), "0.5");  // the key stored last is a digit: the point stays
    ASSERT_EQ(sheet.EFfraction(1).Text(), "0.5");
    sheet.PushButton1().Push();
    EXPECT_TRUE(isOpen<class FractionInputWindow>());
    EXPECT_EQ(sheet.STwarning().Text(), "Whole Numbers Only");
    EXPECT_EQ(main().entryCount(), 0u);
}

// A paste into a field whose text finds no room for it (as the main window's
// gauge says) is refused with the memory message, in the sheet: the text's
// size and the limit met. The field keeps what it held; with room, the same
// paste goes in, by Ctrl+V as by the context menu.
TEST_F(FractionInputWindowTest, APasteWithoutRoomForItsTextIsToldWithItsSize) {
    // The gauge answers every room check with its room flag. When it refuses, it names the address
    // space as the wall met, and that wall chooses the explanation checked below.
    struct Gauge : MemoryGauge {
        bool room = true;
        bool hasRoom(MemoryNeed, const MemoryCost&) override {
            refusedBy_ = room ? MemoryWall::None : MemoryWall::AddressSpace;
            return room;
        }
    };
    auto gauge = std::make_shared<Gauge>();
    main().setMemoryGauge(gauge);
    class FractionInputWindow& sheet = openFraction();
    fw::TextField& numerator = sheet.EFfraction(0);
    // 2503 characters (two digits, a newline and 2500 sevens), given in the message as 2.5 kB.
    const std::string text = "12\n" + std::string(2500, '7');
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "the context menu's Paste" : "Ctrl+V");
        // Each try starts from a 3 with the caret after it and an empty message log, so the paste
        // lands after the 3 and only its own message is counted.
        auto pasteAfterThree = [&] {
            numerator.SetText("3");
            numerator.SetSelStart(1);
            messages.Clear();
            if (fromMenu)
                pasteFromContextMenu(numerator, text);
            else
                paste(numerator, text);
        };
        gauge->room = false;
        pasteAfterThree();
        // Without room nothing goes in: the field keeps its 3, and the one message is posted on
        // the sheet, not on the main window.
        EXPECT_EQ(numerator.Text(), "3");
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Messages()[0].window, &sheet);
        EXPECT_EQ(messages.Messages()[0].message, "Not enough memory to paste 2.5 kB of text.");
        EXPECT_EQ(messages.Messages()[0].explanation,
                  "The program has reached its address-space limit, which quitting other programs does not raise. "
                  "Nothing the program can close or clear makes room for this: the limit must be raised.");
        // With room the paste goes in at the caret. The newline arrives as a space and the text
        // stops at the field's ten characters: 3, then 12, a space and six 7s. No message is
        // posted.
        gauge->room = true;
        pasteAfterThree();
        EXPECT_EQ(numerator.Text(), "312 777777");
        EXPECT_EQ(messages.Count(), 0u);
    }
}

// Escape and a window-manager close both act as cancel: the sheet closes, the title goes back and
// nothing is entered. The reopened sheet no longer holds the 1 typed before Escape.
TEST_F(FractionInputWindowTest, EscapeAndTheWindowManagersCloseActAsCancel) {
    class FractionInputWindow& sheet = openFraction();
    Type(sheet.EFfraction(0), "1");
    PressKey(sheet, Qt::Key_Escape);
    EXPECT_FALSE(isOpen<class FractionInputWindow>());
    EXPECT_EQ(main().Title(), "Ratiocraft Output");
    fw::test::Settle();

    class FractionInputWindow& again = openFraction();
    EXPECT_EQ(again.EFfraction(0).Text(), "");  // nothing typed survives a close
    // Sending a QCloseEvent straight to the widget has the same effect as the window manager's
    // close button.
    QCloseEvent close;
    QCoreApplication::sendEvent(again.Widget(), &close);
    EXPECT_FALSE(isOpen<class FractionInputWindow>());
    EXPECT_EQ(main().Title(), "Ratiocraft Output");
    EXPECT_EQ(main().entryCount(), 0u);
}

// Focus given to OK or cancel goes straight back to the numerator, whichever field held it before.
// Tab moves between the two fields without stopping on the buttons.
TEST_F(FractionInputWindowTest, ButtonsGiveTheFocusBackAndTabRunsThroughTheFields) {
    class FractionInputWindow& sheet = openFraction();
    sheet.EFfraction(1).SetFocus();
    sheet.PushButton1().SetFocus();
    EXPECT_TRUE(sheet.EFfraction(0).HasFocus());
    sheet.EFfraction(1).SetFocus();
    sheet.PushButton2().SetFocus();
    EXPECT_TRUE(sheet.EFfraction(0).HasFocus());
    // Tab from the denominator passes the buttons and lands on the numerator.
    sheet.EFfraction(1).SetFocus();
    PressKey(sheet.EFfraction(1), Qt::Key_Tab);
    EXPECT_TRUE(sheet.EFfraction(0).HasFocus());
    PressKey(sheet.EFfraction(0), Qt::Key_Tab);
    EXPECT_TRUE(sheet.EFfraction(1).HasFocus());
}

// While the sheet is in front, the main window's four sheet shortcuts open none of the other
// sheets. This includes Cmd+F for the sheet already open. No shortcut takes the front from it, and
// the typed numerator stays as it was.
TEST_F(FractionInputWindowTest, TheMainWindowsShortcutsDoNothingWhileTheSheetIsInFront) {
    class FractionInputWindow& sheet = openFraction();
    Type(sheet.EFfraction(0), "1");
    for (const char* shortcut : {"Cmd+D", "Cmd+R", "Cmd+=", "Cmd+F"}) {
        fw::test::PressShortcut(sheet, shortcut);
        EXPECT_EQ(fw::Window::Front(), &sheet) << shortcut;
    }
    EXPECT_FALSE(isOpen<class decimalInputWindow>());
    EXPECT_FALSE(isOpen<class WCFinput>());
    EXPECT_FALSE(isOpen<class ArithmeticWindow>());
    EXPECT_EQ(sheet.EFfraction(0).Text(), "1");
}
