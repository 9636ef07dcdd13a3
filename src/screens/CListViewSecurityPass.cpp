#include "screens/CListViewSecurityPass.h"

namespace pelion {
namespace {

constexpr int kPasswordRow = 1;

// Any printable ASCII character, the space included, up to 16 of them: what the radio's
// password prompt takes as well.
constexpr ScreenRow kRows[] = {
    SectionRow(0, 9291),
    PasswordRow(kPasswordRow, 9292, SettingId::AccessPass, {kPrintableAscii, 16, 0, true}, 11060),
};

constexpr ScreenLayout kLayout{9290, 2, kRows, {}, {}, {}};

}  // namespace

CListViewSecurityPass::CListViewSecurityPass(CloneSoftDoc& doc, QWidget* parent)
    : PasswordScreen(doc, parent) {
    BuildFromLayout(kLayout);
}

QWidget* CListViewSecurityPass::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                                   const QString& /*currentText*/) {
    if (cell.row != kPasswordRow) return nullptr;
    return CreatePasswordEditor(cell, rect, u'*');
}

void CListViewSecurityPass::CommitCustom(const ScreenCell& cell, const QString& text) {
    if (cell.row == kPasswordRow) CommitPassword(cell, text);
}

QString CListViewSecurityPass::CustomText(const ScreenCell& cell) const {
    return cell.row == kPasswordRow ? MaskedPassword(cell) : QString();
}

}  // namespace pelion
