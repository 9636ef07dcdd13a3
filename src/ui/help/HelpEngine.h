#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>

class QHelpEngine;
class QTemporaryDir;

namespace pelion::ui {

// The program's help file opened through Qt Help. The help collection the engine needs is
// private to this object (a temporary folder), so nothing is stored between runs and
// several programs may run side by side. The engine is opened on first use, not at start-up:
// setting it up (database plugin, collection, registration) costs more than the rest of the
// main window's start.
class HelpEngine : public QObject {
    Q_OBJECT
  public:
    explicit HelpEngine(const QString& helpFile, QObject* parent = nullptr);
    ~HelpEngine() override;

    const QString& HelpFile() const { return helpFile_; }
    // True when the help file exists and is registered: its pages can be read.
    bool IsReady() const {
        Open();
        return ready_;
    }
    QHelpEngine* Engine() const {
        Open();
        return engine_.get();
    }
    // The bytes of a page or image of the help file; empty when there is none.
    QByteArray FileData(const QUrl& url) const;

  private:
    void Open() const;

    QString helpFile_;
    mutable std::unique_ptr<QTemporaryDir> collectionFolder_;
    // Declared after the folder: the engine closes its collection before the folder goes.
    mutable std::unique_ptr<QHelpEngine> engine_;
    mutable bool ready_ = false;
};

}  // namespace pelion::ui
