// The main window with its entries: output text, list, view switch, copy and
// paste, menu commands and the hand-off to the side windows.
#include <QColor>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <algorithm>
#include <functional>
#include <new>
#include <utility>
#include <stdexcept>

#include "EntrySheets.h"
#include "PasteFixture.h"
#include "SideWindows.h"
#include "Window1EntriesFixture.h"

TEST_F(Window1EntriesTest, OutputShowsEachBlockOnTopAsLines) {
    w().fractionInput(3, 4, false);
    w().fractionInput(1, 2, true);
    const std::string expected = w().outputText();
    EXPECT_EQ(expected.substr(0, 17), "-1/2 is reduced.\r");
    EXPECT_EQ(w().EditField1().Text(), expected);
    // Shown as lines: the text area holds line feeds where the text has carriage returns.
    EXPECT_EQ(w().EditField1().document()->blockCount(), 1 + static_cast<int>(std::count(expected.begin(), expected.end(), '\r')));
    EXPECT_FALSE(w().StaticText1().Visible());
    EXPECT_EQ(w().StaticText1().Text(), "Calculating: ");
    EXPECT_FALSE(w().ProgressWheel1().Visible());
}

TEST_F(Window1EntriesTest, ProgressIsOnTheLabelWhileAnEntryRuns) {
    std::vector<std::string> seen;
    messages.OnMessage = [&](const fw::test::Message&) {
        seen.push_back(w().StaticText1().Text());
        seen.push_back(w().StaticText1().Visible() ? "visible" : "hidden");
    };
    w().decimalInput("0", "", "0000000000001");  // 1/9999999999999: its factor message comes mid-entry
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "Formating window...");
    EXPECT_EQ(seen[1], "visible");
}

TEST_F(Window1EntriesTest, ListRowsColumnsAndOrder) {
    w().fractionInput(1, 3, false);
    w().fractionInput(1, 2, true);
    w().fractionInput(3, 2, true);
    showList();
    // Ordered by value, a negative entry's cells carry its sign.
    EXPECT_EQ(rows(), (Rows{{"0", "", "-(1 + 1/2)", "-1.5", "cf-[1; 2]"},
                            {"1", "", "-(0 + 1/2)", "-0.5", "cf-[0; 2]"},
                            {"2", "", "0 + 1/3", "0.<3>", "cf[0; 3]"}}));
    EXPECT_EQ(w().ListBox1().Heading(2), "fraction");
    EXPECT_EQ(w().ListBox1().Heading(3), "Decimal");
    EXPECT_EQ(w().ListBox1().Heading(4), "CF");
    // Entered while the list is shown: refilled at once.
    w().fractionInput(5, 4, false);
    EXPECT_EQ(rows().back()[2], "1 + 1/4");
}

TEST_F(Window1EntriesTest, ASlotWithoutAnEntryListsOnlyItsIndex) {
    w().fractionInput(1, 3, false);
    w().fractionInput(1, 2, false);
    w().Fr.insert(w().Fr.begin() + 1, nullptr);
    showList();
    w().FillListNow();
    EXPECT_EQ(rows(), (Rows{{"0", "", "0 + 1/3", "0.<3>", "cf[0; 3]"},
                            {"1", "", "", "", ""},
                            {"2", "", "0 + 1/2", "0.5", "cf[0; 2]"}}));
}

TEST_F(Window1EntriesTest, ApproximateDecimalsAndCutFractionsArePink) {
    w().fractionInput(1, 113, false);
    std::string ones = "0;";
    for (int i = 0; i < 60; ++i) ones += i ? ", 1" : " 1";
    w().continiuedFractionInput(ones);
    w().fractionInput(1, 2, false);
    showList();
    auto colourOf = [&](int row, int column) {
        fw::Picture picture(10, 10);
        EXPECT_FALSE(w().ListBox1_CellBackgroundPaint(picture.Graphics(), row, column));
        return QColor(picture.Image().pixel(5, 5));
    };
    const QColor pink(255, 150, 150), white(255, 255, 255);
    // Rows by value: 1/113, 1/2, the cut continued fraction (about 0.618).
    EXPECT_EQ(colourOf(0, 3), pink);
    EXPECT_EQ(colourOf(0, 4), white);
    EXPECT_EQ(colourOf(1, 3), white);
    EXPECT_EQ(colourOf(1, 4), white);
    EXPECT_EQ(colourOf(2, 4), pink);
    EXPECT_EQ(colourOf(2, 3), pink);  // its decimal is approximate too
    EXPECT_EQ(colourOf(0, 0), white);
    EXPECT_EQ(colourOf(7, 3), white);  // no such row
}

TEST_F(Window1EntriesTest, HeaderPressRestoresValueOrderAfterADrag) {
    for (int d : {2, 3, 4}) w().fractionInput(1, d, false);
    showList();
    fw::ListBox& list = w().ListBox1();
    list.MoveRow(0, 2);
    list.SetListIndex(1);
    EXPECT_EQ(list.Cell(2, 0), "0");
    list.PressHeader(3);
    EXPECT_EQ(rows()[0][0], "0");
    EXPECT_EQ(rows()[2][0], "2");
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(rows()[0][2], "0 + 1/4");  // no column sorts by its text
}

TEST_F(Window1EntriesTest, ViewSwitchByButtonAndMenu) {
    fw::MenuItem* item = optionsList();
    ASSERT_NE(item, nullptr);
    w().PBchoice().Push();
    EXPECT_TRUE(w().isList);
    EXPECT_EQ(w().PBchoice().Caption(), "Text");
    EXPECT_EQ(item->Text(), "Text");
    EXPECT_TRUE(w().ListBox1().Visible());
    EXPECT_FALSE(w().EditField1().Visible());
    EXPECT_TRUE(command(item));
    EXPECT_FALSE(w().isList);
    EXPECT_EQ(w().PBchoice().Caption(), "List");
    EXPECT_EQ(item->Text(), "List");
    EXPECT_TRUE(w().EditField1().Visible());
    EXPECT_FALSE(w().ListBox1().Visible());
    // The list and the output area keep one rectangle.
    EXPECT_EQ(w().ListBox1().Width(), w().EditField1().Width());
    EXPECT_EQ(w().ListBox1().Top(), w().EditField1().Top());
}

