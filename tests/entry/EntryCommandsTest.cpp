// The main window's four entry commands as they meet the sheets: titles,
// the pre-fill from the value shown last, and one entry from the keyboard.
#include "EntryFixture.h"

using fw::test::PressKey;
using fw::test::Type;

using EntryCommandsTest = EntryTest;

// Before any value has been entered, each sheet opens blank: the fraction sheet with a plus sign
// and two empty fields, and the calculator with six empty fields, six stored zeros and a question
// mark in StaticText2. Each sheet is closed with its cancel button before the next one opens.
TEST_F(EntryCommandsTest, BeforeAnyEntryEverySheetOpensEmpty) {
    class FractionInputWindow& fraction = openFraction();
    EXPECT_EQ(main().Title(), "Fraction Input");
    EXPECT_EQ(fraction.StaticText1().Text(), "+");
    EXPECT_EQ(fraction.EFfraction(0).Text(), "");
    EXPECT_EQ(fraction.EFfraction(1).Text(), "");
    fraction.PushButton2().Push();

    class ArithmeticWindow& calculator = openCalculator();
    EXPECT_EQ(main().Title(), "Ratiocraft Output");  // left as the fraction sheet's cancel set it
    for (int i = 0; i < 6; ++i) EXPECT_EQ(calculator.EditField1(i).Text(), "") << i;
    // A value-initialized std::array<int32_t, 6>{} holds six zeros, so all six stored numbers must
    // be zero to match the six empty fields.
    EXPECT_EQ(calculator.ef, (std::array<int32_t, 6>{}));
    EXPECT_EQ(calculator.StaticText2().Text(), "?");
    calculator.PBCANCEL().Push();

    // The continued-fraction sheet is opened through PushButton4 itself rather than
    // openContinuedFraction, and only its title and presence are checked.
    openDecimal().PushButton2().Push();
    main().PushButton4().Push();
    EXPECT_EQ(main().Title(), "Continued Fraction Input");
    EXPECT_TRUE(isOpen<class WCFinput>());
}

// The sheets offer the proper fraction left after the whole units are taken out of the value shown
// last. 7/2 is 3 and 1/2, so they offer 1 and 2. 7/3 is 2 and 1/3, so they offer 1 and 3. 5/8 is
// already proper and is offered as it is. 6/2 is a whole 3 and offers nothing.
TEST_F(EntryCommandsTest, PrefillFromTheProperPartOfTheValueShownLast) {
    struct Case {
        int32_t numerator, denominator;
        bool negative;
        const char* sign;  // null: no pre-fill
        const char* n;
        const char* d;
    };
    const Case cases[] = {
        {7, 2, false, "+", "1", "2"},
        {1, 3, true, "-", "1", "3"},
        {6, 2, false, nullptr, "", ""},  // a whole number: nothing to offer
        {5, 8, true, "-", "5", "8"},
        {7, 3, false, "+", "1", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.numerator) + "/" + std::to_string(c.denominator));
        // Hands the value straight to the main window, as an accepted sheet would, so it becomes
        // the value shown last.
        main().fractionInput(c.numerator, c.denominator, c.negative);

        class FractionInputWindow& fraction = openFraction();
        EXPECT_EQ(main().Title(), "Fraction Input");
        EXPECT_EQ(fraction.StaticText1().Text(), c.sign ? c.sign : "+");
        EXPECT_EQ(fraction.EFfraction(0).Text(), c.n);
        EXPECT_EQ(fraction.EFfraction(1).Text(), c.d);
        fraction.PushButton2().Push();
        // Runs the pending events between closing one sheet and opening the next.
        fw::test::Settle();

        class ArithmeticWindow& calculator = openCalculator();
        EXPECT_EQ(calculator.EditField1(0).Text(), c.n);  // no sign in the calculator
        EXPECT_EQ(calculator.EditField1(1).Text(), c.d);
        // The stored numbers are the field texts as readFieldNumber reads them without a sign, so
        // an empty field stores 0 in the 6/2 case.
        EXPECT_EQ(calculator.ef[0], readFieldNumber(c.n, false).value);
        EXPECT_EQ(calculator.ef[1], readFieldNumber(c.d, false).value);
        for (int i = 2; i < 6; ++i) EXPECT_EQ(calculator.EditField1(i).Text(), "") << i;
        calculator.PBCANCEL().Push();
        fw::test::Settle();
    }
}

// Clearing the entries empties the main window's list but not the value it shows. The pre-fill
// comes from that value, so after 7/2 both sheets still offer 1 and 2.
TEST_F(EntryCommandsTest, ClearingTheEntriesKeepsThePrefill) {
    main().fractionInput(7, 2, false);
    ASSERT_TRUE(fw::Application::DoMenuCommand(*EditClearEntrees()));
    ASSERT_EQ(main().entryCount(), 0u);
    class FractionInputWindow& fraction = openFraction();
    EXPECT_EQ(fraction.EFfraction(0).Text(), "1");
    EXPECT_EQ(fraction.EFfraction(1).Text(), "2");
    fraction.PushButton2().Push();
    fw::test::Settle();
    class ArithmeticWindow& calculator = openCalculator();
    EXPECT_EQ(calculator.EditField1(0).Text(), "1");
    EXPECT_EQ(calculator.EditField1(1).Text(), "2");
}

