// The digit filter as the user meets it in the sheets' fields: typed keys,
// editing keys, pastes and the program's writes, with the one stored key
// each sheet keeps for all its fields.
#include <QKeySequence>

#include "EntryFixture.h"

using fw::test::PressKey;
using fw::test::Type;

namespace {

class DigitFilterTest : public EntryTest {
protected:
    void SetUp() override {
        EntryTest::SetUp();
        sheet = &openFraction();
        numerator = &sheet->EFfraction(0);
        denominator = &sheet->EFfraction(1);
        numerator->SetFocus();
    }
    class FractionInputWindow* sheet = nullptr;
    fw::TextField* numerator = nullptr;
    fw::TextField* denominator = nullptr;
};

}  // namespace

TEST_F(DigitFilterTest, TypedKeysLeaveOnlyDigits) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {"12a3", "123"}, {"1-2.3", "123"}, {"-", ""}, {"+7/8", "78"}, {"9 9", "99"}, {"Dd1", "1"}, {"x", ""},
    };
    for (const Case& c : cases) {
        numerator->SetText("");
        Type(*numerator, c.typed);
        EXPECT_EQ(numerator->Text(), c.kept) << c.typed;
    }
}

TEST_F(DigitFilterTest, ALetterTypedOverTheWholeTextLeavesTheFieldEmpty) {
    Type(*numerator, "123");
    numerator->SelectAll();
    Type(*numerator, "a");
    EXPECT_EQ(numerator->Text(), "");
}

TEST_F(DigitFilterTest, EditingKeysDeleteAsUsualAndAreStored) {
    Type(*numerator, "123");
    PressKey(*numerator, Qt::Key_Backspace);
    EXPECT_EQ(numerator->Text(), "12");
    EXPECT_EQ(sheet->keyhold, "\x08");
    PressKey(*numerator, Qt::Key_Home);
    PressKey(*numerator, Qt::Key_Delete);
    EXPECT_EQ(numerator->Text(), "2");
    EXPECT_EQ(sheet->keyhold, "\x7f");
    PressKey(*numerator, Qt::Key_Right);  // changes no text, only the stored key
    EXPECT_EQ(sheet->keyhold, "\x1d");
}

TEST_F(DigitFilterTest, ARefusedKeyInTheMiddleLeavesTheCaretWhereItWas) {
    Type(*numerator, "12");
    PressKey(*numerator, Qt::Key_Left);
    Type(*numerator, "a3");
    EXPECT_EQ(numerator->Text(), "132");
}

TEST_F(DigitFilterTest, PastesAreFilteredOnlyByTheKeyStoredLast) {
    struct Case {
        const char* lastTyped;  // typed (and, unless a digit, removed) before the paste; "" for none
        const char* pasted;
        const char* kept;
    };
    const Case cases[] = {
        {"x", "7x8", "78"},
        {"5", "7x8", "7x8"},
        {"", "7x8", "7x8"},       // no key since the sheet was made
        {"-", "-3", "3"},
        {"a", "0.5", "0.5"},      // what the filter lets through; OK refuses it (fraction sheet tests)
    };
    for (const Case& c : cases) {
        // A fresh sheet for each case: it starts with no stored key.
        sheet->PushButton2().Push();
        sheet = &openFraction();
        numerator = &sheet->EFfraction(0);
        Type(*numerator, c.lastTyped);
        numerator->SetText("");
        paste(*numerator, c.pasted);
        EXPECT_EQ(numerator->Text(), c.kept) << c.pasted << " after " << c.lastTyped;
    }
}

