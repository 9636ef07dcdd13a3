// CloneSoftDoc::WriteConfiguration: the document as key=value lines, for a file or for the radio.

#include <functional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

#include "document/AccessPass.h"
#include "document/CloneSoftDoc.h"
#include "document/SettingsDiff.h"

namespace pelion {
namespace {

using S = SettingId;

// How the writer groups settings; what it does with one setting's value is the setting's own
// affair (catalogue flags kScrambledInFile, kComposedInFile, kRadioZeroForAll, kWrittenIf…).
enum WriteMark : unsigned {
    // The entry is a further field of the row begun by the entries before it: a table is then
    // written element by element, each element giving one line per field of the row. A field
    // without the element (port 10 has no one-touch fields) gives no line.
    kRowField = 1u << 0,
    // Row start of the ID list: free entries give no lines; to the radio neither do "tel"
    // entries without a number nor any entry whose identity an earlier entry already has.
    kIdListEntry = 1u << 1,
};

struct WriteEntry {
    S id;
    unsigned marks = 0;
    // The row's elements in writing order when it is not the catalogue's order.
    std::span<const int> elements = {};
};

// The setting holding the ID type that decides the line of an ID or number (same element).
struct IdTypeOf {
    S value;
    S idType;
};
constexpr IdTypeOf kIdTypes[] = {
    {S::DefId, S::DefIdType},
    {S::OptKeyOnetouchId, S::OptKeyOnetouchIdType},
    {S::OptTenkeyOnetouchId, S::OptTenkeyOnetouchIdType},
    {S::OptTenkeyOnetouchNumber, S::OptTenkeyOnetouchIdType},
};

constexpr S IdTypeSettingOf(S id) {
    for (const IdTypeOf& entry : kIdTypes) {
        if (entry.value == id) return entry.idType;
    }
    return id;
}

// Option-key slots are written opt_key, opt_key2, opt_key3, opt_emer although their element
// indexes are 0 opt_key, 1 opt_key2, 2 opt_emer, 3 opt_key3.
constexpr int kOptionKeyWriteOrder[] = {0, 1, 3, 2};

// The order of the configuration text: every written setting once (checked below), in the
// radio's order, grouped into rows. Network lines (catalogue flag kNetwork) go only to files, or
// to the radio while networkReadOnly is 0.
constexpr WriteEntry kWriteOrder[] = {
    {S::Ipaddr},
    {S::Subnet},
    {S::DefGw},
    {S::Dns1},
    {S::Dns2},

    {S::DefIdType},
    {S::DefId},
    {S::DefIdListTalkgrp},
    {S::CmdmicIdType},
    {S::Tac},
    {S::TacOkTone},
    {S::TacNgTone},
    {S::TxInhibit},
    {S::StandbyCall},
    {S::TxStartIndiTone},
    {S::TxStartGroupTone},
    {S::TxStartAllTone},
    {S::TxStartTelTone},
    {S::PriCall},
    {S::MicGain},
    {S::AutoTxMicsel},
    {S::EarVox},
    {S::EarNc},
    {S::EarEc},
    {S::VoxAttackTime},
    {S::VoxReleaseTime},
    {S::VoxDelay},
    {S::VoxThresh},
    {S::ToneVol},
    {S::CallIndiTone},
    {S::CallIndiToneNotice},
    {S::CallIndiToneCnt},
    {S::CallGroupTone},
    {S::CallGroupToneNotice},
    {S::CallGroupToneCnt},
    {S::CallAllTone},
    {S::CallAllToneNotice},
    {S::CallAllToneCnt},
    {S::CallTelTone},
    {S::CallTelToneNotice},
    {S::CallTelToneCnt},
    {S::RxEndIndiTone},
    {S::RxEndGroupTone},
    {S::RxEndAllTone},
    {S::RxEndTelTone},
    {S::TalkBackTimePhone},
    {S::TalkBackTime},
    {S::TalkBackTimeEmer},
    {S::TalkBackCalling},
    {S::MsgTone},
    {S::MsgToneCnt},
    {S::JitterSize},

    {S::EmerEnabled},
    {S::EmerMicGain},
    {S::EmerHistoryBtn},
    {S::EmerStartTime},
    {S::EmerEndTime},
    {S::EmerTxTone},
    {S::EmerTxToneVol},
    {S::EmerIdType},
    {S::EmerId},
    {S::EmerNumber},
    {S::EmerAutoTx},
    {S::EmerStopAnswer},
    {S::EmerStopTime},
    {S::EmerRcvRxTone},
    {S::EmerRcvRxToneVol},
    {S::EmerLwEnabled},
    {S::EmerLwMoniTime},
    {S::EmerLwWarnTime},
    {S::EmerLwPttDelayTime},

    {S::Bluetooth},
    {S::BtAutocon},
    {S::BtScoLink},
    {S::PttMicSw},
    {S::BtAfout},
    {S::DispBtOtPtt},
    {S::BtHsSaving},
    {S::BtHsOtPtt},
    {S::BtHsPttBeep},
    {S::BtVolLink},
    {S::BtEc},
    {S::BtEcGain},
    {S::BtEcDelay},
    {S::BtNc},
    {S::Rec},
    {S::RecTarget},
    {S::HangerAction},
    {S::IgnitionSw},
    {S::IgnitionDelay},
    {S::AdminPass},
    {S::StatusFilter},
    {S::StatusFilterPolicy},
    {S::StatusFilterUid},

    {S::Sel},
    {S::IdListTop},
    {S::AllCallDisp},
    {S::Name, kIdListEntry},
    {S::Yomi, kRowField},
    {S::IdType, kRowField},
    {S::Id, kRowField},
    {S::Number, kRowField},

    {S::MsgTx},
    {S::MsgTop},
    {S::Msg},
    {S::StatTx},
    {S::Stat},
    {S::SwPresence, kRowField},

    {S::RmonReqRx},
    {S::RmonIdSw},
    {S::RmonId},
    {S::RmonReqTx},
    {S::RmonTime},

    {S::OptKey, 0, kOptionKeyWriteOrder},
    {S::OptKeyOnetouchIdType, kRowField},
    {S::OptKeyOnetouchId, kRowField},
    {S::OptKeyOnetouchNumber, kRowField},
    {S::OptKeyMsgIdx, kRowField},

    {S::OptKeyDiscPhone},
    {S::OptKeyRxMuteAutoRel},
    {S::OptKeyRxMuteAutoTime},
    {S::TenkeySearchIdlist},
    {S::TenkeyCallInhibit},
    {S::OptTenkey},
    {S::OptTenkeyOnetouchIdType},
    {S::OptTenkeyOnetouchId, kRowField},
    {S::OptTenkeyOnetouchNumber, kRowField},

    {S::RadioToneGain},
    {S::KeyTone},
    {S::KeyToneGain},
    {S::Mode},
    {S::NoServiceTone},
    {S::DispItem},
    {S::UtcOffset},
    {S::DaylightSave},
    {S::DispName},
    {S::LcdDestMode},
    {S::DateType},
    {S::SwHistory},
    {S::TalkgrpSel},
    {S::DispNwsel},
    {S::NwSel},
    {S::Simsel},
    {S::IconGps},
    {S::Backlight},
    {S::Contrast},
    {S::BacklightMic},
    {S::ContrastMic},

    {S::ExtioStatusEmerHorn},
    {S::ExtioStatusEmerAux},
    {S::ExtioStatusIndiHorn},
    {S::ExtioStatusIndiAux},
    {S::ExtioStatusGroupHorn},
    {S::ExtioStatusGroupAux},
    {S::ExtioStatusAllHorn},
    {S::ExtioStatusAllAux},
    {S::ExtioStatusTelHorn},
    {S::ExtioStatusTelAux},
    {S::ExtioAddrtable},

    {S::ExtioPortIo},
    {S::ExtioPortActive, kRowField},
    {S::ExtioPortFunc, kRowField},
    {S::OptExkeyOnetouchIdType, kRowField},
    {S::OptExkeyOnetouchId, kRowField},
    {S::OptExkeyOnetouchNumber, kRowField},
    {S::OptExkeyMsgIdx, kRowField},

    {S::ExtioOptHornOutTimer},
    {S::ExtioOptAuxOutTimer},
    {S::ExtioSerialSpeed},
    {S::ExtioSerialMode},
    {S::ExtioEpttMicsel},
    {S::AudioAfMin},
    {S::AudioAfMax},

    {S::AccessPass},
    {S::SetmodeReset},
    {S::CsFileInfoName},
};

// Every setting the catalogue writes (W, N) or composes in files stands in the order exactly once:
// a setting added to the catalogue without a place in the text fails to compile.
constexpr bool CoversEveryWrittenSettingOnce() {
    for (int id = 0; id < kSettingCount; ++id) {
        const unsigned flags = kSettingFlags[id];
        const bool written = (flags & (kWritten | kNetwork | kComposedInFile)) != 0;
        int places = 0;
        for (const WriteEntry& entry : kWriteOrder) {
            if (static_cast<int>(entry.id) == id) ++places;
        }
        if (places != (written ? 1 : 0)) return false;
    }
    return true;
}
static_assert(CoversEveryWrittenSettingOnce(),
              "a written setting is missing from kWriteOrder, or stands in it twice");

// Every setting whose line depends on an ID type knows which setting holds it.
constexpr bool KnowsEveryIdType() {
    constexpr unsigned kByIdType = kRadioZeroForAll | kWrittenUnlessTel | kWrittenIfTel;
    for (int id = 0; id < kSettingCount; ++id) {
        const auto setting = static_cast<S>(id);
        if ((kSettingFlags[id] & kByIdType) != 0 && IdTypeSettingOf(setting) == setting) {
            return false;
        }
    }
    return true;
}
static_assert(KnowsEveryIdType(), "a setting written by its ID type is missing from kIdTypes");

// The elements a row of the write order covers: those it lists, or every element of its setting.
int RowElementCount(const WriteEntry& head) {
    return head.elements.empty() ? GetSettingDef(head.id).ElementCount()
                                 : static_cast<int>(head.elements.size());
}

int RowElementAt(const WriteEntry& head, int position) {
    return head.elements.empty() ? ElementIndexAt(GetSettingDef(head.id), position)
                                 : head.elements[static_cast<size_t>(position)];
}

class Writer {
  public:
    Writer(const CloneSoftDoc& doc, std::vector<std::u16string>& lines, bool toFile)
        : doc_(doc), lines_(lines), toFile_(toFile) {}

