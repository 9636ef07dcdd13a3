#pragma once

#include <QString>
#include <QStringList>

// The program's own settings: QSettings("Tarvos", "Pelion #31") — the registry on Windows —
// with the window and connection values in group "Global" and the recent files in group
// "Recent File List" ("File1" … "File8").
namespace pelion::ui {

inline constexpr char kSettingsCompany[] = "Tarvos";
inline constexpr char kSettingsApplication[] = "Pelion #31";

// The connection used by the radio commands. The password is never stored.
struct ConnectionSettings {
    int comPort = 1;
    int comSpeed = 38400;
    QString password;
    QString tcpAddress;
    int tcpPort = 41000;
    int tcpEnable = 0;  // 1 = TCP instead of the COM port
};

ConnectionSettings LoadConnectionSettings();
void SaveConnectionSettings(const ConnectionSettings& settings);

inline constexpr int kDefaultSplitterHeight = 400;
int LoadSplitterHeight();
void SaveSplitterHeight(int height);

// Most recently used first; at most kMaxEntries; a path appears once (compared as given).
class RecentFileList {
  public:
    static constexpr int kMaxEntries = 8;

    void Load();
    void Save() const;
    void Add(const QString& path);
    void Remove(const QString& path);
    const QStringList& Entries() const { return entries_; }

  private:
    QStringList entries_;
};

}  // namespace pelion::ui
