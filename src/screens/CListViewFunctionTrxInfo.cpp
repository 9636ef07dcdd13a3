/*
 * Builds the administrator password and status filter screen from constant tables on top of
 * PasswordScreen, which supplies the editor, the commit and the mask for the password row. The
 * policy row is editable only while the filter is stored as "on", matching the rule that ties row
 * 4 to row 3.
 */
#include "screens/CListViewFunctionTrxInfo.h"

#include "document/CloneSoftDoc.h"

namespace pelion {
namespace {

constexpr int kPasswordRow = 1;
constexpr int kPolicyRow = 4;

constexpr uint32_t kOffOnChoices[] = {2502, 2503};
constexpr uint32_t kPolicyChoices[] = {8918, 8919};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 8911),
    PasswordRow(kPasswordRow, 8912, SettingId::AdminPass,
                {CListViewFunctionTrxInfo::kPasswordChars, 31, 0, true}, 10510),
    SectionRow(2, 8915),
    ListRow(3, 8916, SettingId::StatusFilter, u"default", kOffOnChoices, 10511),
    ListRow(kPolicyRow, 8917, SettingId::StatusFilterPolicy, u"COMBOBOX_POLICY", kPolicyChoices,
            10512),
};

constexpr ListValue kDefault[] = {{u"on", 2503}, {u"off", 2502}};
constexpr ListValue kPolicy[] = {{u"allowlist", 8918}, {u"denylist", 8919}};
constexpr ValueListDef kLists[] = {{u"default", kDefault}, {u"COMBOBOX_POLICY", kPolicy}};

// The policy only matters while the filter is on.
constexpr RowRule kRules[] = {{kPolicyRow, 3}};

constexpr ScreenLayout kLayout{8910, 5, kRows, kLists, kRules, {}};

}  // namespace

CListViewFunctionTrxInfo::CListViewFunctionTrxInfo(CloneSoftDoc& doc, QWidget* parent)
    : PasswordScreen(doc, parent) {
    BuildFromLayout(kLayout);
}

bool CListViewFunctionTrxInfo::IsRowAvailable(int row) const {
    // Checks the document, not the cell text; any stored value other than "on" makes the policy
    // unavailable.
    if (row == kPolicyRow) return Doc().GetStatusFilter(m_nScreenIndex) == u"on";
    return true;
}

QWidget* CListViewFunctionTrxInfo::CreateCustomEditor(const ScreenCell& cell, const QRect& rect,
                                                      const QString& /*currentText*/) {
    // Other rows get no custom editor here.
    if (cell.row != kPasswordRow) return nullptr;
    // The cell shows the mask; the editor shows the password itself, in clear.
    return CreatePasswordEditor(cell, rect);
}

void CListViewFunctionTrxInfo::CommitCustom(const ScreenCell& cell, const QString& text) {
    if (cell.row == kPasswordRow) CommitPassword(cell, text);
}

QString CListViewFunctionTrxInfo::CustomText(const ScreenCell& cell) const {
    // Only the password row has custom text; every other row gets an empty string.
    return cell.row == kPasswordRow ? MaskedPassword(cell) : QString();
}

}  // namespace pelion
