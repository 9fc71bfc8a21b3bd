// The calculator: its operations by button and by key, the refusals, the
// carry, OK and cancel, and the focus.
#include <QCloseEvent>
#include <QCoreApplication>

#include "EntryFixture.h"

using fw::test::PressKey;
using fw::test::Type;

namespace {

class ArithmeticWindowTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        calc = &openCalculator();
    }
    // Puts the two fractions in as the program writes them (a paste without
    // a key stored gives the same).
    void operands(const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
        const std::string texts[] = {a, b, c, d};
        for (int i = 0; i < 4; ++i) calc->EditField1(i).SetText(texts[i]);
    }
    std::string result() { return calc->EditField1(4).Text() + " over " + calc->EditField1(5).Text(); }
    std::string sign() { return calc->StaticText2().Text(); }
    bool warned() { return calc->StaticText3().Visible(); }
    class ArithmeticWindow* calc = nullptr;
};

}  // namespace

TEST_F(ArithmeticWindowTest, OperationTable) {
    struct Case {
        const char *a, *b, *c, *d;
        int op;  // button index
        const char* result;
        const char* sign;
    };
    const Case cases[] = {
        {"1", "2", "1", "3", 0, "5 over 6", "+"},
        {"1", "2", "1", "3", 1, "1 over 6", "-"},
        {"1", "2", "1", "3", 2, "1 over 6", "X"},
        {"1", "2", "1", "3", 3, "3 over 2", "\u00f7"},
        {"2", "3", "3", "4", 2, "1 over 2", "X"},
        {"1", "2", "1", "4", 3, "2 over 1", "\u00f7"},
        {"1", "3", "1", "2", 1, "-1 over 6", "-"},
        {"1", "2", "1", "2", 1, "0 over 1", "-"},
        {"1", "2", "1", "2", 0, "1 over 1", "+"},
        {"1", "2", "3", "4", 1, "-1 over 4", "-"},
        {"-2", "3", "3", "4", 2, "-1 over 2", "X"},
        {"-1", "6", "1", "2", 0, "1 over 3", "+"},
        // Exact over the full values, reduced to numbers that fit again.
        {"65536", "65537", "65537", "65536", 2, "1 over 1", "X"},
        {"99999", "100000", "1", "100000", 0, "1 over 1", "+"},
        {"2147483647", "2", "1", "2", 1, "1073741823 over 1", "-"},
        {"2147483647", "1", "1", "1", 1, "2147483646 over 1", "-"},
        {"46341", "1", "46340", "1", 2, "2147441940 over 1", "X"},
        // A minus sign that reached a denominator goes to the numerator.
        {"1", "-4", "1", "1", 2, "-1 over 4", "X"},
        {"1", "2", "-1", "3", 3, "-3 over 2", "\u00f7"},
        {"1", "-2", "1", "-3", 0, "-5 over 6", "+"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "/" + c.b + " op " + std::to_string(c.op) + " " + c.c + "/" + c.d);
        operands(c.a, c.b, c.c, c.d);
        calc->PushButton1(c.op).Push();
        EXPECT_EQ(result(), c.result);
        EXPECT_EQ(sign(), c.sign);
        EXPECT_FALSE(warned());
        EXPECT_EQ(calc->ef[4], readFieldNumber(calc->EditField1(4).Text(), true).value);
        EXPECT_EQ(calc->ef[5], readFieldNumber(calc->EditField1(5).Text(), true).value);
    }
}

