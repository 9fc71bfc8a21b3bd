#include "Menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

#include "Dispatch.h"
#include "Keys.h"
#include "QtText.h"

namespace fw {

namespace {
MenuCommandSink& CommandSink() {
    static MenuCommandSink sink;
    return sink;
}
MenuShowSink& ShowSink() {
    static MenuShowSink sink;
    return sink;
}
}  // namespace

void SetMenuCommandSink(MenuCommandSink sink) { CommandSink() = std::move(sink); }
void SetMenuShowSink(MenuShowSink sink) { ShowSink() = std::move(sink); }

namespace {
const char* const kItemProperty = "fwMenuItem";

MenuItem* ItemOf(const QAction* action) {
    return action ? static_cast<MenuItem*>(action->property(kItemProperty).value<void*>()) : nullptr;
}
}  // namespace

// The actions are shared by every window's bar, so a command is taken from
// the bar it was chosen in (which names its window), not from the action.
MenuItem::MenuItem() : action_(new QAction(nullptr)) {
    action_->setProperty(kItemProperty, QVariant::fromValue(static_cast<void*>(this)));
}

MenuItem::MenuItem(const std::string& text) : MenuItem() { SetText(text); }

MenuItem::~MenuItem() {
    children_.clear();
    delete action_;
    delete menu_;
}

void MenuItem::SetName(const std::string& name) {
    name_ = name;
    Changed();
}

void MenuItem::SetIndex(int32_t i) {
    index_ = i;
    Changed();
}

void MenuItem::Changed() {
    MenuItem* root = this;
    while (root->parent_) root = root->parent_;
    ++root->changes_;
}

void MenuItem::SetText(const std::string& text) {
    text_ = text;
    UpdateCaption();
}

void MenuItem::SetKeyboardShortcut(const std::string& shortcut) {
    shortcut_ = shortcut;
    combination_ = ParseShortcut(shortcut);
    UpdateCaption();
}

void MenuItem::UpdateCaption() {
    action_->setSeparator(IsSeparator());
    // A separator is only a line: the toolkit would show its caption as a
    // section title beside it.
    QString caption = IsSeparator() ? QString() : detail::Q(text_);
    if (menu_) menu_->setTitle(caption);
    if (combination_ && parent_ && parent_->parent_) caption += QChar('\t') + detail::Q(ShortcutDisplayText(*combination_));
    action_->setText(caption);
}

void MenuItem::SetChecked(bool b) {
    checked_ = b;
    // Checkable only while checked: the toolkit draws an empty box beside an
    // unchecked checkable item, so an item once checked would look unlike
    // those never checked.
    action_->setCheckable(b);
    action_->setChecked(b);
}

void MenuItem::SetEnabled(bool b) {
    enabled_ = b;
    action_->setEnabled(b);
}

void MenuItem::EnsureSubmenu() {
    if (menu_) return;
    menu_ = new QMenu();
    menu_->setTitle(detail::Q(text_));
    QObject::connect(menu_, &QMenu::aboutToShow, [this] {
        DispatchVoid([this] {
            const MenuItem* root = this;
            while (root->parent_) root = root->parent_;
            const auto* bar = dynamic_cast<const MenuBar*>(root);
            if (ShowSink()) ShowSink()(bar ? bar->OpeningBar() : nullptr);
        });
    });
    action_->setMenu(menu_);
}

MenuItem* MenuItem::Append(std::unique_ptr<MenuItem> item) { return Insert(children_.size(), std::move(item)); }

MenuItem* MenuItem::Insert(size_t pos, std::unique_ptr<MenuItem> item) {
    if (!item) return nullptr;
    pos = std::min(pos, children_.size());
    MenuItem* raw = item.get();
    raw->parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(item));
    if (!parent_) raw->EnsureSubmenu();  // the bar's children are menus
    raw->UpdateCaption();
    InsertAction(pos, *raw);
    Changed();
    return raw;
}

void MenuItem::InsertAction(size_t pos, MenuItem& child) {
    QAction* before = pos + 1 < children_.size() ? children_[pos + 1]->action_ : nullptr;
    if (!parent_) {
        for (auto& bar : bars_) {
            if (bar) bar->insertAction(before, child.action_);
        }
        return;
    }
    EnsureSubmenu();
    menu_->insertAction(before, child.action_);
}

MenuItem* MenuItem::Child(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

void MenuItem::ForEach(const std::function<void(MenuItem&)>& f) {
    f(*this);
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEach(f);
}

// ---- bar --------------------------------------------------------------------

MenuBar::MenuBar() = default;
MenuBar::~MenuBar() = default;

MenuItem* MenuBar::Lookup(std::string_view name) const {
    MenuItem* found = nullptr;
    const_cast<MenuBar*>(this)->ForEach([&](MenuItem& m) {
        if (!found && &m != this && m.Name() == name) found = &m;
    });
    return found;
}

MenuItem* MenuBar::Lookup(std::string_view name, int32_t index) const {
    MenuItem* found = nullptr;
    const_cast<MenuBar*>(this)->ForEach([&](MenuItem& m) {
        if (!found && &m != this && m.Name() == name && m.Index() == index) found = &m;
    });
    return found;
}

MenuItem* MenuBar::InstallClone(std::unique_ptr<MenuItem> item) {
    if (!item) return nullptr;
    const std::string name = item->Name();
    MenuItem* last = nullptr;
    if (auto end = arrayEnds_.find(name); end != arrayEnds_.end() && end->second.changes == changes_) {
        last = end->second.last;
    } else {
        ForEach([&](MenuItem& m) {
            if (&m != this && m.Name() == name && (!last || m.Index() >= last->Index())) last = &m;
        });
    }
    if (!last || !last->Parent()) return nullptr;
    MenuItem* parent = last->Parent();
    size_t pos = 0;
    for (size_t i = parent->Count(); i-- > 0;) {
        if (parent->Item(i) == last) {
            pos = i + 1;
            break;
        }
    }
    item->SetIndex(last->Index() + 1);
    MenuItem* added = parent->Insert(pos, std::move(item));
    // Its index is above every other member's, so it ends the array until
    // something else changes.
    arrayEnds_[name] = {added, changes_};
    return added;
}

MenuItem* MenuBar::FindByShortcut(QKeyCombination combination) const {
    MenuItem* found = nullptr;
    const_cast<MenuBar*>(this)->ForEach([&](MenuItem& m) {
        if (!found && &m != this && m.Shortcut() && *m.Shortcut() == combination && !m.HasChildren() &&
            !m.IsSeparator())
            found = &m;
    });
    return found;
}

void MenuBar::AttachTo(QMenuBar* bar) {
    if (!bar) return;
    bars_.emplace_back(bar);
    for (const auto& c : children_) bar->addAction(c->action_);
    // The bar hears of every item chosen in the menus it opened, submenus included.
    QObject::connect(bar, &QMenuBar::triggered, bar, [bar](QAction* action) {
        DispatchVoid([&] {
            MenuItem* item = ItemOf(action);
            if (item && CommandSink()) CommandSink()(*item, bar);
        });
    });
}

QMenuBar* MenuBar::OpeningBar() const {
    // A bar highlights the menu it opens before the menu shows, and lets go
    // of the highlight when the menu closes or the pointer leaves it.
    for (const auto& bar : bars_) {
        if (!bar || !bar->isVisible()) continue;
        const QAction* active = bar->activeAction();
        if (active && active->menu()) return bar.data();
    }
    return nullptr;
}

}  // namespace fw
