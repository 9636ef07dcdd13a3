/*
 * Opens the program's help file through Qt Help on first need. The first call to IsReady or Engine
 * creates a temporary collection folder and a QHelpEngine on a collection file inside it, and
 * registers the help file there. FileData reads pages only once that registration has succeeded.
 */
#include "ui/help/HelpEngine.h"

#include <QFileInfo>
#include <QHelpEngine>
#include <QTemporaryDir>

namespace pelion::ui {

HelpEngine::HelpEngine(const QString& helpFile, QObject* parent)
    : QObject(parent), helpFile_(helpFile) {}

void HelpEngine::Open() const {
    // Open runs on every IsReady and Engine call. Once the engine exists, each later call stops
    // here, so a setup that failed is never retried.
    if (engine_ != nullptr) return;
    collectionFolder_ = std::make_unique<QTemporaryDir>();
    const QString collection = collectionFolder_->isValid()
                                   ? collectionFolder_->filePath(QStringLiteral("pelion.qhc"))
                                   : QString();
    engine_ = std::make_unique<QHelpEngine>(collection);
    // A read-only collection cannot take the help file.
    engine_->setReadOnly(false);
    // An invalid temporary folder still yields an engine, on an empty collection name, so Engine()
    // returns non-null while ready_ stays false.
    if (collection.isEmpty() || !engine_->setupData()) return;
    if (!QFileInfo(helpFile_).isFile()) return;
    const QString space = QHelpEngineCore::namespaceName(helpFile_);
    if (space.isEmpty()) return;
    ready_ = engine_->registeredDocumentations().contains(space) ||
             engine_->registerDocumentation(helpFile_);
}

HelpEngine::~HelpEngine() = default;

QByteArray HelpEngine::FileData(const QUrl& url) const {
    if (!IsReady()) return {};
    return engine_->fileData(url);
}

}  // namespace pelion::ui
