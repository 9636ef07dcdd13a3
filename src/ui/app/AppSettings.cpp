/*
 * Reads and writes the program's settings through a QSettings store that each function opens anew,
 * with the connection and splitter values in one group and the recent files in another. Numbers
 * fall back to a default when missing or unreadable. RecentFileList keeps its paths in memory;
 * only Load and Save move them between the list and the store.
 */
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

// toInt sets ok to false both for a missing key and for text that is not a number, so either case
// gives the fallback.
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
    // Each fallback is the default member value of the fresh ConnectionSettings; the number goes
    // through int and back to uint32_t.
    const auto readNumber = [&store](const char* key, uint32_t fallback) {
        return static_cast<uint32_t>(ReadInt(store, key, static_cast<int>(fallback)));
    };
    settings.comPortNumber = readNumber("ComPort", settings.comPortNumber);
    settings.comPort = store.value(QStringLiteral("ComDevice")).toString().toStdString();
    settings.comSpeed = readNumber("ComSpeed", settings.comSpeed);
    settings.tcpPort = readNumber("TcpPort", settings.tcpPort);
    settings.tcpAddress = store.value(QStringLiteral("TcpAddress")).toString().toStdU16String();
    settings.tcpEnable = ReadInt(store, "TcpEnable", 0) != 0;
    return settings;
}

void SaveConnectionSettings(const ConnectionSettings& settings) {
    QSettings store = Store();
    store.beginGroup(QString::fromLatin1(kGlobal));
    if (settings.comPortNumber != 0) {
        store.setValue(QStringLiteral("ComPort"), settings.comPortNumber);
    }
    store.setValue(QStringLiteral("ComDevice"), QString::fromStdString(settings.comPort));
    store.setValue(QStringLiteral("ComSpeed"), settings.comSpeed);
    store.setValue(QStringLiteral("TcpPort"), settings.tcpPort);
    store.setValue(QStringLiteral("TcpAddress"), QString::fromStdU16String(settings.tcpAddress));
    store.setValue(QStringLiteral("TcpEnable"), settings.tcpEnable ? 1 : 0);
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
    // Empty and repeated entries are skipped, so File1, File3 and File3 again load as a list of
    // two.
    for (int i = 1; i <= kMaxEntries; ++i) {
        const QString path = store.value(QStringLiteral("File%1").arg(i)).toString();
        if (!path.isEmpty() && !entries_.contains(path)) entries_.append(path);
    }
}

void RecentFileList::Save() const {
    QSettings store = Store();
    store.beginGroup(QString::fromLatin1(kRecentFiles));
    // Keys past the list's size are removed, so a shorter list leaves no old entry behind in the
    // store.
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
    // Removing first and then prepending moves a known path to the front; adding a ninth path
    // drops the oldest.
    entries_.removeAll(path);
    entries_.prepend(path);
    while (entries_.size() > kMaxEntries)
        entries_.removeLast();
}

void RecentFileList::Remove(const QString& path) {
    entries_.removeAll(path);
}

}  // namespace pelion::ui