TEST_F(ArithmeticWindowTest, RefusedOperandsAndResultsLeaveEverythingAsItWas) {
    struct Case {
        const char *a, *b, *c, *d;
        int op;
        const char* warning;
    };
    const Case cases[] = {
        {"", "2", "1", "3", 0, "No Zeroes!"},
        {"1", "2", "0", "3", 1, "No Zeroes!"},
        {"1", "000", "1", "3", 2, "No Zeroes!"},
        {"1", "2", "1", "", 3, "No Zeroes!"},
        // Beyond 32 bits, as operands or as results: never cut to fit.
        {"3000000000", "1", "1", "2", 0, "Too large!"},
        {"1", "2", "1", "4294967296", 2, "Too large!"},
        {"-2147483648", "1", "1", "1", 0, "Too large!"},
        {"1", "65536", "1", "65536", 2, "Too large!"},
        {"2147483647", "1", "1", "1", 0, "Too large!"},
        {"2147483647", "1", "2147483647", "1", 2, "Too large!"},
        {"1", "2147483647", "1", "2147483646", 0, "Too large!"},
        {"-2147483647", "1", "1", "1", 1, "Too large!"},
        // Pasted text that is no whole number.
        {"1.5", "2", "1", "3", 0, "Integers only!"},
        {"1", "2", "5abc", "3", 0, "Integers only!"},
        {"1", "2", "1", "--3", 0, "Integers only!"},
    };
    // A result and sign shown before stay through a refused operation.
    operands("1", "2", "1", "3");
    calc->PushButton1(0).Push();
    ASSERT_EQ(result(), "5 over 6");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + "/" + c.b + " op " + std::to_string(c.op) + " " + c.c + "/" + c.d);
        operands(c.a, c.b, c.c, c.d);
        calc->PushButton1(c.op).Push();
        EXPECT_TRUE(warned());
        EXPECT_TRUE(calc->StaticText3().Enabled());
        EXPECT_EQ(calc->StaticText3().Text(), c.warning);
        EXPECT_EQ(result(), "5 over 6");
        EXPECT_EQ(sign(), "+");
        EXPECT_EQ(calc->ef[4], 5);
        EXPECT_EQ(calc->ef[5], 6);
    }
    // The next operation with four usable operands hides the warning.
    operands("1", "2", "1", "4");
    calc->PushButton1(2).Push();
    EXPECT_FALSE(warned());
    EXPECT_EQ(result(), "1 over 8");
}

TEST_F(ArithmeticWindowTest, OperatorKeysWorkTheButtonsAndNeverStayInAField) {
    Type(calc->EditField1(0), "1");
    Type(calc->EditField1(1), "3");
    Type(calc->EditField1(2), "1");
    Type(calc->EditField1(3), "2-");
    EXPECT_EQ(result(), "-1 over 6");
    EXPECT_EQ(sign(), "-");
    EXPECT_EQ(calc->EditField1(3).Text(), "2");
    for (const char* key : {"+", "*", "/"}) {
        Type(calc->EditField1(3), key);
        EXPECT_EQ(calc->EditField1(3).Text(), "2") << key;
    }
    EXPECT_EQ(result(), "2 over 3");  // 1/3 divided by 1/2
    EXPECT_EQ(sign(), "\u00f7");
    // A key that reaches the window itself (the focus on OK) works the same.
    calc->PBOK().SetFocus();
    ASSERT_TRUE(calc->PBOK().HasFocus());  // OK keeps the focus
    PressKey(*calc, Qt::Key_Plus, Qt::NoModifier, "+");
    EXPECT_EQ(result(), "5 over 6");
    EXPECT_EQ(sign(), "+");
}

TEST_F(ArithmeticWindowTest, OperatorKeysLeaveTheOperandAsItWasWithOrWithoutASelection) {
    struct Case {
        const char* key;
        int field;
        int selStart, selLength;  // length 0: only the caret there
        const char* result;
        // Then "-3" pasted over the selection (or at the caret), and the key again.
        const char* pasted;
        const char* again;  // its result, or the warning for an operand that is no number
    };
    // 15/2 and 5/4, a key typed into one of the four fields.
    const Case cases[] = {
        {"+", 2, 0, 1, "35 over 4", "-3", "27 over 4"},   // the "5" selected
        {"-", 2, 0, 1, "25 over 4", "-3", "33 over 4"},
        {"*", 2, 0, 1, "75 over 8", "-3", "-45 over 8"},
        {"/", 2, 0, 1, "6 over 1", "-3", "-10 over 1"},
        {"+", 0, 0, 2, "35 over 4", "-3", "-1 over 4"},   // "15" selected whole
        {"-", 0, 1, 1, "25 over 4", "1-3", "Integers only!"},  // its "5"
        {"*", 3, 0, 1, "75 over 8", "-3", "-25 over 2"},
        {"/", 1, 0, 1, "6 over 1", "-3", "-4 over 1"},
        {"+", 2, 1, 0, "35 over 4", "5-3", "Integers only!"},  // caret after the "5"
        {"-", 0, 0, 0, "25 over 4", "-315", "-635 over 4"},    // caret before "15"
        {"*", 3, 1, 0, "75 over 8", "4-3", "Integers only!"},
        {"/", 0, 2, 0, "6 over 1", "15-3", "Integers only!"},
    };
    // The paste by Ctrl+V and by the field's context menu.
    for (const bool fromMenu : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + " in field " + std::to_string(c.field) + " at " +
                         std::to_string(c.selStart) + " selecting " + std::to_string(c.selLength) +
                         (fromMenu ? ", pasted from the context menu" : ", pasted by Ctrl+V"));
            operands("15", "2", "5", "4");
            fw::TextField& field = calc->EditField1(c.field);
            field.SetFocus();
            field.SetSelStart(c.selStart);
            field.SetSelLength(c.selLength);
            const std::string before = field.Text();
            Type(field, c.key);
            EXPECT_EQ(result(), c.result);
            EXPECT_EQ(field.Text(), before);
            EXPECT_EQ(calc->ef, (std::array<int32_t, 6>{15, 2, 5, 4, calc->ef[4], calc->ef[5]}));
            // The next digit goes where the user left off.
            EXPECT_EQ(field.SelStart(), c.selStart);
            EXPECT_EQ(field.SelLength(), c.selLength);

            // The key never reached the field: a paste there keeps its sign.
            if (fromMenu)
                pasteFromContextMenu(field, "-3");
            else
                paste(field, "-3");
            EXPECT_EQ(field.Text(), c.pasted);
            Type(field, c.key);
            EXPECT_EQ(field.Text(), c.pasted);
            EXPECT_EQ(warned() ? calc->StaticText3().Text() : result(), c.again);
        }
    }
}

