#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "text/SafeFormat.h"

// The texts of the user interface, looked up by message id. The table is filled from language
// files at start-up, before any other thread exists, and is only read afterwards: readers take
// no lock.
//
// A language file is UTF-16LE with a byte order mark, at most kLangFileMaxBytes long. Each line
// ending with a line feed (a carriage return before it is dropped) is one of:
//   ;comment
//   <id><TAB><text>
// and any line without a tab is ignored. The id is a decimal number or a 0x-prefixed hex number.
// In the text \" \\ \n \r \t stand for " \ LF CR TAB; a backslash before anything else is kept.
// A later entry for an id replaces the earlier one, also when it comes from another file.
namespace pelion {

inline constexpr uintmax_t kLangFileMaxBytes = 0xA00000;  // 10 MiB
inline constexpr uint16_t kLangIdEnglish = 0x0409;
inline constexpr uint16_t kLangIdJapanese = 0x0411;
// The languages the program ships a file of.
inline constexpr uint16_t kShippedLanguages[] = {kLangIdEnglish, kLangIdJapanese};

// Result of LoadLangFile for a file that opened but is not a language file (no byte order mark,
// too long). It is the value of the usual "invalid data" system code. On POSIX systems it equals
// EACCES, so LangLoadErrorText cannot tell the two apart and describes both as invalid data.
inline constexpr int kLangInvalidData = 13;

// Adds the entries of one language file to the table. Returns 0, the errno value of a failed
// open or read, or kLangInvalidData (then nothing is added).
int LoadLangFile(const std::filesystem::path& path);

// The message for a non-zero result of LoadLangFile: "The data is invalid." for
// kLangInvalidData, the system's description of the error code otherwise.
std::u16string LangLoadErrorText(int code);

// The text stored for `id` (also when it is empty); "ID_<id in decimal>" when there is none.
std::u16string GetLangText(uint32_t id);

// GetLangText(id) used as the format of SafeFormat.
template <typename... Args>
requires(std::is_constructible_v<FormatArg, const Args&>&&...) std::u16string
    FormatLangText(uint32_t id, const Args&... args) {
    return SafeFormat(GetLangText(id), args...);
}

// Empties the table (tests only: the table must not change while other threads read it).
void ResetLangTable();

// The user's language id: PELION_LANGID when it is set and non-empty, read as hexadecimal
// ("0411" or "0x0411"); otherwise the Windows language id of ICU's default locale. An unreadable
// value, 0 or a value above 0xFFFF gives kLangIdEnglish.
uint16_t SystemLanguageId();

// The language file of `languageId` next to `basePath`: "<basePath>.0409.lang" for 0x0409.
std::filesystem::path LangFilePath(const std::filesystem::path& basePath, uint16_t languageId);

// Called for each language file that exists but did not load, with LoadLangFile's result.
using LangLoadReporter = std::function<void(const std::filesystem::path& path, int code)>;

// Start-up loading: the English file first, then the file of SystemLanguageId() over it, so
// that a partial translation falls back to English. When the English file is missing or fails,
// only the system language's file is loaded. Missing files are skipped without a report.
void LoadLanguageFiles(const std::filesystem::path& basePath, const LangLoadReporter& report);

// Where LoadLanguageFiles found the files (it sets it); tests set it themselves.
void SetLangFileBasePath(const std::filesystem::path& basePath);

// The texts of `id` in the table and in the file of every shipped language beside the program,
// without repeats, the table's first: for reading files written under another user-interface
// language (the type words of an ID-list CSV file). Reads the files at each call.
std::vector<std::u16string> GetLangTextInShippedLanguages(uint32_t id);

}  // namespace pelion