    void Write() {
        const std::span<const WriteEntry> order(kWriteOrder);
        size_t first = 0;
        while (first < order.size()) {
            size_t end = first + 1;
            while (end < order.size() && (order[end].marks & kRowField) != 0)
                ++end;
            WriteRows(order.subspan(first, end - first));
            first = end;
        }
    }

  private:
    void WriteRows(std::span<const WriteEntry> row) {
        const WriteEntry& head = row.front();
        const int count = RowElementCount(head);
        for (int position = 0; position < count; ++position) {
            const int element = RowElementAt(head, position);
            if ((head.marks & kIdListEntry) != 0 && !IsEntryWritten(element)) continue;
            for (const WriteEntry& field : row)
                WriteField(field, element);
        }
    }

    bool IsEntryWritten(int entry) {
        if (toFile_) return !doc_.GetIdType(0, entry).empty();
        std::u16string identity;
        return doc_.IdEntryIdentity(entry, identity) && identities_.insert(identity).second;
    }

    void WriteField(const WriteEntry& field, int element) {
        const SettingDef& def = GetSettingDef(field.id);
        if (ElementSlot(def, element) < 0) return;
        if (def.Has(kNetwork) && !toFile_ && doc_.networkReadOnly) return;
        if (def.Has(kComposedInFile) && !toFile_) return;

        const std::u16string& stored = doc_.GetValue(field.id, 0, element);
        const std::u16string& idType = doc_.GetValue(IdTypeSettingOf(field.id), 0, element);
        if (def.Has(kWrittenIfNonZero) && ReadDecimal(stored) == 0) return;
        if (def.Has(kWrittenUnlessTel) && idType == u"tel") return;
        if (def.Has(kWrittenIfTel) && idType != u"tel") return;

        std::u16string line = ElementKey(field.id, element);
        line.push_back(u'=');
        if (def.Has(kRadioZeroForAll) && !toFile_ && idType == u"all") {
            line.push_back(u'0');
        } else if (def.Has(kScrambledInFile) && toFile_) {
            line.append(ScrambleAccessPass(stored));
        } else if (def.Has(kComposedInFile)) {
            AppendWithoutLineBreaks(line, doc_.ComposeFileInfoName());
        } else {
            AppendWithoutLineBreaks(line, stored);
        }
        lines_.push_back(std::move(line));
    }

