// The sheets' designs: size, every control at its place with its text, the
// colours that carry meaning, and no text cut off by its control or the sheet.
#include <QFontMetrics>

#include "EntryFixture.h"

namespace {

// One control as designed; index -1 for a control reached without an index, 0 upward for one
// reached by index, so several rows can share a name.
struct Design {
    const char* name;
    int index;
    int left, top, width, height;
    const char* text;
};

// A button's caption, or a label's or text field's text; any other kind of control gives an empty
// string.
std::string TextOf(fw::Control& c) {
    if (auto* b = dynamic_cast<fw::PushButton*>(&c)) return b->Caption();
    if (auto* l = dynamic_cast<fw::Label*>(&c)) return l->Text();
    if (auto* f = dynamic_cast<fw::TextField*>(&c)) return f->Text();
    return "";
}

// Every control as designed, in the order made, and inside the sheet.
void ExpectDesign(fw::Window& sheet, int width, int height, const std::vector<Design>& table) {
    // The width and height are also the bounds every control must keep within below.
    EXPECT_EQ(sheet.Width(), width);
    EXPECT_EQ(sheet.Height(), height);
    EXPECT_EQ(sheet.GetFrame(), fw::Frame::Sheet);
    EXPECT_FALSE(sheet.Resizable());
    const auto controls = sheet.Controls();
    // ASSERT, not EXPECT: with the counts unequal the loop would index past the end of one of the
    // two lists.
    ASSERT_EQ(controls.size(), table.size());
    // Rows are compared by position, so the table must follow the order the controls were made in.
    for (size_t i = 0; i < table.size(); ++i) {
        const Design& d = table[i];
        fw::Control& c = *controls[i];
        // Names the row in a failure, e.g. EditField1(2), since rows share names.
        SCOPED_TRACE(std::string(d.name) + "(" + std::to_string(d.index) + ")");
        EXPECT_EQ(c.Name(), d.name);
        EXPECT_EQ(c.Index(), d.index);
        // A line's place is its end points, checked by ExpectLine; it still has to keep within the
        // sheet below.
        if (!dynamic_cast<fw::Line*>(&c)) {
            EXPECT_EQ(c.Left(), d.left);
            EXPECT_EQ(c.Top(), d.top);
            EXPECT_EQ(c.Width(), d.width);
            EXPECT_EQ(c.Height(), d.height);
            EXPECT_EQ(TextOf(c), d.text);
        }
        // E.g. the fraction sheet's STwarning ends at 162 + 168 = 330, within 372.
        EXPECT_LE(c.Left() + c.Width(), width);
        EXPECT_LE(c.Top() + c.Height(), height);
    }
}

// Single-line texts fit their labels, and a label's line fits its height.
void ExpectNothingCut(fw::Window& sheet) {
    // Only labels are measured: word-wrapped ones spread their text over several lines, and empty
    // ones have nothing to cut.
    for (fw::Control* c : sheet.Controls()) {
        auto* label = dynamic_cast<fw::Label*>(c);
        if (!label || label->wordWrap() || label->Text().empty()) continue;
        // The label's own font, so its boldness and size count in the measure.
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(label->Text())), label->Width()) << label->Name();
        EXPECT_LE(metrics.height(), label->Height()) << label->Name();
    }
}

void ExpectLine(fw::Window& sheet, const char* name, int x1, int y1, int x2, int y2) {
    auto& line = sheet.ControlNamed<fw::Line>(name);
    EXPECT_EQ(line.X1(), x1) << name;
    EXPECT_EQ(line.Y1(), y1) << name;
    EXPECT_EQ(line.X2(), x2) << name;
    EXPECT_EQ(line.Y2(), y2) << name;
    EXPECT_EQ(line.BorderWidth(), 1) << name;
    EXPECT_EQ(line.LineColor(), fw::Color::Black()) << name;
}

}  // namespace

using SheetDesignTest = EntryTest;

// The fraction sheet: two fields stacked as a fraction above and below a line, with OK, cancel and
// a red warning.
TEST_F(SheetDesignTest, FractionSheet) {
    class FractionInputWindow& sheet = openFraction();
    ExpectDesign(sheet, 372, 97,
                 {{"EFfraction", 0, 34, 12, 113, 22, ""},
                  {"EFfraction", 1, 35, 55, 113, 22, ""},
                  {"Line1", -1, 0, 0, 0, 0, ""},
                  {"PushButton1", -1, 254, 25, 92, 20, "OK"},
                  {"STwarning", -1, 162, 57, 168, 20, "No Division by Zero"},
                  {"PushButton2", -1, 176, 24, 60, 20, "cancel"},
                  {"StaticText1", -1, 5, 14, 25, 20, "+"}});
    // Between the fields: the upper ends at 12 + 22 = 34 and the lower starts at 55, the line at
    // 44; its 30 to 150 covers both fields' 34 to 148.
    ExpectLine(sheet, "Line1", 30, 44, 150, 44);
    for (int i = 0; i < 2; ++i) {
        fw::TextField& f = sheet.EFfraction(i);
        EXPECT_EQ(f.LimitText(), 10);
        EXPECT_TRUE(f.Bold());
        EXPECT_EQ(f.TextSize(), 12);
        EXPECT_EQ(f.Alignment(), fw::TextAlign::Center);
    }
    EXPECT_TRUE(sheet.PushButton1().Default());
    EXPECT_TRUE(sheet.PushButton2().Cancel());
    EXPECT_EQ(sheet.STwarning().TextColor(), fw::Color::Hex(0xFF0000));
    EXPECT_TRUE(sheet.STwarning().Bold());
    EXPECT_EQ(sheet.GetMenuBar(), &MenuBar1());  // the application's shortcuts while in front
    // Every warning the sheet can show fits its label.
    for (const char* warning : {"No Division by Zero", "Whole Numbers Only", "Largest is 2147483647"}) {
        // Set in turn, so all three must fit the 168 pixels in bold.
        sheet.STwarning().SetText(warning);
        ExpectNothingCut(sheet);
    }
}