TEST_F(ArithmeticWindowTest, CarryChainsCalculations) {
    operands("1", "2", "1", "3");
    calc->PushButton1(0).Push();
    calc->PushButton1(4).Push();
    EXPECT_EQ(calc->EditField1(0).Text(), "5");
    EXPECT_EQ(calc->EditField1(1).Text(), "6");
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(calc->EditField1(i).Text(), "") << i;
    EXPECT_EQ(calc->ef, (std::array<int32_t, 6>{5, 6, 0, 0, 0, 0}));
    EXPECT_EQ(sign(), "?");
    EXPECT_TRUE(calc->EditField1(2).HasFocus());
    Type(calc->EditField1(2), "1");
    Type(calc->EditField1(3), "6+");
    EXPECT_EQ(result(), "1 over 1");

    // A negative result carried becomes a negative first numerator.
    operands("1", "3", "1", "2");
    calc->PushButton1(1).Push();
    Type(calc->EditField1(3), "<");  // by its key
    EXPECT_EQ(calc->EditField1(0).Text(), "-1");
    EXPECT_EQ(calc->EditField1(1).Text(), "6");
    EXPECT_EQ(calc->ef[0], -1);
    Type(calc->EditField1(2), "1");
    Type(calc->EditField1(3), "2");
    calc->PushButton1(0).Push();
    EXPECT_EQ(result(), "1 over 3");
}

TEST_F(ArithmeticWindowTest, CarryDoesNothingWithoutANonZeroResult) {
    operands("1", "2", "3", "4");
    calc->PushButton1(4).Push();
    EXPECT_EQ(calc->EditField1(0).Text(), "1");
    EXPECT_EQ(calc->EditField1(3).Text(), "4");
    operands("1", "2", "1", "2");
    calc->PushButton1(1).Push();
    ASSERT_EQ(result(), "0 over 1");
    calc->PushButton1(4).Push();
    EXPECT_EQ(calc->EditField1(0).Text(), "1");
    EXPECT_EQ(result(), "0 over 1");
    EXPECT_EQ(sign(), "-");
}

TEST_F(ArithmeticWindowTest, MinusTypedIntoACarriedNegativeNumerator) {
    operands("1", "3", "1", "2");
    calc->PushButton1(1).Push();
    calc->PushButton1(4).Push();  // -1/6 in the first fraction
    operands("-1", "6", "1", "6");
    calc->EditField1(0).SetFocus();
    PressKey(calc->EditField1(0), Qt::Key_End);
    Type(calc->EditField1(0), "-");
    EXPECT_EQ(result(), "-1 over 3");  // -1/6 - 1/6
    // The operator takes nothing from the operand: its sign stays with the
    // result it gave.
    EXPECT_EQ(calc->EditField1(0).Text(), "-1");
    EXPECT_EQ(calc->ef[0], -1);
}

