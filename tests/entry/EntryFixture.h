// The program started as at launch with the entry sheets registered; each
// sheet is opened the way the user opens it, through the main window's
// command, and what the main window received is read from its state.
#pragma once

#include <string>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

#include "../app/ShellFixture.h"
#include "ArithmeticWindow.h"
#include "EntrySheets.h"
#include "EntrySheetsRegistration.h"
#include "FractionInputWindow.h"
#include "WCFinput.h"
#include "decimalInputWindow.h"

class EntryTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterEntrySheets();
        fw::test::Settle();
    }
    void TearDown() override {
        ShellTest::TearDown();
        EntrySheets() = EntrySheetHooks{};
    }

    class Window1& main() { return Window1(); }

    // The sheets, opened by the main window's buttons.
    class FractionInputWindow& openFraction() {
        main().PushButton1().Push();
        return shown<class FractionInputWindow>();
    }
    class decimalInputWindow& openDecimal() {
        main().PushButton2().Push();
        return shown<class decimalInputWindow>();
    }
    class ArithmeticWindow& openCalculator() {
        main().PushButton3().Push();
        return shown<class ArithmeticWindow>();
    }
    class WCFinput& openContinuedFraction() {
        main().PushButton4().Push();
        return shown<class WCFinput>();
    }

    template <class Sheet>
    Sheet& shown() {
        Sheet* sheet = fw::Window::Find<Sheet>();
        if (!sheet) throw std::logic_error("the sheet did not open");
        fw::test::Settle();  // it becomes the active window
        return *sheet;
    }
    template <class Sheet>
    bool isOpen() {
        return fw::Window::Find<Sheet>() != nullptr;
    }

    // The entry text of the value the main window showed last ("" before any).
    std::string lastEntry() { return main().f ? main().f->original : std::string(); }

    // Puts text into a field the way a paste does (no key goes with it).
    static void paste(fw::TextField& field, const std::string& text) {
        QApplication::clipboard()->setText(QString::fromStdString(text));
        field.SetFocus();
        fw::test::PressKey(field, Qt::Key_V, Qt::ControlModifier);
    }
    // The same by the Paste of the field's context menu, the selection kept.
    static void pasteFromContextMenu(fw::TextField& field, const std::string& text) {
        fw::Clipboard::SetText(text);
        field.SetFocus();
        QWidget* widget = field.Widget();
        const QPoint at = widget->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &request);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no context menu";
        QAction* paste = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().section(QLatin1Char('\t'), 0, 0) == QLatin1String("&Paste")) paste = action;
        ASSERT_NE(paste, nullptr) << "no Paste in the context menu";
        ASSERT_TRUE(paste->isEnabled());
        paste->trigger();
        menu->close();
        fw::test::Settle();
    }
};
