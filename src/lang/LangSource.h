#pragma once

#include <string>
#include <string_view>
#include <vector>

// Translation sources are kept as UTF-8 text with the line format of the language file (see
// LangText.h) and turned into language files at build time. Escapes are copied as written:
// the loader interprets them.
namespace pelion {

struct LangCompileResult {
    bool ok = false;
    std::string error;                  // why the source was rejected, with its line number
    std::vector<std::string> warnings;  // lines the loader would ignore by mistake
    std::string file;                   // the language file bytes (when ok)
};

// UTF-8 source → language file: byte order mark FF FE, UTF-16LE, every line (the last one
// included) ended by CR LF. A UTF-8 byte order mark at the start is dropped. Rejects invalid
// UTF-8, NUL characters (the loader would stop there) and results above kLangFileMaxBytes.
// Warns about non-empty lines that are neither comments nor contain a tab.
LangCompileResult CompileLangSource(std::string_view source);

}  // namespace pelion
