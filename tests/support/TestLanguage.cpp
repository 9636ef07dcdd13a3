/*
 * Empties the language table on construction and on destruction; Load writes the entries through
 * EncodeUtf16LeWithBom into a temporary folder that is deleted once LoadLangFile has returned.
 */
#include "support/TestLanguage.h"

#include "lang/LangText.h"
#include "support/TempFolder.h"
#include "text/Utf16Le.h"

namespace pelion::test {

TestLanguage::TestLanguage() {
    ResetLangTable();
}

TestLanguage::~TestLanguage() {
    ResetLangTable();
}

int TestLanguage::Load(std::u16string_view entries) const {
    const TempFolder folder("pelion-test-lang");
    return LoadLangFile(folder.Write("test.lang", EncodeUtf16LeWithBom(entries)));
}

}  // namespace pelion::test