TEST_F(Window1EntriesTest, EachSwitchGivesTheViewShownTheKeyboard) {
    w().fractionInput(1, 2, false);
    w().fractionInput(2, 3, false);
    fw::test::Settle();
    fw::Control& output = w().EditField1();
    fw::Control& list = w().ListBox1();
    fw::Control& choice = w().PBchoice();
    fw::Control& fraction = w().PushButton1();
    enum How { Key, Click, Menu };
    struct Step {
        How how;
        fw::Control* keyboardBefore;  // null: where the last switch left it
        fw::Control* shown;
    };
    const Step steps[] = {
        {Key, &output, &list},   {Key, nullptr, &output},  // Ctrl+L twice
        {Click, &choice, &list}, {Click, &choice, &output},  // a click gives the button the keyboard first
        {Menu, &fraction, &list}, {Menu, nullptr, &output},  {Key, nullptr, &list}, {Click, &choice, &output},
    };
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("switch " + std::to_string(++i));
        if (step.keyboardBefore) step.keyboardBefore->SetFocus();
        switch (step.how) {
            case Key: fw::test::PressShortcut(w(), "Cmd+L"); break;
            case Click: w().PBchoice().Push(); break;
            case Menu: ASSERT_TRUE(command(optionsList())); break;
        }
        ASSERT_TRUE(step.shown->Visible());
        EXPECT_EQ(w().Widget()->focusWidget(), step.shown->Widget());
    }

    // Back in the text, which has the keyboard, Select All and Copy are the
    // output's, as after a click into it.
    ASSERT_TRUE(output.Visible());
    fw::Application::RunEnablingPass(&w());
    ASSERT_NE(w().GetMenuBar(), nullptr);
    for (const char* name : {"EditCopy", "EditSelectAll"}) {
        ASSERT_NE(w().GetMenuBar()->Lookup(name), nullptr) << name;
        EXPECT_TRUE(w().GetMenuBar()->Lookup(name)->Enabled()) << name;
    }
    fw::test::PressShortcut(w(), "Cmd+A");
    EXPECT_EQ(w().EditField1().SelText(), w().outputText());
}

TEST_F(Window1EntriesTest, ClearEntreesInTheListView) {
    w().fractionInput(1, 2, false);
    showList();
    w().ListBox1().PressHeader(2);  // harmless also on a full list
    EXPECT_TRUE(command(EditClearEntrees()));
    EXPECT_EQ(w().ListBox1().ListCount(), 0);
    EXPECT_EQ(w().EditField1().Text(), "");
    EXPECT_EQ(w().inputstring, "");
    EXPECT_TRUE(w().isList);
    w().ListBox1().PressHeader(2);  // on the empty list: nothing
    EXPECT_EQ(w().ListBox1().ListCount(), 0);
    w().fractionInput(1, 3, false);
    EXPECT_EQ(rows(), (Rows{{"0", "", "0 + 1/3", "0.<3>", "cf[0; 3]"}}));
}

TEST_F(Window1EntriesTest, CopyInputInBothViewsAndPasteBack) {
    fw::Clipboard::SetText("untouched");
    EXPECT_TRUE(command(EditCopyInput()));
    EXPECT_EQ(fw::Clipboard::Text(), "untouched");  // text view, nothing entered
    showList();
    EXPECT_TRUE(command(EditCopyInput()));
    EXPECT_EQ(fw::Clipboard::Text(), "");  // list view, nothing entered
    w().PBchoice().Push();

    w().fractionInput(1, 2, false);
    w().fractionInput(1, 3, false);
    w().fractionInput(1, 2, false);
    EXPECT_TRUE(command(EditCopyInput()));
    // Each line ends with a line feed, as other programs read lines.
    EXPECT_EQ(fw::Clipboard::Text(), "1/2\n1/3\n1/2\n");
    showList();
    EXPECT_TRUE(command(EditCopyInput()));
    EXPECT_EQ(fw::Clipboard::Text(), "1/3\n1/2\n1/2\n");
    w().ListBox1().MoveRow(0, 2);  // the user's order is copied
    EXPECT_TRUE(command(EditCopyInput()));
    EXPECT_EQ(fw::Clipboard::Text(), "1/2\n1/2\n1/3\n");
    // What was copied pastes back as the same entries.
    EXPECT_TRUE(command(EditClearEntrees()));
    EXPECT_TRUE(command(EditPasteInput()));
    EXPECT_EQ(w().inputstring, "1/2\r1/2\r1/3\r");

    EXPECT_TRUE(command(EditClearEntrees()));
    fw::Clipboard::SetText("-3/4\n[3; 7, 15]\r\n0.1<6>\r4294967296/2\rabc");
    EXPECT_TRUE(command(EditPasteInput()));
    EXPECT_EQ(w().inputstring, "-3/4\r[3; 7, 15]\r0.1<6>\r");
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Messages()[0].message, "input too large for program");
    EXPECT_EQ(messages.Messages()[0].explanation, "4294967296/2");
    EXPECT_EQ(rows().size(), 3u);  // the list view was refilled after the paste
}

TEST_F(Window1EntriesTest, EntryCommandsSetTitlesAndMenuItemsAreEnabled) {
    command(Editfraction());  // reached although its handler is registered as "editfraction"
    EXPECT_EQ(w().Title(), "Fraction Input");
    command(Editdecimal());
    EXPECT_EQ(w().Title(), "Decimal Input");
    command(EditContinuedFraction());
    EXPECT_EQ(w().Title(), "Continued Fraction Input");
    w().SetTitle("Ratiocraft Output");
    command(editarithmetic());
    EXPECT_EQ(w().Title(), "Ratiocraft Output");  // the calculator leaves it
}

TEST_F(Window1EntriesTest, PictureFontChecksSwap) {
    w().Event_EnableMenuItems();
    EXPECT_TRUE(PicFontDefault()->Checked());
    EXPECT_FALSE(PicFontMain()->Checked());
    EXPECT_TRUE(command(PicFontMain()));
    EXPECT_FALSE(w().IsPicFontDefault);
    w().Event_EnableMenuItems();
    EXPECT_FALSE(PicFontDefault()->Checked());
    EXPECT_TRUE(PicFontMain()->Checked());
    EXPECT_TRUE(command(PicFontDefault()));
    EXPECT_TRUE(w().IsPicFontDefault);
}

