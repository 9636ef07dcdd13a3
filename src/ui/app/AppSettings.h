#pragma once

#include <QString>
#include <QStringList>

#include "link/ConnectionSettings.h"

// The program's own settings: QSettings("Tarvos", "Pelion #31") — the registry on Windows —
// with the window and connection values in group "Global" and the recent files in group
// "Recent File List" ("File1" … "File8").
namespace pelion::ui {

inline constexpr char kSettingsCompany[] = "Tarvos";
inline constexpr char kSettingsApplication[] = "Pelion #31";

// The connection used by the radio commands: "ComPort", "ComSpeed", "TcpPort", "TcpAddress"
// and "TcpEnable" (0 or 1), and "ComDevice", the serial device path the port number stands for
// (empty when settings of an older version are read: the number then chooses the device). A
// value that is missing or not a number gives the default; the password is never stored. A
// device without a number (0: typed by hand or not present) leaves the stored "ComPort" as it
// was.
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
