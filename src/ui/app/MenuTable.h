#pragma once

#include <QKeyCombination>
#include <cstdint>
#include <map>
#include <optional>
#include <span>

#include "ui/app/CommandIcons.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

// The main window's menu bar and toolbar as data: every pop-up, command and separator in display
// order, with the command's shortcut, icon and check mark. The language table translates the
// texts once the menus are built.
namespace pelion::ui {

struct MenuRow {
    enum class Kind : uint8_t {
        Popup,    // a pop-up; `id` is its message (kPopupFile, ...)
        Command,  // a command item; `id` is the command id
        Separator,
        RecentFiles,  // the recent file items, kRecentFile1 onwards
    };

    Kind kind = Kind::Command;
    // 0 for the pop-ups of the menu bar; a row goes into the nearest earlier pop-up one level up.
    int depth = 0;
    uint32_t id = 0;
    const char16_t* text = u"";  // a command's English text, before translation
    QKeyCombination shortcut{};  // Qt::Key_unknown: none
    std::optional<CommandIcon> icon{};
    bool checkable = false;
    // False: the command exists, with its texts, but its menu does not offer it.
    bool inMenu = true;

    constexpr MenuRow Shortcut(QKeyCombination keys) const {
        MenuRow r = *this;
        r.shortcut = keys;
        return r;
    }
    constexpr MenuRow Icon(CommandIcon pixmap) const {
        MenuRow r = *this;
        r.icon = pixmap;
        return r;
    }
    constexpr MenuRow Checkable() const {
        MenuRow r = *this;
        r.checkable = true;
        return r;
    }
    constexpr MenuRow NotInMenu() const {
        MenuRow r = *this;
        r.inMenu = false;
        return r;
    }
};

std::span<const MenuRow> MenuRows();

// The toolbar's commands from left to right; kToolBarSeparator stands for a separator.
inline constexpr uint32_t kToolBarSeparator = 0;
std::span<const uint32_t> ToolBarCommands();

struct MenuBarParts {
    std::map<uint32_t, QAction*> commands;  // every command, by command id
    std::map<uint32_t, QMenu*> popups;      // every pop-up, by its message
};

// Fills `bar` from MenuRows(), translated from the language table, and gives every command its
// prompt and tool tip. The actions belong to `bar`; triggering them is left to the caller.
MenuBarParts BuildMenuBar(QMenuBar& bar);
// Fills `bar` with the ToolBarCommands() actions of `commands`.
void BuildToolBar(QToolBar& bar, const std::map<uint32_t, QAction*>& commands);

}  // namespace pelion::ui
