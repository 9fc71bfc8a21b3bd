// Menu items by name. A menu bar is the root item; its children are the
// menus, their children the items and submenus. The same bar shows on every
// top-level window of the program; commands are routed by the item's Name
// (see Application). A command chosen in a window's bar, and the bringing up
// to date of a menu opened from it, are told which window's bar it was.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QKeyCombination>
#include <QPointer>

class QAction;
class QMenu;
class QMenuBar;

namespace fw {

class MenuItem {
public:
    enum class Kind { Normal, About, Quit };

    MenuItem();
    explicit MenuItem(const std::string& text);
    virtual ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(const std::string& name);
    // The caption; "&" marks the access letter, "-" makes a separator line.
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);
    // "Cmd+Q", "Cmd+Option+c", or a key alone for the command key with it.
    const std::string& KeyboardShortcut() const { return shortcut_; }
    void SetKeyboardShortcut(const std::string& shortcut);
    std::optional<QKeyCombination> Shortcut() const { return combination_; }
    bool AutoEnable() const { return autoEnable_; }
    void SetAutoEnable(bool b) { autoEnable_ = b; }
    // Position within an item array (members share one Name).
    int32_t Index() const { return index_; }
    void SetIndex(int32_t i);
    bool Checked() const { return checked_; }
    void SetChecked(bool b);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool b);
    void Enable() { SetEnabled(true); }
    Kind GetKind() const { return kind_; }
    void SetKind(Kind k) { kind_ = k; }
    bool IsSeparator() const { return text_ == "-"; }

    // Adds a child at the end (the item becomes a submenu) and returns it.
    MenuItem* Append(std::unique_ptr<MenuItem> item);
    // Inserts a child at position pos (0 = first).
    MenuItem* Insert(size_t pos, std::unique_ptr<MenuItem> item);
    // The direct child of that name, or null.
    MenuItem* Child(std::string_view name) const;
    size_t Count() const { return children_.size(); }
    MenuItem* Item(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    MenuItem* Parent() const { return parent_; }
    bool HasChildren() const { return !children_.empty(); }

    // Calls f for this item and every item below it, depth first in order.
    void ForEach(const std::function<void(MenuItem&)>& f);

    // The toolkit's action for the item (shared by every window's bar).
    QAction* Action() const { return action_; }
    QMenu* Submenu() const { return menu_; }

private:
    friend class MenuBar;
    void UpdateCaption();
    void EnsureSubmenu();
    void InsertAction(size_t pos, MenuItem& child);
    // Counts, on the topmost item, every change that can move where an item
    // array ends (an item added, renamed or renumbered anywhere below it).
    void Changed();

    std::string name_;
    std::string text_;
    std::string shortcut_;
    std::optional<QKeyCombination> combination_;
    bool autoEnable_ = true;
    int32_t index_ = -1;
    bool checked_ = false;
    bool enabled_ = true;
    Kind kind_ = Kind::Normal;
    MenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> children_;
    QAction* action_ = nullptr;
    QMenu* menu_ = nullptr;
    std::vector<QPointer<QMenuBar>> bars_;  // only for the root
    uint64_t changes_ = 0;                  // only for the root
};

class MenuBar : public MenuItem {
public:
    MenuBar();
    ~MenuBar() override;

    // The item of that name anywhere in the bar (exact name), or null.
    MenuItem* Lookup(std::string_view name) const;
    // The member of the item array of that name whose Index is index, or null.
    MenuItem* Lookup(std::string_view name, int32_t index) const;
    // Adds item to the array of items sharing its name: directly after the
    // array's last member, with the next index. Returns it, or null (and
    // drops the item) when no array of that name exists.
    MenuItem* InstallClone(std::unique_ptr<MenuItem> item);
    // The item whose shortcut is that combination, or null.
    MenuItem* FindByShortcut(QKeyCombination combination) const;

    // Shows the bar's menus in a window's menu bar; what is chosen there
    // goes to the command sink with that bar.
    void AttachTo(QMenuBar* bar);
    // The attached bar that has a menu open or opening (its highlighted
    // menu), or null.
    QMenuBar* OpeningBar() const;

private:
    friend class MenuItem;
    void MenuAppended(MenuItem& menu);

    // The member each array grew by last, while nothing else changed since:
    // filling a long array (the installed fonts) then needs no walk of the
    // whole bar per member.
    struct ArrayEnd {
        MenuItem* last;
        uint64_t changes;
    };
    std::unordered_map<std::string, ArrayEnd> arrayEnds_;
};

// Called when the user chooses an item in the bar `from` (set by the
// application).
using MenuCommandSink = std::function<void(MenuItem&, QMenuBar* from)>;
void SetMenuCommandSink(MenuCommandSink sink);
// Called just before a menu opens, so its items can be brought up to date;
// `from` is the bar it is opened from (null when none can be told).
using MenuShowSink = std::function<void(QMenuBar* from)>;
void SetMenuShowSink(MenuShowSink sink);

}  // namespace fw