TEST_F(DigitFilterTest, AKeyThatNeverReachesTheFieldIsNotItsLastKey) {
    enum Sheet { Fraction, Decimal, Calculator, ContinuedFraction };
    struct Case {
        Sheet sheet;
        int key;  // pressed after an "x" was typed (and removed)
        Qt::KeyboardModifiers modifiers;
        const char* text;
        const char* pasted;
        const char* kept;  // the "x" goes, as the key typed last; nothing else does
    };
    const Case cases[] = {
        // The calculator's operators work their buttons instead.
        {Calculator, Qt::Key_Plus, Qt::NoModifier, "+", "1x+2", "1+2"},
        {Calculator, Qt::Key_Minus, Qt::NoModifier, "-", "-1x2", "-12"},
        {Calculator, Qt::Key_Asterisk, Qt::NoModifier, "*", "1x*2", "1*2"},
        {Calculator, Qt::Key_Slash, Qt::NoModifier, "/", "1x/2", "1/2"},
        {Calculator, Qt::Key_Less, Qt::NoModifier, "<", "1x<2", "1<2"},
        // Return and Enter go on to the default button, which leaves each
        // sheet open here (nothing to enter yet).
        {Fraction, Qt::Key_Return, Qt::NoModifier, "\r", "1x2", "12"},
        {Decimal, Qt::Key_Return, Qt::NoModifier, "\r", "1x2", "12"},
        {Calculator, Qt::Key_Return, Qt::NoModifier, "\r", "1x2", "12"},
        {ContinuedFraction, Qt::Key_Return, Qt::NoModifier, "\r", "1x2", "12"},
        {Fraction, Qt::Key_Enter, Qt::KeypadModifier, "\r", "1x2", "12"},
        {Calculator, Qt::Key_Enter, Qt::KeypadModifier, "\r", "1x2", "12"},
    };
    const char* names[] = {"fraction", "decimal", "calculator", "continued fraction"};
    sheet->PushButton2().Push();
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString() + " in the " + names[c.sheet] +
                     " sheet");
        fw::TextField& field = c.sheet == Fraction     ? openFraction().EFfraction(0)
                               : c.sheet == Decimal    ? openDecimal().EditField1(1)
                               : c.sheet == Calculator ? openCalculator().EditField1(3)
                                                       : openContinuedFraction().EditField2();
        field.SetFocus();
        Type(field, "x");
        PressKey(field, c.key, c.modifiers, c.text);
        fw::Window* window = field.Window();
        ASSERT_FALSE(window->IsClosed());
        paste(field, c.pasted);
        EXPECT_EQ(field.Text(), c.kept);
        window->Close();
        fw::test::Settle();
    }
}

TEST_F(DigitFilterTest, AKeyTypedInOneFieldFiltersALaterChangeOfTheOther) {
    Type(*numerator, "x");
    EXPECT_EQ(numerator->Text(), "");
    paste(*denominator, "1x2");
    EXPECT_EQ(denominator->Text(), "12");
}

TEST_F(DigitFilterTest, TheProgramsWritesAreFilteredButDigitsStayAsWritten) {
    Type(*numerator, "x");
    denominator->SetText("1x2");
    EXPECT_EQ(denominator->Text(), "12");
    denominator->SetText("12345678901234");  // longer than a field takes by typing
    EXPECT_EQ(denominator->Text(), "12345678901234");
    Type(*numerator, "5");
    denominator->SetText("1x2");
    EXPECT_EQ(denominator->Text(), "1x2");
}

TEST_F(DigitFilterTest, TheEleventhCharacterIsRefusedButItsKeyIsStored) {
    Type(*numerator, "1234567890");
    Type(*numerator, "7");
    EXPECT_EQ(numerator->Text(), "1234567890");
    EXPECT_EQ(sheet->keyhold, "7");
    Type(*numerator, "x");
    EXPECT_EQ(numerator->Text(), "1234567890");
    EXPECT_EQ(sheet->keyhold, "x");
    // A paste too stops at the limit.
    numerator->SetText("12345678");
    paste(*numerator, "999");
    EXPECT_EQ(numerator->Text(), "1234567899");
}

TEST_F(DigitFilterTest, AKeyOfSeveralCharactersIsRemovedAsAWhole) {
    paste(*numerator, "1x2");
    PressKey(*numerator, 0, Qt::NoModifier, "xy");
    EXPECT_EQ(sheet->keyhold, "xy");
    EXPECT_EQ(numerator->Text(), "1x2");
}

TEST_F(DigitFilterTest, EachSheetKeepsItsOwnStoredKeyForAllItsFields) {
    sheet->PushButton2().Push();
    class decimalInputWindow& decimal = openDecimal();
    Type(decimal.EditField1(1), "q");
    paste(decimal.EditField1(2), "3q3");
    EXPECT_EQ(decimal.EditField1(2).Text(), "33");
    decimal.PushButton2().Push();

    class ArithmeticWindow& calculator = openCalculator();
    Type(calculator.EditField1(0), "q");
    paste(calculator.EditField1(3), "4q4");
    EXPECT_EQ(calculator.EditField1(3).Text(), "44");
    calculator.PBCANCEL().Push();

    class WCFinput& cf = openContinuedFraction();
    Type(cf.EditField2(), "1q2");
    EXPECT_EQ(cf.EditField2().Text(), "12");
    // A fresh sheet starts with no stored key: a paste stays as it is.
    cf.PushButton3().Push();
    class WCFinput& again = openContinuedFraction();
    EXPECT_EQ(again.keyhold, "");
    paste(again.EditField2(), "1q2");
    EXPECT_EQ(again.EditField2().Text(), "1q2");
}
