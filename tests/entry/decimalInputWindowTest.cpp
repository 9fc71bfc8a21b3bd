// The decimal sheet: the integer part held at 0, OK and cancel, the entries
// handed to the main window, and the guide label.
#include <QCloseEvent>
#include <QCoreApplication>

#include "EntryFixture.h"

using fw::test::PressKey;
using fw::test::Type;

using DecimalInputWindowTest = EntryTest;

TEST_F(DecimalInputWindowTest, OkAndCancelTable) {
    struct Case {
        const char* nonRepeating;
        const char* repeating;
        const char* entered;  // the main window's entry text; null: refused in silence
    };
    // An accepted row gives 0, a point, the non-repeating digits and the repeating ones in < >,
    // left out when empty: 1 and 6 give 0.1<6>, 05 and nothing give 0.05.
    const Case cases[] = {
        {"", "3", "0.<3>"},
        {"1", "6", "0.1<6>"},
        {"05", "", "0.05"},              // leading zeros are digits
        {"5", "0", "0.5<0>"},            // only both at zero is refused
        {"0000000000", "3", "0.0000000000<3>"},
        {"1234567890", "", "0.1234567890"},
        {"", "", nullptr},
        {"000", "", nullptr},
        {"", "0", nullptr},
        {"00", "000", nullptr},
        // Only digit strings go on: these would shift the decimal's parts.
        {"1.5", "", nullptr},
        {"5abc", "", nullptr},
        {"", "12x", nullptr},
        {"1", "-3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nonRepeating) + " <" + c.repeating + ">");
        // Counted per row, since accepted rows add entries.
        const size_t before = main().entryCount();
        class decimalInputWindow& sheet = openDecimal();
        // The main window's title names the sheet while it is up.
        EXPECT_EQ(main().Title(), "Decimal Input");
        sheet.EditField1(1).SetText(c.nonRepeating);
        sheet.EditField1(2).SetText(c.repeating);
        sheet.PushButton1().Push();
        EXPECT_EQ(main().Title(), "Ratiocraft Output");  // on every press
        if (c.entered) {
            EXPECT_FALSE(isOpen<class decimalInputWindow>());
            EXPECT_EQ(main().entryCount(), before + 1);
            EXPECT_EQ(lastEntry(), c.entered);
        } else {
            // Refused: the sheet stays up with both texts as they were.
            ASSERT_TRUE(isOpen<class decimalInputWindow>());
            EXPECT_EQ(main().entryCount(), before);
            EXPECT_EQ(sheet.EditField1(1).Text(), c.nonRepeating);
            EXPECT_EQ(sheet.EditField1(2).Text(), c.repeating);
            // Cancel closes the refused sheet without an entry.
            sheet.PushButton2().Push();
            EXPECT_FALSE(isOpen<class decimalInputWindow>());
            EXPECT_EQ(main().entryCount(), before);
        }
        // Lets the closing finish before the next row opens a sheet.
        fw::test::Settle();
    }
    // No message was recorded for any row: refusals are silent.
    EXPECT_EQ(messages.Count(), 0u);
}

TEST_F(DecimalInputWindowTest, ARefusedOkLeavesTheSheetUsable) {
    class decimalInputWindow& sheet = openDecimal();
    // Both fields empty: refused, the sheet left open.
    sheet.PushButton1().Push();
    ASSERT_TRUE(isOpen<class decimalInputWindow>());
    Type(sheet.EditField1(2), "3");
    // Return pushes the default OK once 3 is typed.
    PressKey(sheet, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(isOpen<class decimalInputWindow>());
    EXPECT_EQ(lastEntry(), "0.<3>");
    // rfind from position 0 matches only at the start: the output begins with the decimal and its
    // fraction.
    EXPECT_EQ(main().outputText().rfind("0.<3> = 1/3", 0), 0u);
}

TEST_F(DecimalInputWindowTest, TheIntegerPartStaysZero) {
    class decimalInputWindow& sheet = openDecimal();
    // The field keeps 0 against typing over it, a letter, a backspace at its end and a paste.
    fw::TextField& integer = sheet.EditField1(0);
    EXPECT_EQ(integer.Text(), "0");
    integer.SetFocus();
    integer.SelectAll();
    Type(integer, "7");
    EXPECT_EQ(integer.Text(), "0");
    integer.SelectAll();
    Type(integer, "x");
    EXPECT_EQ(integer.Text(), "0");
    PressKey(integer, Qt::Key_End);
    PressKey(integer, Qt::Key_Backspace);
    EXPECT_EQ(integer.Text(), "0");
    paste(integer, "9");
    EXPECT_EQ(integer.Text(), "0");
}

TEST_F(DecimalInputWindowTest, DigitFieldsTakeTenDigitsAndNothingElse) {
    class decimalInputWindow& sheet = openDecimal();
    // Non-digits are dropped as typed: 1.2-3a leaves 123.
    Type(sheet.EditField1(1), "1.2-3a");
    EXPECT_EQ(sheet.EditField1(1).Text(), "123");
    // Eleven digits typed, the eleventh refused at the limit of ten.
    Type(sheet.EditField1(2), "12345678901");
    EXPECT_EQ(sheet.EditField1(2).Text(), "1234567890");
}

TEST_F(DecimalInputWindowTest, CancelEscapeAndCloseBoxEndTheSheetWithoutAnEntry) {
    // 0: cancel, 1: Escape, 2: a close event on the sheet's widget; each with 25 typed, and none
    // makes an entry.
    for (int how = 0; how < 3; ++how) {
        class decimalInputWindow& sheet = openDecimal();
        Type(sheet.EditField1(1), "25");
        if (how == 0) sheet.PushButton2().Push();
        if (how == 1) PressKey(sheet, Qt::Key_Escape);
        if (how == 2) {
            QCloseEvent close;
            QCoreApplication::sendEvent(sheet.Widget(), &close);
        }
        EXPECT_FALSE(isOpen<class decimalInputWindow>()) << how;
        EXPECT_EQ(main().Title(), "Ratiocraft Output") << how;
        fw::test::Settle();
    }
    // A fresh sheet each time.
    class decimalInputWindow& sheet = openDecimal();
    EXPECT_EQ(sheet.EditField1(0).Text(), "0");
    EXPECT_EQ(sheet.EditField1(1).Text(), "");
    EXPECT_EQ(sheet.EditField1(2).Text(), "");
    EXPECT_EQ(main().entryCount(), 0u);
}

TEST_F(DecimalInputWindowTest, GuideLabelShowsTheLastDecimalAtEveryActivation) {
    class decimalInputWindow& first = openDecimal();
    EXPECT_EQ(first.StaticText2().Text(), "");
    first.PushButton2().Push();
    fw::test::Settle();

    // 1/6 given to the main window shows as 0.1<6> on the sheet opened next.
    main().fractionInput(1, 6, false);
    class decimalInputWindow& sheet = openDecimal();
    EXPECT_EQ(sheet.StaticText2().Text(), "0.1<6>");
    // A new value while the sheet is up shows at its next activation.
    main().fractionInput(3, 2, false);
    main().Show();
    // The new value, 3/2, shows as 1.5 once the main window and then the sheet are shown again.
    sheet.Show();
    EXPECT_EQ(sheet.StaticText2().Text(), "1.5");
    sheet.PushButton2().Push();
    fw::test::Settle();

    // Clearing the entries keeps the last decimal shown.
    main().clearEntries();
    EXPECT_EQ(openDecimal().StaticText2().Text(), "1.5");
}

TEST_F(DecimalInputWindowTest, FocusReturnsToTheIntegerPartFromTheButtons) {
    class decimalInputWindow& sheet = openDecimal();
    sheet.EditField1(2).SetFocus();
    // A focused button hands the focus to the integer part.
    sheet.PushButton1().SetFocus();
    EXPECT_TRUE(sheet.EditField1(0).HasFocus());
    sheet.EditField1(2).SetFocus();
    sheet.PushButton2().SetFocus();
    EXPECT_TRUE(sheet.EditField1(0).HasFocus());
    // Tab: integer part, non-repeating, repeating, back to the integer part.
    PressKey(sheet.EditField1(0), Qt::Key_Tab);
    EXPECT_TRUE(sheet.EditField1(1).HasFocus());
    PressKey(sheet.EditField1(1), Qt::Key_Tab);
    EXPECT_TRUE(sheet.EditField1(2).HasFocus());
    PressKey(sheet.EditField1(2), Qt::Key_Tab);
    EXPECT_TRUE(sheet.EditField1(0).HasFocus());
}
