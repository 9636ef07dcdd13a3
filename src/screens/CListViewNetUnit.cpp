/*
 * Lays out the radio's address, subnet, gateway and two DNS rows, each with its own rejection
 * message. On each refresh, every value cell's editability follows the document's networkReadOnly
 * flag.
 */
#include "screens/CListViewNetUnit.h"

#include "document/CloneSoftDoc.h"

namespace pelion {
namespace {

constexpr EditRules kAddressEdit{u"0123456789.", 15, 0, true};

constexpr ScreenRow kRows[] = {
    SectionRow(0, 4001),
    EditRow(1, 4002, SettingId::Ipaddr, kAddressEdit, 11310, RejectWith(4020)),
    EditRow(2, 4003, SettingId::Subnet, kAddressEdit, 11311, RejectWith(4021)),
    EditRow(3, 4004, SettingId::DefGw, kAddressEdit, 11312, RejectWith(4022)),
    EditRow(4, 4005, SettingId::Dns1, kAddressEdit, 11313, RejectWith(4023)),
    EditRow(5, 4006, SettingId::Dns2, kAddressEdit, 11314, RejectWith(4023)),
};

constexpr ScreenLayout kLayout{4000, 6, kRows, {}, {}, {}};

}  // namespace

CListViewNetUnit::CListViewNetUnit(CloneSoftDoc& doc, QWidget* parent)
    : CListViewBase(doc, parent) {
    BuildFromLayout(kLayout);
}

void CListViewNetUnit::RefreshFromDocument() {
    // Unlike an availability rule, a read-only address still shows its value.
    const bool editable = !Doc().networkReadOnly;
    for (const ScreenRow& row : kRows) {
        // The value sits in column 1 of each setting row; section rows are skipped.
        if (row.kind == ScreenRow::Kind::Setting) SetValueCell(row.row, 1, editable);
    }
    CListViewBase::RefreshFromDocument();
}

}  // namespace pelion