TEST_F(ArithmeticWindowTest, OkEntersTheResultShownAndCloses) {
    operands("1", "3", "1", "2");
    calc->PushButton1(1).Push();
    // Edited after the operation: OK still enters what is shown.
    calc->EditField1(0).SetText("7");
    calc->PBOK().Push();
    EXPECT_FALSE(isOpen<class ArithmeticWindow>());
    EXPECT_EQ(lastEntry(), "-1/6");
    EXPECT_TRUE(main().isnegative);
    EXPECT_EQ(main().Title(), "Ratiocraft");  // the calculator leaves the title alone
}

TEST_F(ArithmeticWindowTest, OkAfterARefusedOperationEntersTheEarlierResult) {
    operands("2", "3", "3", "4");
    calc->PushButton1(2).Push();
    operands("1", "65536", "1", "65536");
    calc->PushButton1(2).Push();
    ASSERT_TRUE(warned());
    PressKey(*calc, Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_FALSE(isOpen<class ArithmeticWindow>());
    EXPECT_EQ(lastEntry(), "1/2");
}

TEST_F(ArithmeticWindowTest, OkWithoutANonZeroResultDoesNothing) {
    calc->PBOK().Push();
    EXPECT_TRUE(isOpen<class ArithmeticWindow>());
    operands("1", "2", "1", "2");
    calc->PushButton1(1).Push();
    calc->PBOK().Push();
    EXPECT_TRUE(isOpen<class ArithmeticWindow>());
    EXPECT_EQ(main().entryCount(), 0u);
}

TEST_F(ArithmeticWindowTest, LargestResultsEnterUnchanged) {
    operands("2147483647", "2", "1", "2");
    calc->PushButton1(3).Push();
    ASSERT_EQ(result(), "2147483647 over 1");
    calc->PBOK().Push();
    EXPECT_EQ(lastEntry(), "2147483647/1");
    calc = &openCalculator();
    operands("-2147483647", "2", "1", "2");
    calc->PushButton1(3).Push();
    ASSERT_EQ(result(), "-2147483647 over 1");
    calc->PBOK().Push();
    EXPECT_EQ(lastEntry(), "-2147483647/1");
}

TEST_F(ArithmeticWindowTest, CancelEscapeAndCloseBoxCloseWithoutAnEntry) {
    operands("1", "2", "1", "3");
    calc->PushButton1(0).Push();
    calc->PBCANCEL().Push();
    EXPECT_FALSE(isOpen<class ArithmeticWindow>());
    fw::test::Settle();
    calc = &openCalculator();
    PressKey(*calc, Qt::Key_Escape);
    EXPECT_FALSE(isOpen<class ArithmeticWindow>());
    fw::test::Settle();
    calc = &openCalculator();
    QCloseEvent close;
    QCoreApplication::sendEvent(calc->Widget(), &close);
    EXPECT_FALSE(isOpen<class ArithmeticWindow>());
    EXPECT_EQ(main().entryCount(), 0u);
    EXPECT_EQ(main().Title(), "Ratiocraft");
    // Reopened fresh.
    calc = &openCalculator();
    EXPECT_EQ(calc->EditField1(4).Text(), "");
    EXPECT_EQ(sign(), "?");
    EXPECT_FALSE(warned());
    EXPECT_EQ(calc->ef, (std::array<int32_t, 6>{}));
}

TEST_F(ArithmeticWindowTest, FocusStaysInTheOperandFieldsOrOnOk) {
    for (int i : {4, 5}) {
        calc->EditField1(3).SetFocus();
        fw::test::Click(calc->EditField1(i));
        EXPECT_TRUE(calc->EditField1(0).HasFocus()) << i;
    }
    for (int i = 0; i <= 4; ++i) {
        calc->EditField1(3).SetFocus();
        calc->PushButton1(i).SetFocus();
        EXPECT_TRUE(calc->EditField1(0).HasFocus()) << i;
    }
    calc->EditField1(3).SetFocus();
    calc->PBCANCEL().SetFocus();
    EXPECT_TRUE(calc->EditField1(0).HasFocus());
    // Tab from the second denominator passes the buttons and results.
    calc->EditField1(3).SetFocus();
    PressKey(calc->EditField1(3), Qt::Key_Tab);
    EXPECT_TRUE(calc->EditField1(0).HasFocus());
}
