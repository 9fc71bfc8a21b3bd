// The main window with its entries, the side windows and sheets not opened
// but recorded: shared by the tests of the entries and those that make
// allocations fail, which run in a program of their own.
#pragma once

#include <string>
#include <vector>

#include "../app/ShellFixture.h"
#include "EntrySheets.h"
#include "MemoryRoom.h"
#include "SideWindows.h"

class Window1EntriesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        EntrySheets() = EntrySheetHooks{};
        SideWindows() = SideWindowHooks{};
    }
    void TearDown() override {
        SideWindows() = SideWindowHooks{};
        ShellTest::TearDown();
    }
    class Window1& w() { return Window1(); }
    std::vector<std::vector<std::string>> rows() {
        std::vector<std::vector<std::string>> out;
        fw::ListBox& list = w().ListBox1();
        for (int r = 0; r < list.ListCount(); ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < 5; ++c) row.push_back(list.Cell(r, c));
            out.push_back(row);
        }
        return out;
    }
    void showList() {
        if (w().PBchoice().Caption() == "List") w().PBchoice().Push();
    }
    bool command(fw::MenuItem* item) { return item && fw::Application::DoMenuCommand(*item); }
};

using Rows = std::vector<std::vector<std::string>>;

// Refuses everything at the wall the test names (or, with room, lets
// everything through); an allocation that fails met that wall too.
struct WallGauge : MemoryGauge {
    MemoryWall wall = MemoryWall::Machine;
    bool room = false;
    bool others = true;  // other programs in the group
    MemoryShortfall lacking;  // what a refused piece of work lacks (nothing: anything helps)
    uint64_t othersHold = 0;  // what the other programs in the group hold
    bool hasRoom(MemoryNeed, const MemoryCost&) override {
        refusedBy_ = room ? MemoryWall::None : wall;
        shortBy_ = room ? MemoryShortfall{} : lacking;
        othersInGroupHold_ = othersHold;
        return room;
    }
    MemoryWall wallHit() override { return wall; }
    bool othersShareTheGroup() override { return others; }
};