// The -1/3 pre-fill is accepted unchanged. The calculator then gets 1 and 3 in its first two
// fields, with no sign. With 1/3 written into the next two fields and PushButton1(0) pushed, OK
// enters 2/3.
TEST_F(EntryCommandsTest, APrefilledFractionGoesBackUnchanged) {
    main().fractionInput(1, 3, true);
    openFraction().PushButton1().Push();
    EXPECT_EQ(lastEntry(), "-1/3");
    class ArithmeticWindow& calculator = openCalculator();
    calculator.EditField1(2).SetText("1");
    calculator.EditField1(3).SetText("3");
    calculator.PushButton1(0).Push();
    calculator.PBOK().Push();
    EXPECT_EQ(lastEntry(), "2/3");
}

// The pre-filled numerator opens focused with its whole text selected, so a typed 2 replaces the
// 1. Tab also selects all the text of the field it enters. The calculator's first field,
// pre-filled with 1, is replaced the same way by a typed 5.
TEST_F(EntryCommandsTest, TypingReplacesAPrefillAndTabSelectsTheFieldItEnters) {
    main().fractionInput(1, 3, false);
    class FractionInputWindow& fraction = openFraction();
    ASSERT_TRUE(fraction.EFfraction(0).HasFocus());
    EXPECT_EQ(fraction.EFfraction(0).SelText(), "1");
    PressKey(fraction, Qt::Key_2, Qt::NoModifier, "2");
    EXPECT_EQ(fraction.EFfraction(0).Text(), "2");  // not "12"
    PressKey(fraction, Qt::Key_Tab);
    EXPECT_EQ(fraction.EFfraction(1).SelText(), "3");
    PressKey(fraction, Qt::Key_Tab);  // past the buttons, back to the numerator
    ASSERT_TRUE(fraction.EFfraction(0).HasFocus());
    EXPECT_EQ(fraction.EFfraction(0).SelText(), "2");
    fraction.PushButton2().Push();
    fw::test::Settle();

    class ArithmeticWindow& calculator = openCalculator();
    ASSERT_TRUE(calculator.EditField1(0).HasFocus());
    PressKey(calculator, Qt::Key_5, Qt::NoModifier, "5");
    EXPECT_EQ(calculator.EditField1(0).Text(), "5");
    PressKey(calculator, Qt::Key_Tab);
    EXPECT_EQ(calculator.EditField1(1).SelText(), "3");
}

TEST_F(EntryCommandsTest, MenuCommandsOpenTheSheetsAsTheButtonsDo) {
    struct Case {
        const char* shortcut;
        const char* title;
    };
    const Case cases[] = {{"Cmd+F", "Fraction Input"}, {"Cmd+D", "Decimal Input"},
                          {"Cmd+=", "Ratiocraft"}, {"Cmd+R", "Continued Fraction Input"}};
    for (const Case& c : cases) {
        // The title is reset before each shortcut because the calculator sheet leaves the title as
        // it finds it, as in the first test. Its case therefore expects the Ratiocraft just
        // written here.
        main().SetTitle("Ratiocraft");
        fw::test::PressShortcut(main(), c.shortcut);
        fw::Window* front = fw::Window::Front();
        ASSERT_NE(front, &main()) << c.shortcut;
        EXPECT_EQ(front->ParentWindow(), &main());
        EXPECT_EQ(main().Title(), c.title);
        EXPECT_EQ(front->Title(), c.title);  // the sheet carries its main window's title
        EXPECT_FALSE(front->Widget()->windowIcon().isNull());  // and the program's icon
        // Escape closes each sheet and brings the main window back to the front.
        PressKey(*front, Qt::Key_Escape);
        EXPECT_EQ(fw::Window::Front(), &main());
        fw::test::Settle();
    }
}

// Cmd+F opens the sheet with the numerator focused. Typing 3, Tab, 4, then clicking the sign from
// plus to minus and pressing Return enters -3/4 and closes the sheet.
TEST_F(EntryCommandsTest, AFractionFromTheKeyboard) {
    fw::test::PressShortcut(main(), "Cmd+F");
    class FractionInputWindow& sheet = shown<class FractionInputWindow>();
    ASSERT_TRUE(sheet.EFfraction(0).HasFocus());
    PressKey(sheet, Qt::Key_3, Qt::NoModifier, "3");
    PressKey(sheet, Qt::Key_Tab);
    PressKey(sheet, Qt::Key_4, Qt::NoModifier, "4");
    fw::test::Click(sheet.StaticText1());
    PressKey(sheet, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(isOpen<class FractionInputWindow>());
    EXPECT_EQ(main().Title(), "Ratiocraft Output");
    // rfind starting at position 0 can only match at the start, so this checks that the output
    // text begins with the string.
    EXPECT_EQ(main().outputText().rfind("-3/4 is reduced.", 0), 0u);
}