    const CloneSoftDoc& doc_;
    std::vector<std::u16string>& lines_;
    const bool toFile_;
    // Identities of the ID-list entries already written to the radio.
    std::unordered_set<std::u16string> identities_;
};

}  // namespace

void ForEachElementInWriteOrder(const std::function<void(SettingId id, int element)>& visit) {
    const std::span<const WriteEntry> order(kWriteOrder);
    size_t first = 0;
    while (first < order.size()) {
        size_t end = first + 1;
        while (end < order.size() && (order[end].marks & kRowField) != 0)
            ++end;
        const WriteEntry& head = order[first];
        const int count = RowElementCount(head);
        for (int position = 0; position < count; ++position) {
            const int element = RowElementAt(head, position);
            for (size_t field = first; field < end; ++field) {
                if (ElementSlot(GetSettingDef(order[field].id), element) >= 0) {
                    visit(order[field].id, element);
                }
            }
        }
        first = end;
    }
}

bool RadioGetsStandIn(const CloneSoftDoc& doc, SettingId id, int element) {
    return GetSettingDef(id).Has(kRadioZeroForAll) &&
           doc.GetValue(IdTypeSettingOf(id), 0, element) == u"all";
}

void CloneSoftDoc::WriteConfiguration(std::vector<std::u16string>& lines, bool toFile) const {
    lines.clear();
    Writer(*this, lines, toFile).Write();
}

}  // namespace pelion
