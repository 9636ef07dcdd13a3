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
    QHelpContentWidget* contents = engine_.Engine()->contentWidget();
    contents->setParent(splitter);
    contents->setHeaderHidden(true);
    browser_ = new CHelpView(splitter);
    browser_->SetHelpEngine(&engine_);
    splitter->addWidget(contents);
    splitter->addWidget(browser_);
    splitter->setSizes({kContentsWidth, kPageWidth});
    splitter->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    resize(kContentsWidth + kPageWidth, kWindowHeight);

    connect(contents, &QHelpContentWidget::linkActivated, browser_,
            [this](const QUrl& link) { browser_->ShowHelpPage(link.toString()); });
    connect(engine_.Engine()->contentModel(), &QHelpContentModel::contentsCreated, contents,
            [contents] { contents->expandToDepth(0); });
    engine_.Engine()->contentModel()->createContents(QString());
    // A missing help file shows the "cannot be found" page.
    browser_->ShowHelpPage(HelpTopicUrl(QString::fromUtf16(kHelpIndexPage)).toString());
}

}  // namespace pelion::ui
