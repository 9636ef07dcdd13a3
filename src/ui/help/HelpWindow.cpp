/*
 * Builds the help window: a splitter holding the engine's table of contents beside a CHelpView,
 * both reading through the shared HelpEngine, whose first Engine() call here opens it. Activating
 * a contents entry shows its page in the view. ShowPage, and the contents finishing loading,
 * select the entry of the page being shown.
 */
#include "ui/help/HelpWindow.h"

#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QSplitter>
#include <QVBoxLayout>

#include "lang/LangText.h"
#include "ui/help/CHelpView.h"
#include "ui/help/HelpEngine.h"
#include "ui/help/HelpFile.h"

namespace pelion::ui {
namespace {

constexpr uint32_t kMsgHelpWindowCaption = 2018;
constexpr int kContentsWidth = 240;
constexpr int kPageWidth = 640;
constexpr int kWindowHeight = 560;

}  // namespace

HelpWindow::HelpWindow(HelpEngine& engine, QWidget* parent)
    : QWidget(parent, Qt::Window), engine_(engine) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QString::fromStdU16String(GetLangText(kMsgHelpWindowCaption)));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    // The engine supplies its own contents tree; reparenting it into the splitter places it inside
    // this window.
    contents_ = engine_.Engine()->contentWidget();
    contents_->setParent(splitter);
    contents_->setHeaderHidden(true);
    browser_ = new CHelpView(splitter);
    browser_->SetHelpEngine(&engine_);
    splitter->addWidget(contents_);
    splitter->addWidget(browser_);
    splitter->setSizes({kContentsWidth, kPageWidth});
    // Only the page pane (index 1) takes extra width when the window is resized; the contents keep
    // their size.
    splitter->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    // 240 + 640 = 880 px wide, matching the splitter sizes set above.
    resize(kContentsWidth + kPageWidth, kWindowHeight);

    connect(contents_, &QHelpContentWidget::linkActivated, browser_,
            [this](const QUrl& link) { browser_->ShowHelpPage(link.toString()); });
    // The contents are read in the background; the page shown meanwhile is marked once they
    // are there.
    connect(engine_.Engine()->contentModel(), &QHelpContentModel::contentsCreated, contents_,
            [this] {
                // Opens the top level of the contents once they exist.
                contents_->expandToDepth(0);
                MarkPageInContents();
            });
    // Starts reading the contents with no custom filter name; contentsCreated then fires the
    // handler above.
    engine_.Engine()->contentModel()->createContents(QString());
    // A missing help file shows the "cannot be found" page.
    browser_->ShowHelpPage(HelpTopicUrl(QString::fromUtf16(kHelpIndexPage)).toString());
}

void HelpWindow::ShowPage(const QString& url) {
    browser_->ShowHelpPage(url);
    MarkPageInContents();
}

void HelpWindow::MarkPageInContents() {
    // An empty result (blank page, unlisted page, contents not yet read) leaves the current
    // selection unchanged.
    const QModelIndex entry = contents_->indexOf(browser_->source());
    if (entry.isValid()) contents_->setCurrentIndex(entry);
}

}  // namespace pelion::ui