// The decimal sheet: integer part, point, non-repeating and repeating digits between < and >, and
// a blue guide label across the foot.
TEST_F(SheetDesignTest, DecimalSheet) {
    class decimalInputWindow& sheet = openDecimal();
    // The integer field ends at 22 + 80 = 102, and the point label starts at 106.
    ExpectDesign(sheet, 348, 157,
                 {{"EditField1", 0, 22, 10, 80, 22, "0"},
                  {"PushButton1", -1, 267, 11, 61, 20, "OK"},
                  {"PushButton2", -1, 194, 11, 61, 20, "cancel"},
                  {"EditField1", 1, 22, 43, 141, 22, ""},
                  {"EditField1", 2, 22, 77, 141, 22, ""},
                  {"StaticText1", 0, 106, 10, 32, 20, "."},
                  {"StaticText1", 1, 6, 77, 15, 20, "<"},
                  {"StaticText1", 2, 167, 77, 15, 20, ">"},
                  {"StaticText1", 3, 196, 46, 125, 20, "(non repeat digits)"},
                  {"StaticText1", 4, 194, 77, 125, 20, "( repeating digits)"},
                  {"StaticText2", -1, 2, 102, 337, 41, ""}});
    // One character, aligned right against the point; the two digit fields take ten.
    EXPECT_EQ(sheet.EditField1(0).LimitText(), 1);
    EXPECT_EQ(sheet.EditField1(0).Alignment(), fw::TextAlign::Right);
    EXPECT_EQ(sheet.EditField1(1).LimitText(), 10);
    EXPECT_EQ(sheet.EditField1(2).LimitText(), 10);
    EXPECT_TRUE(sheet.PushButton1().Default());
    EXPECT_TRUE(sheet.PushButton2().Cancel());
    EXPECT_EQ(sheet.StaticText2().TextColor(), fw::Color::Hex(0x0000FF));
    EXPECT_EQ(sheet.StaticText2().TextSize(), 10);
    // No menu bar, unlike the fraction sheet, which carries the application's MenuBar1.
    EXPECT_EQ(sheet.GetMenuBar(), nullptr);
    ExpectNothingCut(sheet);
}

// The calculator sheet: two fractions with a sign between them, =, and a result fraction, each
// fraction two fields over a line, with five buttons below.
TEST_F(SheetDesignTest, CalculatorSheet) {
    class ArithmeticWindow& sheet = openCalculator();
    ExpectDesign(sheet, 390, 147,
                 {{"EditField1", 0, 18, 17, 94, 22, ""},
                  {"EditField1", 1, 18, 51, 94, 22, ""},
                  {"EditField1", 2, 155, 17, 94, 22, ""},
                  {"EditField1", 3, 155, 51, 94, 22, ""},
                  {"StaticText1", -1, 256, 37, 14, 20, "="},
                  {"Line1", -1, 0, 0, 0, 0, ""},
                  {"Line2", -1, 0, 0, 0, 0, ""},
                  {"PushButton1", 0, 63, 81, 37, 20, "+"},
                  {"PushButton1", 1, 112, 81, 37, 20, "-"},
                  {"PushButton1", 2, 161, 81, 37, 20, "*"},
                  {"PushButton1", 3, 210, 81, 37, 20, "/"},
                  {"StaticText2", -1, 127, 37, 14, 20, "?"},
                  {"PushButton1", 4, 311, 81, 37, 20, "<"},
                  {"EditField1", 4, 276, 19, 94, 22, ""},
                  {"EditField1", 5, 276, 51, 94, 22, ""},
                  {"PBOK", -1, 268, 113, 80, 20, "OK"},
                  {"PBCANCEL", -1, 167, 113, 80, 20, "cancel"},
                  {"StaticText3", -1, 31, 113, 100, 20, "No Zeroes!"},
                  {"Line3", -1, 0, 0, 0, 0, ""}});
    // E.g. Line1 at 45 lies between the upper fields ending at 17 + 22 = 39 and the lower ones at
    // 51, and within the fields' 18 to 112.
    ExpectLine(sheet, "Line1", 18, 45, 110, 45);
    ExpectLine(sheet, "Line2", 155, 45, 247, 45);
    ExpectLine(sheet, "Line3", 277, 45, 369, 45);
    // A limit of 0 here, against the 1 or 10 of the other sheets.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(sheet.EditField1(i).LimitText(), 0) << i;
        EXPECT_EQ(sheet.EditField1(i).Alignment(), fw::TextAlign::Center) << i;
    }
    EXPECT_TRUE(sheet.PBOK().Default());
    EXPECT_TRUE(sheet.PBCANCEL().Cancel());
    // Size 16 in labels only 14 pixels wide, hence each sign measured below.
    EXPECT_EQ(sheet.StaticText1().TextSize(), 16);
    EXPECT_EQ(sheet.StaticText2().TextSize(), 16);
    EXPECT_FALSE(sheet.StaticText3().Visible());
    EXPECT_FALSE(sheet.StaticText3().Enabled());
    EXPECT_EQ(sheet.StaticText3().TextColor(), fw::Color::Hex(0xFF0000));
    EXPECT_EQ(sheet.Title(), "Ratiocraft");  // the main window's title, which the calculator leaves alone
    // Each sign the middle label can take, the division sign last.
    for (const char* sign : {"?", "+", "-", "X", "\u00f7"}) {
        sheet.StaticText2().SetText(sign);
        ExpectNothingCut(sheet);
    }
    for (const char* warning : {"No Zeroes!", "Too large!", "Integers only!"}) {
        sheet.StaticText3().SetText(warning);
        ExpectNothingCut(sheet);
    }
}

