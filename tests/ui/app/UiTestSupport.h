/*
 * Helpers for the UI tests: one writes language entries to a temporary UTF-16LE file and loads
 * them, two read and write whole files, and Lang turns a language id into a QString.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <string_view>

#include "lang/LangText.h"
#include "text/Utf16Le.h"

namespace pelion::test {

// Adds `entries` ("<id>\t<text>\n" lines of a language file) to the language table.
inline int LoadTestLanguage(std::u16string_view entries) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("test.lang"));
    QFile file(path);
    // -1 means the file could not be created; any other result is LoadLangFile's own.
    if (!file.open(QIODevice::WriteOnly)) return -1;
    const std::string bytes = EncodeUtf16LeWithBom(entries);
    file.write(bytes.data(), static_cast<qsizetype>(bytes.size()));
    file.close();
    return LoadLangFile(std::filesystem::path(path.toStdU16String()));
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

inline QString Lang(uint32_t id) {
    return QString::fromStdU16String(GetLangText(id));
}

}  // namespace pelion::test
