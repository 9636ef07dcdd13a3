/*
 * Shows help pages in a text browser. Pages with a qthelp URL come from the help engine, an empty
 * URL shows a blank page, and a missing qthelp HTML page shows a translated "page cannot be found"
 * message. ShowHelpPage starts every navigation, and loadResource then answers each resource the
 * document asks for. A context menu opens only when the click falls inside a text selection.
 */
#include "ui/help/CHelpView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>

#include "lang/LangText.h"
#include "ui/help/HelpEngine.h"

namespace pelion::ui {
namespace {

constexpr char16_t kBlankPage[] = u"about:blank";
// "The help page %s cannot be found."
constexpr uint32_t kMsgHelpPageMissing = 2017;

}  // namespace

CHelpView::CHelpView(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("helpView"));
    setOpenLinks(true);
    setOpenExternalLinks(false);
    // Opens on the blank page, which loadResource answers with an empty document.
    ShowHelpPage({});
}

void CHelpView::ShowHelpPage(const QString& url) {
    const QUrl target(url.isEmpty() ? QString::fromUtf16(kBlankPage) : url);
    // Setting the same source again would not fetch the page again, so reload is called to force a
    // new loadResource call.
    if (target == source()) {
        reload();
        return;
    }
    setSource(target, QTextDocument::HtmlResource);
}

QVariant CHelpView::loadResource(int type, const QUrl& name) {
    if (name.toString() == QString::fromUtf16(kBlankPage)) {
        return QStringLiteral("<html><body></body></html>");
    }
    if (name.scheme() == u"qthelp") {
        // With no engine the data stays empty, so the request takes the same path as a missing
        // page.
        const QByteArray data = engine_ ? engine_->FileData(name) : QByteArray();
        // Style sheets are taken as text only.
        if (!data.isEmpty() && type == QTextDocument::StyleSheetResource) {
            return QString::fromUtf8(data);
        }
        if (!data.isEmpty()) return data;
        // Missing images and other non-HTML resources stay empty; only pages get the message.
        if (type != QTextDocument::HtmlResource) return {};
        const QString text = QString::fromStdU16String(
            FormatLangText(kMsgHelpPageMissing, name.toString().toStdU16String()));
        // The URL is escaped so that characters in it cannot form markup.
        return QStringLiteral("<html><body><p>%1</p></body></html>").arg(text.toHtmlEscaped());
    }
    return QTextBrowser::loadResource(type, name);
}

void CHelpView::contextMenuEvent(QContextMenuEvent* event) {
    const QTextCursor selection = textCursor();
    const int at = cursorForPosition(event->pos()).position();
    // A right-click with no selection, or outside it, is consumed and no menu is shown.
    if (!selection.hasSelection() || at < selection.selectionStart() ||
        at > selection.selectionEnd()) {
        event->accept();
        return;
    }
    const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    menu->exec(event->globalPos());
}

}  // namespace pelion::ui