// The continued-fraction sheet: the read-only collected terms, arrows, the term field, enter, OK,
// cancel, the Ctrl+D hint, a hidden warning and the guide line.
TEST_F(SheetDesignTest, ContinuedFractionSheetIsWholeWithNothingCutOff) {
    class WCFinput& sheet = openContinuedFraction();
    EXPECT_EQ(sheet.Title(), "Continued Fraction Input");
    // The maximum height is at least the design's 117, so the sheet can show whole.
    EXPECT_EQ(sheet.MinWidth(), 64);
    EXPECT_EQ(sheet.MinHeight(), 64);
    EXPECT_GE(sheet.MaxHeight(), 117);
    ExpectDesign(sheet, 460, 117,
                 {{"EditField2", -1, 329, 14, 41, 22, ""},
                  {"EditField3", -1, 10, 14, 280, 22, ""},
                  {"StaticText1", -1, 292, 15, 35, 20, "<<<"},
                  {"PushButton1", -1, 315, 47, 69, 20, "enter"},
                  {"PushButton2", -1, 115, 47, 88, 20, "OK"},
                  {"PushButton3", -1, 215, 47, 88, 20, "cancel"},
                  {"StaticText2", -1, 7, 90, 446, 15, ""},
                  {"Label1", -1, 129, 69, 60, 20, "Ctrl+D"},
                  {"STwarning", -1, 200, 69, 184, 20, "Largest is 2147483647"}});
    // Hidden at first; the collected text is read-only, while the term field is editable with a
    // limit of 0.
    EXPECT_FALSE(sheet.STwarning().Visible());
    EXPECT_TRUE(sheet.STwarning().Bold());
    EXPECT_TRUE(sheet.EditField3().ReadOnly());
    EXPECT_FALSE(sheet.EditField2().ReadOnly());
    EXPECT_EQ(sheet.EditField2().LimitText(), 0);
    // enter, not OK, is the default, so Return adds a term.
    EXPECT_TRUE(sheet.PushButton1().Default());
    EXPECT_TRUE(sheet.PushButton3().Cancel());
    EXPECT_FALSE(sheet.PushButton2().Default());
    EXPECT_EQ(sheet.StaticText2().TextColor(), fw::Color(0, 0, 255));
    // "Ctrl+D" centred under "OK"; the arrows between the two fields.
    const auto centre = [](fw::Control& c) { return c.Left() * 2 + c.Width(); };
    // Twice the centre stays whole: 129 * 2 + 60 = 318 for Label1, 115 * 2 + 88 = 318 for OK.
    EXPECT_EQ(centre(sheet.Label1()), centre(sheet.PushButton2()));
    // The arrows run from 292 to 327, after the collected text's 10 + 280 = 290 and before the
    // term field at 329.
    EXPECT_GE(sheet.StaticText1().Left(), sheet.EditField3().Left() + sheet.EditField3().Width());
    EXPECT_LE(sheet.StaticText1().Left() + sheet.StaticText1().Width(), sheet.EditField2().Left());
    // An eleven-term guide line must fit the 446 pixels.
    sheet.StaticText2().SetText("[3; 7, 15, 1, 292, 1, 1, 1, 2, 1, 3]");
    ExpectNothingCut(sheet);
    // The design's warning was measured just above, hidden as it is; now the other one.
    sheet.STwarning().SetText("Whole Numbers Only");
    ExpectNothingCut(sheet);
    // The sheet on screen is as tall as its design.
    EXPECT_GE(sheet.Widget()->height(), 117);
}
