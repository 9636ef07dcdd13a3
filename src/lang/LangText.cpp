#include "lang/LangText.h"

#include <unicode/uloc.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include "text/StdioFile.h"
#include "text/TextHelpers.h"
#include "text/Utf16Le.h"
#include "text/Utf8.h"

namespace pelion {
namespace {

using LangTable = std::unordered_map<uint32_t, std::u16string>;

LangTable& Table() {
    static LangTable table;
    return table;
}

// Reads the whole file, or only kLangFileMaxBytes + 1 bytes of a longer one: enough to see
// that it is too long without reading all of it. Returns 0 or an errno value.
int ReadCapped(std::FILE* file, std::string& bytes) {
    constexpr size_t kChunk = 64 * 1024;
    constexpr size_t kCap = static_cast<size_t>(kLangFileMaxBytes) + 1;
    while (bytes.size() < kCap) {
        const size_t offset = bytes.size();
        bytes.resize(std::min(offset + kChunk, kCap));
        errno = 0;
        const size_t got = std::fread(bytes.data() + offset, 1, bytes.size() - offset, file);
        bytes.resize(offset + got);
        if (got == 0) break;
    }
    return std::ferror(file) ? LastErrno() : 0;
}

bool IsDecimalDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The id in front of the first tab. Decimal digits or "0x" + hex digits are read as a 64-bit
// number that wraps around on overflow, so the id is always that number modulo 2^32. Anything
// else ("-5", " 12") goes through ReadDecimal, whose int32 result is taken as its bit pattern.
uint32_t ReadId(std::u16string_view key) {
    uint64_t value = 0;
    if (key.size() > 2 && key[0] == u'0' && (key[1] == u'x' || key[1] == u'X') &&
        HexDigitValue(key[2]) >= 0) {
        for (size_t i = 2; i < key.size() && HexDigitValue(key[i]) >= 0; ++i) {
            value = value * 16 + static_cast<uint64_t>(HexDigitValue(key[i]));
        }
    } else if (!key.empty() && IsDecimalDigit(key[0])) {
        for (size_t i = 0; i < key.size() && IsDecimalDigit(key[i]); ++i) {
            value = value * 10 + static_cast<uint64_t>(key[i] - u'0');
        }
    } else {
        return static_cast<uint32_t>(ReadDecimal(key));
    }
    return static_cast<uint32_t>(value);
}

std::u16string Unescape(std::u16string_view text) {
    std::u16string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            char16_t replacement = 0;
            switch (text[i + 1]) {
                case u'"':
                    replacement = u'"';
                    break;
                case u'\\':
                    replacement = u'\\';
                    break;
                case u'n':
                    replacement = u'\n';
                    break;
                case u'r':
                    replacement = u'\r';
                    break;
                case u't':
                    replacement = u'\t';
                    break;
                default:
                    break;
            }
            if (replacement != 0) {
                result.push_back(replacement);
                ++i;
                continue;
            }
        }
        result.push_back(text[i]);
    }
    return result;
}

void AddLine(std::u16string_view line, LangTable& table) {
    if (!line.empty() && line.front() == u';') return;
    const size_t tab = line.find(u'\t');
    if (tab == std::u16string_view::npos) return;
    table.insert_or_assign(ReadId(line.substr(0, tab)), Unescape(line.substr(tab + 1)));
}

// `units` is the text of the file. Only lines ending with a line feed count.
void AddText(std::u16string_view units, LangTable& table) {
    size_t start = 0;
    for (size_t end = units.find(u'\n'); end != std::u16string_view::npos;
         start = end + 1, end = units.find(u'\n', start)) {
        std::u16string_view line = units.substr(start, end - start);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        AddLine(line, table);
    }
}

// Reads "0411" or "0x0411"; false for anything else, including values above 0xFFFF.
bool ParseHexLanguageId(std::string_view text, uint16_t& id) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    if (text.empty()) return false;
    uint32_t value = 0;
    for (const char c : text) {
        const int digit = HexDigitValue(static_cast<unsigned char>(c));
        if (digit < 0) return false;
        value = value * 16 + static_cast<uint32_t>(digit);
        if (value > 0xFFFF) return false;
    }
    id = static_cast<uint16_t>(value);
    return true;
}