TEST_F(Window1EntriesTest, SideWindowsGetTheValueShownOrTheSelectedRow) {
    std::vector<std::string> pictures, divisions;
    int sheets = 0;
    // Each showing with how it is to appear: "+" opened by its own command,
    // "~" refreshed for a new entry.
    auto how = [](HandOff h) { return h == HandOff::Opened ? "+" : "~"; };
    SideWindows().showPicture = [&](std::shared_ptr<const Fraction> f, HandOff h) {
        pictures.push_back(how(h) + f->original);
    };
    SideWindows().showDivision = [&](const std::string& divisor, const std::string& dividend, HandOff h) {
        divisions.push_back(how(h) + divisor + "," + dividend);
    };
    SideWindows().showDivisionSheet = [&] { ++sheets; };

    w().PushButton5().Push();  // no value yet: nothing
    w().BBLongDivision().Push();
    EXPECT_TRUE(pictures.empty());
    EXPECT_EQ(sheets, 1);

    w().fractionInput(7, 3, false);
    w().PushButton5().Push();
    command(LongDivisionShowDivision());
    w().fractionInput(3, 4, true);
    w().BBLongDivision().Push();
    EXPECT_EQ(pictures, (std::vector<std::string>{"+7/3"}));
    EXPECT_EQ(divisions, (std::vector<std::string>{"+3,1", "+4,3"}));
    EXPECT_TRUE(App().LDisOpened);

    // List view: the selected row's entry by its index column, also after a drag.
    w().fractionInput(1, 2, false);  // rows: -3/4, 1/2, 7/3
    showList();
    w().PushButton5().Push();  // no row selected: nothing
    EXPECT_EQ(pictures.size(), 1u);
    w().ListBox1().MoveRow(2, 0);  // 7/3 first on screen
    w().ListBox1().SetListIndex(2);
    w().PushButton5().Push();
    EXPECT_EQ(pictures.back(), "+1/2");

    // After an entry an open picture follows; an open long division too,
    // unless the entry came from it. Both are refreshed, not opened: the
    // keyboard stays in the main window for the next entry.
    w().CFPICisOpen = true;
    w().LDisOpen = true;
    w().PBchoice().Push();  // text view
    divisions.clear();
    w().fractionInput(2, 5, false);
    EXPECT_EQ(pictures.back(), "~2/5");
    EXPECT_EQ(divisions, (std::vector<std::string>{"~5,2"}));
    w().isLDinput = true;
    w().fractionInput(3, 5, false);
    EXPECT_EQ(pictures.back(), "~3/5");
    EXPECT_EQ(divisions.size(), 1u);
    // Their own commands still open them, also while they are open.
    command(optionsShowPic());
    command(LongDivisionShowDivision());
    EXPECT_EQ(pictures.back(), "+3/5");
    EXPECT_EQ(divisions.back(), "+5,3");
}

TEST_F(Window1EntriesTest, APictureThatFailsAfterAnEntryIsToldAndTheDivisionStillFollows) {
    std::vector<std::string> divisions;
    SideWindows().showPicture = [](std::shared_ptr<const Fraction>, HandOff) { throw std::runtime_error("no picture"); };
    SideWindows().showDivision = [&](const std::string& divisor, const std::string& dividend, HandOff) {
        divisions.push_back(divisor + "," + dividend);
    };
    w().CFPICisOpen = true;
    w().LDisOpen = true;
    w().fractionInput(2, 5, false);
    EXPECT_EQ(divisions, (std::vector<std::string>{"5,2"}));
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Messages()[0].explanation, "no picture");
}

TEST_F(Window1EntriesTest, PasteInTheListViewShowsEveryRowBehindItsMessage) {
    std::vector<std::string> pictures;
    SideWindows().showPicture = [&](std::shared_ptr<const Fraction> f, HandOff) { pictures.push_back(f->original); };
    auto listed = [&] {
        std::vector<std::string> out;
        for (const auto& row : rows()) out.push_back(w().Fr.at(std::stoul(row[0]))->original);
        return out;
    };
    w().fractionInput(1, 2, false);
    w().fractionInput(3, 4, false);
    showList();
    w().CFPICisOpen = true;
    std::vector<std::string> atMessage;
    messages.OnMessage = [&](const fw::test::Message&) { atMessage = listed(); };
    fw::Clipboard::SetText("2/4\r1/3\r4294967296/2\r6/8\r-1/2\r");
    EXPECT_TRUE(command(EditPasteInput()));
    EXPECT_EQ(atMessage, (std::vector<std::string>{"-1/2", "1/3", "1/2", "2/4", "3/4", "6/8"}));
    EXPECT_EQ(listed(), atMessage);
    EXPECT_TRUE(pictures.empty());  // the list view has no selected row to hand over
}

TEST_F(Window1EntriesTest, AnEntryThatRunsOutOfMemoryIsTakenBackAndTheWindowIsNoLongerBusy) {
    for (const bool list : {false, true}) {
        SCOPED_TRACE(list ? "list view" : "text view");
        w().fractionInput(1, 7, false);
        if (list) showList();
        const std::string output = w().EditField1().Text();
        const Rows listed = rows();
        messages.Clear();
        bool fail = true;
        // Running out while its factor message is up, in the middle of the entry.
        messages.OnMessage = [&](const fw::test::Message&) {
            if (std::exchange(fail, false)) throw std::bad_alloc();
        };
        w().decimalInput("0", "", "0000000000001");  // 1/9999999999999, too long to factor
        messages.OnMessage = nullptr;
        ASSERT_EQ(messages.Count(), 2u);
        EXPECT_EQ(messages.Messages()[1].message, "Not enough memory to make this entry.");
        EXPECT_EQ(w().EditField1().Text(), output);
        EXPECT_EQ(rows(), listed);
        EXPECT_EQ(w().f->original, "1/7");
        EXPECT_FALSE(w().ProgressWheel1().Visible());
        EXPECT_FALSE(w().StaticText1().Visible());

        // The next entry runs as any other.
        w().fractionInput(2, 9, false);
        EXPECT_EQ(w().EditField1().Text(), w().outputText());
        EXPECT_EQ(w().entryCount(), 2u);
        EXPECT_EQ(rows().size(), list ? 2u : listed.size());
        w()._EditClearEntrees_Action();
    }
}

