#include "ui/app/AppSettings.h"

#include <QSettings>

namespace pelion::ui {
namespace {

constexpr char kGlobal[] = "Global";
constexpr char kRecentFiles[] = "Recent File List";

QSettings Store() {
    return QSettings(QString::fromLatin1(kSettingsCompany),
                     QString::fromLatin1(kSettingsApplication));
}

int ReadInt(const QSettings& store, const char* key, int fallback) {
    bool ok = false;
    const int value = store.value(QString::fromLatin1(key)).toInt(&ok);
    return ok ? value : fallback;
}

}  // namespace

ConnectionSettings LoadConnectionSettings() {
    QSettings store = Store();
    store.beginGroup(QString::fromLatin1(kGlobal));
    ConnectionSettings settings;
    settings.comPort = ReadInt(store, "ComPort", settings.comPort);
    settings.comSpeed = ReadInt(store, "ComSpeed", settings.comSpeed);
    settings.tcpPort = ReadInt(store, "TcpPort", settings.tcpPort);
    settings.tcpAddress = store.value(QStringLiteral("TcpAddress")).toString();
    settings.tcpEnable = ReadInt(store, "TcpEnable", settings.tcpEnable);
    return settings;
}

void SaveConnectionSettings(const ConnectionSettings& settings) {
    QSettings store = Store();
    store.beginGroup(QString::fromLatin1(kGlobal));
    store.setValue(QStringLiteral("ComPort"), settings.comPort);
    store.setValue(QStringLiteral("ComSpeed"), settings.comSpeed);
    store.setValue(QStringLiteral("TcpPort"), settings.tcpPort);
    store.setValue(QStringLiteral("TcpAddress"), settings.tcpAddress);
    store.setValue(QStringLiteral("TcpEnable"), settings.tcpEnable);
}

int LoadSplitterHeight() {
    QSettings store = Store();
    store.beginGroup(QString::fromLatin1(kGlobal));
    return ReadInt(store, "Splitter.cy", kDefaultSplitterHeight);
}

void SaveSplitterHeight(int height) {
    QSettings store = Store();
    store.beginGroup(QString::fromLatin1(kGlobal));
    store.setValue(QStringLiteral("Splitter.cy"), height);
}

void RecentFileList::Load() {
    QSettings store = Store();
    store.beginGroup(QString::fromLatin1(kRecentFiles));
    entries_.clear();
    for (int i = 1; i <= kMaxEntries; ++i) {
        const QString path = store.value(QStringLiteral("File%1").arg(i)).toString();
        if (!path.isEmpty() && !entries_.contains(path)) entries_.append(path);
    }
}

void RecentFileList::Save() const {
    QSettings store = Store();
    store.beginGroup(QString::fromLatin1(kRecentFiles));
    for (int i = 1; i <= kMaxEntries; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        if (i <= entries_.size()) {
            store.setValue(key, entries_[i - 1]);
        } else {
            store.remove(key);
        }
    }
}

void RecentFileList::Add(const QString& path) {
    entries_.removeAll(path);
    entries_.prepend(path);
    while (entries_.size() > kMaxEntries)
        entries_.removeLast();
}

void RecentFileList::Remove(const QString& path) {
    entries_.removeAll(path);
}

}  // namespace pelion::ui