// Adds the entries of one language file to `table`; see LoadLangFile.
int ReadLangFile(const std::filesystem::path& path, LangTable& table) {
    errno = 0;
    const FilePtr file(OpenStdioFile(path, "rb"));
    if (!file) return LastErrno();

    std::string bytes;
    if (const int error = ReadCapped(file.get(), bytes); error != 0) return error;
    if (bytes.size() > kLangFileMaxBytes || !bytes.starts_with(kUtf16LeBom)) {
        return kLangInvalidData;
    }
    // A NUL ends the text.
    AddText(DecodeUtf16Le(std::string_view(bytes).substr(kUtf16LeBom.size()), true), table);
    return 0;
}

// Where the language files lie: set at start-up, before any other thread exists.
std::filesystem::path& LangFileBasePath() {
    static std::filesystem::path basePath;
    return basePath;
}

bool FileExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

int LoadLangFile(const std::filesystem::path& path) {
    return ReadLangFile(path, Table());
}

std::u16string LangLoadErrorText(int code) {
    if (code == kLangInvalidData) return u"The data is invalid.";
    return FromUtf8(std::strerror(code));
}

std::u16string GetLangText(uint32_t id) {
    const LangTable& table = Table();
    if (const auto found = table.find(id); found != table.end()) return found->second;
    const std::string number = std::to_string(id);
    return u"ID_" + std::u16string(number.begin(), number.end());
}

void ResetLangTable() {
    Table().clear();
}

uint16_t SystemLanguageId() {
    uint16_t id = 0;
    if (const char* env = std::getenv("PELION_LANGID"); env != nullptr && *env != '\0') {
        if (!ParseHexLanguageId(env, id)) id = 0;
    } else {
        // The low 16 bits of a Windows locale id are its language id.
        id = static_cast<uint16_t>(uloc_getLCID(uloc_getDefault()) & 0xFFFF);
    }
    return id != 0 ? id : kLangIdEnglish;
}

std::filesystem::path LangFilePath(const std::filesystem::path& basePath, uint16_t languageId) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string suffix = ".0000.lang";
    for (int i = 0; i < 4; ++i) {
        suffix[static_cast<size_t>(4 - i)] = kHex[(languageId >> (4 * i)) & 0xF];
    }
    std::filesystem::path path = basePath;
    path += suffix;
    return path;
}

void SetLangFileBasePath(const std::filesystem::path& basePath) {
    LangFileBasePath() = basePath;
}

std::vector<std::u16string> GetLangTextInShippedLanguages(uint32_t id) {
    std::vector<std::u16string> texts;
    const auto add = [&texts](const std::u16string& text) {
        if (std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
    };
    if (const auto found = Table().find(id); found != Table().end()) add(found->second);
    if (LangFileBasePath().empty()) return texts;
    for (const uint16_t language : kShippedLanguages) {
        LangTable table;
        if (ReadLangFile(LangFilePath(LangFileBasePath(), language), table) != 0) continue;
        if (const auto found = table.find(id); found != table.end()) add(found->second);
    }
    return texts;
}

void LoadLanguageFiles(const std::filesystem::path& basePath, const LangLoadReporter& report) {
    SetLangFileBasePath(basePath);
    const auto load = [&report](const std::filesystem::path& path) {
        const int code = LoadLangFile(path);
        if (code != 0 && report) report(path, code);
    };
    const std::filesystem::path english = LangFilePath(basePath, kLangIdEnglish);
    if (FileExists(english)) load(english);
    // The system language's file goes over English, or stands alone when English is missing
    // or broken. When the system language is English there is no second file: trying the
    // failed English file again would only report the same error twice.
    const uint16_t system = SystemLanguageId();
    if (system == kLangIdEnglish) return;
    const std::filesystem::path own = LangFilePath(basePath, system);
    if (FileExists(own)) load(own);
}

}  // namespace pelion
