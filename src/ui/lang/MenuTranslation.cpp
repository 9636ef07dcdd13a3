/*
 * Maps menu items to language-table messages and rewrites their texts in place. A pop-up item is
 * found by comparing its current text with the English texts in kPopups. A command item is found
 * by the id that SetCommandId stores as a dynamic property on the action. Prompts and tool tips
 * come from the command's own message, split at its first line feed.
 */
#include "ui/lang/MenuTranslation.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>
#include <array>
#include <string>

#include "lang/LangText.h"

namespace pelion::ui {
namespace {

constexpr const char* kCommandIdProperty = "pelionCommandId";
// Menu texts are kept to what one menu item can hold.
constexpr qsizetype kMaxMenuTextChars = 1023;

// One pop-up: the English text it is built with and the message that replaces it.
struct Popup {
    const char16_t* text;
    uint32_t id;
};

constexpr std::array<Popup, 9> kPopups{{
    {u"&File", kPopupFile},
    {u"COM &Port", kPopupComPort},
    {u"&Clone", kPopupClone},
    {u"Firm&ware", kPopupFirmware},
    {u"&View", kPopupView},
    {u"&Help", kPopupHelp},
    {u"&ID List", kPopupIdList},
    {u"&Read Only", kPopupReadOnly},
    {u"&Edit", kPopupEdit},
}};

QString LangQString(uint32_t id) {
    // The table text is cut to at most 1023 characters.
    return QString::fromStdU16String(GetLangText(id)).left(kMaxMenuTextChars);
}

void TranslateItems(const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        if (QMenu* sub = action->menu()) {
            // Sub-menus are translated depth first, so the whole tree under a menu bar is covered
            // by one call.
            TranslateMenu(sub);
            // A pop-up is recognised only while its text equals the English built text. Once
            // translated to a different text, a later call leaves it as it is.
            if (const uint32_t popup = PopupMessageId(action->text())) {
                action->setText(LangQString(popup));
            }
            continue;
        }
        const uint32_t id = CommandId(action);
        // Id 0 marks items without a command. A command without a menu message keeps its built
        // text. Command 300, for example, reads message 100300.
        if (id != 0 && HasLangText(id + kMenuTextOffset)) {
            action->setText(LangQString(id + kMenuTextOffset));
        }
    }
}

}  // namespace

uint32_t PopupMessageId(const QString& text) {
    for (const Popup& popup : kPopups) {
        if (text == QString::fromUtf16(popup.text)) return popup.id;
    }
    return 0;
}

QString PopupText(uint32_t popupId) {
    for (const Popup& popup : kPopups) {
        if (popup.id == popupId) return QString::fromUtf16(popup.text);
    }
    return {};
}

uint32_t CommandId(const QAction* action) {
    const QVariant id = action->property(kCommandIdProperty);
    // An action never given an id has no such property and yields 0.
    return id.isValid() ? id.toUInt() : 0;
}

void SetCommandId(QAction* action, uint32_t id) {
    action->setProperty(kCommandIdProperty, id);
}

bool HasLangText(uint32_t id) {
    // The table answers "ID_<id>" exactly when it has no entry.
    return GetLangText(id) != u"ID_" + std::u16string(QString::number(id).toStdU16String());
}

void TranslateMenu(QMenu* menu) {
    if (menu) TranslateItems(menu->actions());
}

void TranslateMenu(QMenuBar* menuBar) {
    if (menuBar) TranslateItems(menuBar->actions());
}

QString CommandPrompt(uint32_t id) {
    const QString text = QString::fromStdU16String(GetLangText(id));
    const qsizetype lineFeed = text.indexOf(u'\n');
    // "Open\nOpen a file" gives the prompt "Open", and CommandToolTip gives "Open a file". Text
    // without a line feed is returned whole by both.
    return lineFeed < 0 ? text : text.left(lineFeed);
}

QString CommandToolTip(uint32_t id) {
    const QString text = QString::fromStdU16String(GetLangText(id));
    const qsizetype lineFeed = text.indexOf(u'\n');
    return lineFeed < 0 ? text : text.mid(lineFeed + 1);
}

void ApplyCommandTexts(QAction* action) {
    const uint32_t id = CommandId(action);
    // Actions without a command id keep whatever tips they already have.
    if (id == 0) return;
    action->setStatusTip(CommandPrompt(id));
    action->setToolTip(CommandToolTip(id));
}

}  // namespace pelion::ui
