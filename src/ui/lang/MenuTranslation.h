#pragma once

#include <QString>
#include <cstdint>

class QAction;
class QMenu;
class QMenuBar;

// Menus, status-bar prompts and tool tips taken from the language table. A command's menu
// item reads message (command id + 100000); its prompt and tool tip are message (command id),
// "prompt\ntool tip", where a text without a line feed serves as both.
namespace pelion::ui {

inline constexpr uint32_t kMenuTextOffset = 100000;

// Pop-up menus are recognised by their English text as built; each has a message of its own.
inline constexpr uint32_t kPopupFile = 100000;
inline constexpr uint32_t kPopupComPort = 100001;
inline constexpr uint32_t kPopupClone = 100002;
inline constexpr uint32_t kPopupFirmware = 100003;
inline constexpr uint32_t kPopupView = 100004;
inline constexpr uint32_t kPopupHelp = 100005;
inline constexpr uint32_t kPopupIdList = 100006;
inline constexpr uint32_t kPopupReadOnly = 100008;
inline constexpr uint32_t kPopupEdit = 100009;

// The message of a pop-up menu built with `text` ("&File" → 100000), or 0 for any other text.
uint32_t PopupMessageId(const QString& text);
// The English text a pop-up menu is built with, for its message (100000 → "&File"); empty for
// any other id.
QString PopupText(uint32_t popupId);

// The command id an action stands for; 0 for separators, pop-ups and plain actions.
uint32_t CommandId(const QAction* action);
void SetCommandId(QAction* action, uint32_t id);

// True when the language table has a text for `id` (also an empty one).
bool HasLangText(uint32_t id);

// Translates the items of `menu` and of all its sub-menus in place: a sub-menu first, then its
// own item by the pop-up table (a known pop-up always takes its message, even a missing one);
// a command item takes message (id + 100000) only when the table has one.
void TranslateMenu(QMenu* menu);
void TranslateMenu(QMenuBar* menuBar);

// The status-bar prompt of a command: its message up to the first line feed.
QString CommandPrompt(uint32_t id);
// The tool tip of a command: its message after the first line feed, or all of it.
QString CommandToolTip(uint32_t id);
// Sets the status tip and tool tip of a command action from the table.
void ApplyCommandTexts(QAction* action);

}  // namespace pelion::ui