TEST_F(Window1EntriesTest, APasteOfManyRefusedAndUnfactoredLinesAsksOnce) {
    const std::string text = refusedAndUnfactoredPaste();
    fw::Clipboard::SetText(text);
    EXPECT_TRUE(command(EditPasteInput()));
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Messages()[0].window, &w());
    EXPECT_EQ(messages.Messages()[0].message.substr(0, 58), "input too large for program: 10 pasted lines not entered.\r");
    // Every other line was entered, in order.
    EXPECT_TRUE(command(EditCopyInput()));
    const std::string copied = fw::Clipboard::Text();
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), 31);
    // The thirty decimals that open it, and its last line.
    EXPECT_EQ(copied, text.substr(0, text.find("12345678901/7")) + "2/7\n");
}

TEST_F(Window1EntriesTest, APasteHandsTheOpenSideWindowsItsLastEntryOnceWhenItEnds) {
    struct Case {
        const char* what;
        const char* pasted;
        bool listView;
        std::vector<std::string> pictures, divisions;
        int sheets;
    };
    const Case cases[] = {
        {"lines with a report among them", "1/2\r2/3\r4294967296/2\r3/5\r", false, {"3/5"}, {"5,3"}, 0},
        {"the last line reported", "1/2\r3/5\r4294967296/2\r", false, {"3/5"}, {"5,3"}, 0},
        {"a single line, as a single entry", "7/3\r", false, {"7/3"}, {"3,1"}, 0},
        {"nothing entered", "abc\r4294967296/2\r", false, {}, {}, 0},
        {"the list view, where no row is selected", "1/2\r3/5\r", true, {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> pictures, divisions;
        int sheets = 0;
        // What a paste hands over follows its entries: it never takes the keyboard.
        SideWindows().showPicture = [&](std::shared_ptr<const Fraction> f, HandOff how) {
            EXPECT_EQ(how, HandOff::Refreshed);
            pictures.push_back(f->original);
        };
        SideWindows().showDivision = [&](const std::string& divisor, const std::string& dividend, HandOff how) {
            EXPECT_EQ(how, HandOff::Refreshed);
            divisions.push_back(divisor + "," + dividend);
        };
        SideWindows().showDivisionSheet = [&] { ++sheets; };
        w()._EditClearEntrees_Action();
        if (c.listView) showList();
        w().CFPICisOpen = true;
        w().LDisOpen = true;
        size_t handedAtMessage = 0;
        messages.OnMessage = [&](const fw::test::Message&) {
            handedAtMessage = pictures.size() + divisions.size() + static_cast<size_t>(sheets);
        };
        fw::Clipboard::SetText(c.pasted);
        EXPECT_TRUE(command(EditPasteInput()));
        EXPECT_EQ(handedAtMessage, 0u) << "nothing is handed over while the paste runs";
        EXPECT_EQ(pictures, c.pictures);
        EXPECT_EQ(divisions, c.divisions);
        EXPECT_EQ(sheets, c.sheets);
        if (c.listView) w().PBchoice().Push();
    }
    // An entry after the paste reaches them at once, as before.
    std::vector<std::string> pictures;
    SideWindows() = SideWindowHooks{};
    SideWindows().showPicture = [&](std::shared_ptr<const Fraction> f, HandOff) { pictures.push_back(f->original); };
    w().fractionInput(4, 9, false);
    EXPECT_EQ(pictures, (std::vector<std::string>{"4/9"}));
}

TEST_F(Window1EntriesTest, NoEntryStartsWhileAnotherWaitsOnItsMessage) {
    messages.OnMessage = [&](const fw::test::Message&) { w().fractionInput(1, 2, false); };
    w().decimalInput("0", "", "0000000000001");
    EXPECT_EQ(w().inputstring, "0.<0000000000001>\r");
    EXPECT_EQ(w().entryCount(), 1u);
}

TEST_F(Window1EntriesTest, TheSheetsArePrefilledWithTheProperFractionShownLast) {
    struct Prefill {
        int32_t numerator, denominator;
        bool negative;
        bool operator==(const Prefill&) const = default;
    };
    std::vector<Prefill> fractions, calculators;
    std::vector<std::string> shown;
    std::vector<std::string> closed;
    EntrySheets().prefillFractionInputWindow = [&](int32_t n, int32_t d, bool negative) {
        fractions.push_back({n, d, negative});
    };
    EntrySheets().prefillArithmeticWindow = [&](int32_t n, int32_t d) { calculators.push_back({n, d, false}); };
    EntrySheets().showFractionInputWindow = [&](fw::Window& parent) {
        EXPECT_EQ(&parent, &w());
        shown.push_back("fraction");
    };
    EntrySheets().showArithmeticWindow = [&](fw::Window&) { shown.push_back("calculator"); };
    EntrySheets().closeFractionInputWindow = [&] { closed.push_back("fraction"); };

    w().PushButton1().Push();  // nothing shown yet: nothing to put in
    w().fractionInput(7, 2, false);
    EXPECT_EQ(closed, std::vector<std::string>{"fraction"});  // the entry closes the sheet
    w().PushButton1().Push();
    w().PushButton3().Push();
    w().fractionInput(1, 3, true);
    w().PushButton1().Push();
    w().PushButton3().Push();  // the calculator takes no sign
    w().fractionInput(6, 2, false);
    w().PushButton1().Push();  // a whole number pre-fills nothing
    w().decimalInput("0", "", "0000000001");  // 1/9999999999 does not fit the fields
    w().PushButton1().Push();
    EXPECT_EQ(fractions, (std::vector<Prefill>{{1, 2, false}, {1, 3, true}}));
    EXPECT_EQ(calculators, (std::vector<Prefill>{{1, 2, false}, {1, 3, false}}));
    EXPECT_EQ(shown, (std::vector<std::string>{"fraction", "fraction", "calculator", "fraction", "calculator",
                                               "fraction", "fraction"}));
}

TEST_F(Window1EntriesTest, ALongOutputIsWholeForItsReaders) {
    std::string text;
    for (int d = 2; d < 200; ++d) text += "1/" + std::to_string(d) + "\r";
    fw::Clipboard::SetText(text);
    command(EditPasteInput());
    EXPECT_EQ(w().entryCount(), 198u);
    EXPECT_EQ(w().EditField1().Text(), w().outputText());
    EXPECT_EQ(w().outputText().substr(0, 18), "1/199 is reduced.\r");
}

TEST_F(Window1EntriesTest, EveryBlockOfALongOutputIsReachableByTheBarAndTheKeys) {
    std::string text;
    for (int d = 2; d <= 3001; ++d) text += "1/" + std::to_string(d) + "\r";
    fw::Clipboard::SetText(text);
    command(EditPasteInput());
    ASSERT_EQ(w().entryCount(), 3000u);
    fw::TextArea& output = w().EditField1();
    QScrollBar* bar = output.ShownScrollBar();
    const std::string whole = w().outputText();
    // The handle stands for every line of the output.
    EXPECT_EQ(bar->maximum() + bar->pageStep(), 1 + static_cast<int>(std::count(whole.begin(), whole.end(), '\r')));
    auto shownLines = [&] {
        std::vector<std::string> lines;
        for (int y = 2; y < output.viewport()->height(); y += output.fontMetrics().height() / 2)
            lines.push_back(output.cursorForPosition(QPoint(4, y)).block().text().toStdString());
        return lines;
    };
    auto shows = [&](const std::string& line) {
        const auto lines = shownLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    // Dragged to the bottom, the first entry is in view, and the handle stays.
    bar->setSliderDown(true);
    bar->setSliderPosition(bar->maximum());
    bar->setSliderDown(false);
    fw::test::Settle();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(shows("1/2 is reduced."));
    // Ctrl+Home: the newest; Ctrl+End: the first again.
    QTest::keyClick(&output, Qt::Key_Home, Qt::ControlModifier);
    fw::test::Settle();
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(shownLines().front(), "1/3001 is reduced.");
    QTest::keyClick(&output, Qt::Key_End, Qt::ControlModifier);
    fw::test::Settle();
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(shows("1/2 is reduced."));
}

TEST_F(Window1EntriesTest, WithoutMemoryForAWindowNoSheetOrSideWindowOpens) {
    struct RoomGauge : MemoryGauge {
        bool room = false;
        bool hasRoom(MemoryNeed, const MemoryCost&) override { return room; }
    };
    auto gauge = std::make_shared<RoomGauge>();
    w().fractionInput(1, 7, false);
    std::vector<std::string> opened;
    auto sheet = [&](const char* name) { return [&opened, name](fw::Window&) { opened.push_back(name); }; };
    EntrySheets().showFractionInputWindow = sheet("a/b");
    EntrySheets().showDecimalInputWindow = sheet("decimal");
    EntrySheets().showArithmeticWindow = sheet("calculator");
    EntrySheets().showWCFinput = sheet("cf");
    SideWindows().showPicture = [&](std::shared_ptr<const Fraction>, HandOff) { opened.push_back("picture"); };
    SideWindows().showDivision = [&](const std::string&, const std::string&, HandOff) { opened.push_back("division"); };
    w().setMemoryGauge(gauge);
    const std::string title = w().Title();
    const std::vector<std::pair<std::string, std::function<void()>>> buttons = {
        {"a/b", [&] { w().PushButton1().Push(); }},        {"decimal", [&] { w().PushButton2().Push(); }},
        {"calculator", [&] { w().PushButton3().Push(); }}, {"cf", [&] { w().PushButton4().Push(); }},
        {"picture", [&] { w().PushButton5().Push(); }},    {"division", [&] { w().BBLongDivision().Push(); }},
    };
    for (const auto& [name, push] : buttons) {
        messages.Clear();
        push();
        ASSERT_EQ(messages.Count(), 1u) << name;
        EXPECT_EQ(messages.Messages()[0].message, "Not enough memory to open this window.") << name;
        EXPECT_EQ(w().Title(), title) << name;
    }
    EXPECT_TRUE(opened.empty());

    // With room again each opens as before.
    gauge->room = true;
    messages.Clear();
    for (const auto& [name, push] : buttons) push();
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_EQ(opened, (std::vector<std::string>{"a/b", "decimal", "calculator", "cf", "picture", "division"}));
}

namespace {
// Answers as the test says, and keeps what was asked.
struct AnsweringGauge : MemoryGauge {
    bool room = true;
    std::vector<MemoryCost> asked;
    bool hasRoom(MemoryNeed, const MemoryCost& cost) override {
        asked.push_back(cost);
        return room;
    }
};
}  // namespace

TEST_F(Window1EntriesTest, WorkOnAllTheEntriesWithoutMemoryForItIsToldAndChangesNothing) {
    auto paste = [&](int from, int to) {
        std::string lines;
        for (int i = from; i <= to; ++i) lines += "1/" + std::to_string(i + 1) + "\r";
        w().importText(lines);
    };
    paste(1, 3000);
    auto gauge = std::make_shared<AnsweringGauge>();
    w().setMemoryGauge(gauge);
    fw::TextArea& output = w().EditField1();
    const size_t loaded = output.LoadedLogPieces();
    ASSERT_LT(loaded, 3000u);
    fw::Clipboard::SetText("kept");
    gauge->room = false;
    messages.Clear();
    auto told = [&](const char* what) {
        const bool once = messages.Count() == 1 && messages.Messages()[0].message == what &&
                          messages.Messages()[0].explanation ==
                              "The computer has too little memory left. To make room, quit other programs.";
        messages.Clear();
        return once;
    };

    // Copy Input, the list and a copy of the whole output each grow with
    // the entries: each asks first, and is told when there is no room.
    // Select All takes nothing: it asks for nothing and is never refused.
    auto refusedEach = [&] {
        gauge->asked.clear();
        EXPECT_TRUE(command(EditCopyInput()));
        EXPECT_TRUE(told("Not enough memory to copy the entries."));
        EXPECT_EQ(fw::Clipboard::Text(), "kept");
        w().PBchoice().Push();
        EXPECT_TRUE(told("Not enough memory to show the list of entries."));
        EXPECT_EQ(w().PBchoice().Caption(), "List");
        EXPECT_TRUE(output.Visible());
        EXPECT_FALSE(w().ListBox1().Visible());
        output.setFocus();
        QTest::keyClick(&output, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(messages.Count(), 0u);
        EXPECT_TRUE(output.WholeLogSelected());
        EXPECT_LE(output.LoadedLogPieces(), loaded + 1);
        QTest::keyClick(&output, Qt::Key_C, Qt::ControlModifier);
        EXPECT_TRUE(told("Not enough memory to copy the selected output."));
        EXPECT_EQ(fw::Clipboard::Text(), "kept");
        return gauge->asked;
    };
    const std::vector<MemoryCost> at3000 = refusedEach();
    // Each asks for room in proportion to the entries: twice the entries,
    // about twice the room.
    gauge->room = true;
    paste(3001, 6000);
    gauge->room = false;
    const std::vector<MemoryCost> at6000 = refusedEach();
    ASSERT_EQ(at3000.size(), 3u);
    ASSERT_EQ(at6000.size(), at3000.size());
    for (size_t i = 0; i < at3000.size(); ++i) {
        EXPECT_GT(at3000[i].bytes, 3000u) << i;
        EXPECT_GT(at6000[i].bytes, at3000[i].bytes * 3 / 2) << i;
        EXPECT_LT(at6000[i].bytes, at3000[i].bytes * 5 / 2) << i;
    }
    w().clearEntries();
    gauge->room = true;
    paste(1, 3000);

    // With room, each does its work.
    EXPECT_TRUE(command(EditCopyInput()));
    EXPECT_EQ(fw::Clipboard::Text().substr(0, 8), "1/2\n1/3\n");
    output.SelectAll();
    EXPECT_TRUE(output.WholeLogSelected());
    EXPECT_LE(output.LoadedLogPieces(), loaded + 1);
    EXPECT_GT(output.SelLength(), 3000 * 10);

    // Copying the whole output takes its text again: asked for, and told
    // when there is no room, by each way to copy; the clipboard keeps what
    // it held, and the whole output stays selected.
    fw::Clipboard::SetText("kept");
    const std::function<void()> copies[] = {
        [&] { QTest::keyClick(&output, Qt::Key_C, Qt::ControlModifier); },
        // (The window's own bar, so that its focused text takes the command.)
        [&] { EXPECT_TRUE(fw::Application::DoMenuCommand(*EditCopy(), &w())); },
    };
    for (const auto& copy : copies) {
        gauge->room = true;
        output.SelectAll();
        const std::string selected = output.SelText();
        gauge->room = false;
        gauge->asked.clear();
        copy();
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Messages()[0].message, "Not enough memory to copy the selected output.");
        EXPECT_EQ(messages.Messages()[0].explanation,
                  "The computer has too little memory left. To make room, quit other programs.");
        messages.Clear();
        EXPECT_EQ(fw::Clipboard::Text(), "kept");
        ASSERT_EQ(gauge->asked.size(), 1u);
        EXPECT_GT(gauge->asked[0].bytes, selected.size());
        EXPECT_GE(gauge->asked[0].largestBlock, selected.size());
        EXPECT_TRUE(output.WholeLogSelected());
        EXPECT_LE(output.LoadedLogPieces(), loaded + 1);
    }
    gauge->room = true;
    output.SelectAll();
    QTest::keyClick(&output, Qt::Key_C, Qt::ControlModifier);
    const std::string copied = fw::Clipboard::Text();
    EXPECT_EQ(copied.substr(0, 20), "1/3001 is reduced.\nD");
    std::string whole = w().outputText();
    std::replace(whole.begin(), whole.end(), '\r', '\n');
    EXPECT_EQ(copied, whole);
    showList();
    ASSERT_TRUE(w().ListBox1().Visible());
    EXPECT_EQ(w().ListBox1().ListCount(), 3000);
    EXPECT_EQ(messages.Count(), 0u);

    // In the list: a click on a heading refills it, and a dragged row stays
    // where it went when there is no room for that; Copy Input of a list to
    // be filled anew asks for both.
    w().ListBox1().MoveRow(0, 2);
    const Rows moved = rows();
    gauge->room = false;
    w().ListBox1().PressHeader(2);
    EXPECT_TRUE(told("Not enough memory to show the list of entries."));
    EXPECT_EQ(rows(), moved);
    gauge->room = true;
    w().ListBox1().PressHeader(2);
    EXPECT_EQ(rows()[0][2], "0 + 1/3001");
}

TEST_F(Window1EntriesTest, AMessageThatMemoryIsShortSaysWhatCanMakeRoomWhereItRanShort) {
    auto gauge = std::make_shared<WallGauge>();
    w().setMemoryGauge(gauge);
    EntrySheets().showFractionInputWindow = [](fw::Window&) {};
    const char* const kept = "The entries made before it are kept.";
    const char* const clear = "clear the entries (Clear Entrees)";
    const char* const quit = "quit other programs.";
    const char* const quitInGroup = "quit other programs in that group.";
    const char* const ownLimit =
        "The program has reached its address-space limit, which quitting other programs does not raise.";
    const char* const groupLimit = "The program has reached the memory limit of the group it runs in";
    const char* const alone = "which no other program shares.";
    const char* const machine = "The computer has too little memory left.";
    const char* const raise = "Nothing the program can close or clear makes room for this: the limit must be raised.";
    using Words = std::vector<const char*>;
    struct Case {
        const char* what;
        MemoryWall wall;
        bool othersInGroup, picture, division, entries;
        // What the advice for more entries (an entry, a window, a paste) and
        // for work on all of them (Copy Input) must say, and must not.
        Words more, notMore, all, notAll;
    };
    const Case cases[] = {
        {"the address space, no side window open", MemoryWall::AddressSpace, true, false, false, true,
         {ownLimit, clear}, {"close the", "quit other", raise}, {ownLimit, raise}, {"close the", clear, "quit other"}},
        {"the address space, both side windows open", MemoryWall::AddressSpace, true, true, true, true,
         {ownLimit, "To make room, close the picture and long-division windows or clear the entries (Clear Entrees)."},
         {"quit other", raise}, {ownLimit, "To make room, close the picture and long-division windows."},
         {clear, "quit other", raise}},
        // Nothing to clear, and no entries made before.
        {"the address space, no entries", MemoryWall::AddressSpace, true, false, false, false, {ownLimit, raise},
         {clear, "close the", "quit other"}, {ownLimit, raise}, {clear, "close the", "quit other"}},
        {"a group shared with other programs, the long-division window open", MemoryWall::ControlGroup, true, false,
         true, true, {groupLimit, "close the long-division window", clear, quitInGroup}, {alone, "picture", raise},
         {groupLimit, "close the long-division window", quitInGroup}, {alone, clear, raise}},
        {"a group of the program alone", MemoryWall::ControlGroup, false, false, false, true,
         {groupLimit, alone, clear}, {"quit other", raise}, {groupLimit, alone, raise},
         {clear, "quit other", "close the"}},
        {"the machine, the picture open", MemoryWall::Machine, true, true, false, true,
         {machine, "close the picture window", clear, quit}, {"long-division", raise},
         {machine, "close the picture window", quit}, {clear, raise}},
        {"the machine, no entries", MemoryWall::Machine, true, false, false, false, {machine, "To make room, quit"},
         {clear, "close the", raise}, {machine, "To make room, quit"}, {clear, "close the", raise}},
    };
    for (const Case& c : cases) {
        w().CFPICisOpen = w().LDisOpen = false;
        gauge->room = true;
        w().clearEntries();
        if (c.entries) w().importText("1/3\r2/7\r");
        gauge->room = false;
        gauge->wall = c.wall;
        gauge->others = c.othersInGroup;
        w().CFPICisOpen = c.picture;
        w().LDisOpen = c.division;
        messages.Clear();
        w().fractionInput(1, 5, false);         // more entries
        w().PushButton1().Push();               // a window
        w().importText("1/6\r1/7\r1/8\r");      // a paste, stopped at its first line
        EXPECT_TRUE(command(EditCopyInput()));  // work on all the entries, where there are any
        // With no entries Copy Input has nothing to copy, and takes no room.
        const size_t count = c.entries ? 4 : 3;
        ASSERT_EQ(messages.Count(), count) << c.what;
        const auto& told = messages.Messages();
        for (size_t i = 0; i < count; ++i) {
            const std::string& advice = told[i].explanation;
            const bool allEntries = i == 3;
            for (const char* words : allEntries ? c.all : c.more)
                EXPECT_NE(advice.find(words), std::string::npos) << c.what << ": " << advice;
            for (const char* words : allEntries ? c.notAll : c.notMore)
                EXPECT_EQ(advice.find(words), std::string::npos) << c.what << ": " << advice;
            // An entry and a paste keep the entries made before them, where there are any.
            const bool keeps = c.entries && (i == 0 || i == 2);
            EXPECT_EQ(advice.find(kept) == 0, keeps) << c.what << ": " << advice;
            if (!keeps) {
                EXPECT_EQ(advice.find(kept), std::string::npos) << c.what << ": " << advice;
            }
        }
        EXPECT_EQ(told[2].message,
                  "Not enough memory to go on: the paste stopped at line 1 of 3; no line was entered.");
        EXPECT_EQ(w().entryCount(), c.entries ? 2u : 0u) << c.what;
    }
    w().CFPICisOpen = w().LDisOpen = false;
}

// Paste Input reads the clipboard's text with its room asked for first: a
// text without room is refused with its size and the limit met, and nothing
// of it is entered; with room, a paste goes in.
TEST_F(Window1EntriesTest, PasteInputOfATextWithoutRoomForItIsRefusedWithItsSize) {
    auto gauge = std::make_shared<WallGauge>();
    w().setMemoryGauge(gauge);
    std::string text;
    while (text.size() < 400 * 1000) text += "1/7\n";
    fw::Clipboard::SetText(text);
    gauge->wall = MemoryWall::AddressSpace;
    gauge->lacking = {200 * 1000, true};
    messages.Clear();
    EXPECT_TRUE(command(EditPasteInput()));
    ASSERT_EQ(messages.Count(), 1u);
    EXPECT_EQ(messages.Messages()[0].message, "Not enough memory to paste 400 kB of text.");
    EXPECT_EQ(messages.Messages()[0].explanation,
              "The program has reached its address-space limit, which quitting other programs does not raise. "
              "Nothing the program can close or clear makes room for this: the limit must be raised.");
    EXPECT_EQ(w().entryCount(), 0u);
    gauge->room = true;
    fw::Clipboard::SetText("1/2\n2/3\n");
    messages.Clear();
    EXPECT_TRUE(command(EditPasteInput()));
    EXPECT_EQ(messages.Count(), 0u);
    EXPECT_EQ(w().inputstring, "1/2\r2/3\r");
}

// Each way of making room is named only where what it gives back covers
// what the work lacks: alone ("or"), or, where none does, all together
// ("and"); where even all of them do not, the limit must be raised.
TEST_F(Window1EntriesTest, AWayToMakeRoomIsNamedOnlyWhereItGivesBackEnough) {
    auto gauge = std::make_shared<WallGauge>();
    w().setMemoryGauge(gauge);
    EntrySheets().showFractionInputWindow = [](fw::Window&) {};
    constexpr uint64_t MB = 1000 * 1000;
    uint64_t picture = 0, division = 0;
    SideWindows().pictureHolds = [&] { return picture; };
    SideWindows().divisionHolds = [&] { return division; };
    const char* const raise = "the limit must be raised.";
    const struct Case {
        const char* what;
        MemoryWall wall;
        MemoryShortfall lacking;
        uint64_t picture, division, othersHold;
        size_t entries;
        bool window;  // asked for a window (else: work on all the entries, Copy Input)
        const char* advice;  // what follows the limit's words
    } cases[] = {
        {"windows far too small for Copy Input", MemoryWall::AddressSpace, {300 * MB, false}, 4 * MB, 4 * MB, 0, 3,
         false, raise},
        {"the picture enough alone", MemoryWall::AddressSpace, {6 * MB, false}, 8 * MB, 4 * MB, 0, 3, false,
         "To make room, close the picture window."},
        {"both windows, each enough", MemoryWall::Machine, {2 * MB, false}, 8 * MB, 4 * MB, 0, 3, false,
         "To make room, close the picture and long-division windows or quit other programs."},
        {"entries too few to clear", MemoryWall::AddressSpace, {50 * MB, false}, 0, 0, 0, 2000, true, raise},
        {"entries enough to clear", MemoryWall::AddressSpace, {1 * MB, false}, 0, 0, 0, 2000, true,
         "To make room, clear the entries (Clear Entrees)."},
        {"the entries' heap, mapped, no room for a block", MemoryWall::AddressSpace, {1 * MB, true}, 0, 0, 0, 2000,
         true, raise},
        {"only all together", MemoryWall::AddressSpace, {10 * MB, false}, 8 * MB, 0, 0, 3000, true,
         "To make room, close the picture window and clear the entries (Clear Entrees)."},
        {"others in the group hold little", MemoryWall::ControlGroup, {100 * MB, false}, 0, 0, 2 * MB, 3, false,
         raise},
        {"others in the group hold enough", MemoryWall::ControlGroup, {100 * MB, false}, 0, 0, 500 * MB, 3, false,
         "To make room, quit other programs in that group."},
    };
    for (const Case& c : cases) {
        gauge->room = true;
        w().clearEntries();
        std::string lines;
        for (size_t i = 0; i < c.entries; ++i) lines += "1/" + std::to_string(i + 2) + "\r";
        w().importText(lines);
        gauge->room = false;
        gauge->wall = c.wall;
        gauge->lacking = c.lacking;
        gauge->othersHold = c.othersHold;
        picture = c.picture;
        division = c.division;
        w().CFPICisOpen = c.picture > 0;
        w().LDisOpen = c.division > 0;
        messages.Clear();
        if (c.window)
            w().PushButton1().Push();
        else
            EXPECT_TRUE(command(EditCopyInput()));
        ASSERT_EQ(messages.Count(), 1u) << c.what;
        const std::string& advice = messages.Messages()[0].explanation;
        EXPECT_TRUE(advice.size() >= std::string(c.advice).size() &&
                    advice.compare(advice.size() - std::string(c.advice).size(), std::string::npos, c.advice) == 0)
            << c.what << ": " << advice;
    }
    w().CFPICisOpen = w().LDisOpen = false;
}

// A copy of a side window's picture looks for its room first; refused, it
// says so, and advises closing only the side windows it is not made from.
TEST_F(Window1EntriesTest, ACopyOfAPictureWithoutRoomIsRefusedAndItsWindowIsNotAdvisedClosed) {
    auto gauge = std::make_shared<WallGauge>();
    w().setMemoryGauge(gauge);
    gauge->room = true;
    w().importText("1/3\r");
    w().CFPICisOpen = w().LDisOpen = true;
    messages.Clear();
    EXPECT_TRUE(w().roomToCopyPicture(100 << 20, Window1State::PictureSource::PictureWindow));
    EXPECT_EQ(messages.Count(), 0u);
    gauge->room = false;
    const struct {
        Window1State::PictureSource from;
        const char* advised;
        const char* notAdvised;
    } cases[] = {
        {Window1State::PictureSource::PictureWindow, "close the long-division window", "picture"},
        {Window1State::PictureSource::DivisionWindow, "close the picture window", "long-division"},
        {Window1State::PictureSource::OtherWindow, "close the picture and long-division windows", "kept"},
    };
    for (const auto& c : cases) {
        messages.Clear();
        EXPECT_FALSE(w().roomToCopyPicture(100 << 20, c.from));
        ASSERT_EQ(messages.Count(), 1u);
        EXPECT_EQ(messages.Messages()[0].message, "Not enough memory to copy the picture.");
        const std::string& advice = messages.Messages()[0].explanation;
        EXPECT_NE(advice.find(c.advised), std::string::npos) << advice;
        EXPECT_NE(advice.find("clear the entries"), std::string::npos) << advice;
        EXPECT_EQ(advice.find(c.notAdvised), std::string::npos) << advice;
    }
    w().CFPICisOpen = w().LDisOpen = false;
}

TEST_F(Window1EntriesTest, TheViewNotShownGivesBackWhatItHolds) {
    std::string lines;
    for (int i = 1; i <= 3000; ++i) lines += "1/" + std::to_string(i + 1) + "\r";
    w().importText(lines);
    fw::TextArea& output = w().EditField1();
    fw::ListBox& list = w().ListBox1();
    // Read somewhere in the middle.
    output.ShownScrollBar()->setValue(output.ShownScrollBar()->maximum() / 2);
    const int place = output.ShownScrollBar()->value();
    const std::string reading = output.cursorForPosition(QPoint(4, 4)).block().text().toStdString();
    ASSERT_GT(output.LoadedLogPieces(), 0u);

    showList();
    EXPECT_EQ(list.ListCount(), 3000);
    EXPECT_EQ(output.LoadedLogPieces(), 0u);
    EXPECT_EQ(output.document()->characterCount(), 1);

    // Back in the text, the list's rows are gone, and the output shows the
    // place it was read at.
    w().PBchoice().Push();
    ASSERT_TRUE(output.Visible());
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_GT(output.LoadedLogPieces(), 0u);
    EXPECT_EQ(output.ShownScrollBar()->value(), place);
    EXPECT_EQ(output.cursorForPosition(QPoint(4, 4)).block().text().toStdString(), reading);

    // An entry made meanwhile in the list view is in both views after.
    showList();
    w().fractionInput(1, 7, false);
    EXPECT_EQ(list.ListCount(), 3001);
    w().PBchoice().Push();
    EXPECT_EQ(output.Text(), w().outputText());
    command(EditCopyInput());
    const std::string copied = fw::Clipboard::Text();
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), 3001);
    showList();
    EXPECT_EQ(list.ListCount(), 3001);
}
