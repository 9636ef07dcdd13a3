#pragma once

#include <QString>
#include <cstdint>

#include "lang/LangText.h"

namespace pelion::ui {

// The language table's text of `id` as the widgets take it.
inline QString Lang(uint32_t id) {
    return QString::fromStdU16String(GetLangText(id));
}

}  // namespace pelion::ui
