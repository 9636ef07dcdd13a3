/*
 * Compares two documents element by element in configuration-text order, sorting each element into
 * a difference, a skipped key, or nothing. DiffSettings walks ForEachElementInWriteOrder; when a
 * side comes from a radio, or onlySentFromA is set, it first collects the keys the writers would
 * send through RadioKeys. It then uses those keys, the setting flags and RadioGetsStandIn to
 * decide which elements a radio read can be compared on. Labels for differences come from
 * kSettingLabels through SettingLabelId, with the element key as the fallback.
 */
#include "document/SettingsDiff.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"

namespace pelion {
namespace {

using S = SettingId;

// Pairs a setting with the message id of its screen label; the table is searched linearly and the
// first row for an id wins.
struct SettingLabelRow {
    S id;
    uint32_t labelId;
};

// The label of each setting a screen shows in a row of its own, from the screens' row tables
// (the first row where a setting stands on several). Table columns (ID list, messages, ports)
// and settings no screen edits have none: they are named by their key.
constexpr SettingLabelRow kSettingLabels[] = {
    {S::Sel, 8652},
    {S::IdListTop, 8653},
    {S::AllCallDisp, 8654},
    {S::Mode, 9152},
    {S::DispItem, 9202},
    {S::DaylightSave, 9237},
    {S::DispName, 9203},
    {S::LcdDestMode, 9204},
    {S::DateType, 9209},
    {S::SwHistory, 9226},
    {S::TalkgrpSel, 9222},
    {S::DispNwsel, 9245},
    {S::NwSel, 9246},
    {S::Simsel, 9241},
    {S::IconGps, 9255},
    {S::Backlight, 9205},
    {S::Contrast, 9260},
    {S::BacklightMic, 9207},
    {S::ContrastMic, 9261},
    {S::ExtioOptHornOutTimer, 9842},
    {S::ExtioOptAuxOutTimer, 9843},
    {S::ExtioSerialSpeed, 9851},
    {S::ExtioSerialMode, 9852},
    {S::ExtioEpttMicsel, 9861},
    {S::ExtioPortIo, 9705},
    {S::ExtioPortActive, 9706},
    {S::ExtioPortFunc, 9707},
    {S::OptExkeyOnetouchIdType, 8953},
    {S::OptExkeyOnetouchId, 8954},
    {S::OptExkeyMsgIdx, 8956},
    {S::Bluetooth, 8552},
    {S::BtAutocon, 8554},
    {S::BtScoLink, 8555},
    {S::PttMicSw, 8559},
    {S::BtAfout, 8565},
    {S::BtVolLink, 8586},
    {S::BtEc, 8582},
    {S::BtEcGain, 8583},
    {S::BtEcDelay, 8584},
    {S::BtNc, 8585},
    {S::BtHsSaving, 8590},
    {S::BtHsOtPtt, 8591},
    {S::DispBtOtPtt, 8593},
    {S::BtHsPttBeep, 8592},
    {S::EmerEnabled, 7503},
    {S::EmerMicGain, 7513},
    {S::EmerHistoryBtn, 7512},
    {S::EmerStartTime, 7504},
    {S::EmerEndTime, 7505},
    {S::EmerTxTone, 7506},
    {S::EmerTxToneVol, 7507},
    {S::EmerIdType, 7508},
    {S::EmerId, 7509},
    {S::EmerAutoTx, 7514},
    {S::EmerStopAnswer, 7510},
    {S::EmerStopTime, 7511},
    {S::EmerRcvRxTone, 7551},
    {S::EmerRcvRxToneVol, 7552},
    {S::EmerLwEnabled, 7560},
    {S::EmerLwMoniTime, 7561},
    {S::EmerLwWarnTime, 7562},
    {S::EmerLwPttDelayTime, 7563},
    {S::HangerAction, 8635},
    {S::IgnitionSw, 8642},
    {S::IgnitionDelay, 8643},
    {S::AdminPass, 8912},
    {S::StatusFilter, 8916},
    {S::StatusFilterPolicy, 8917},
    {S::Iccid, 3002},
    {S::CallId, 3015},
    {S::MsgTx, 8752},
    {S::MsgTop, 8753},
    {S::Ipaddr, 4002},
    {S::Subnet, 4003},
    {S::DefGw, 4004},
    {S::Dns1, 4005},
    {S::Dns2, 4006},
    {S::NoServiceTone, 9192},
    {S::OptKey, 8952},
    {S::OptKeyOnetouchIdType, 8953},
    {S::OptKeyOnetouchId, 8954},
    {S::OptKeyMsgIdx, 8956},
    {S::OptKeyRxMuteAutoRel, 8958},
    {S::OptKeyRxMuteAutoTime, 8959},
    {S::OptKeyDiscPhone, 8957},
    {S::StatTx, 8852},
    {S::RmonReqRx, 8942},
    {S::RmonIdSw, 8946},
    {S::RmonId, 8943},
    {S::RmonReqTx, 8944},
    {S::RmonTime, 8945},
    {S::RxEndIndiTone, 8102},
    {S::RxEndGroupTone, 8103},
    {S::RxEndAllTone, 8104},
    {S::RxEndTelTone, 8105},
    {S::MsgTone, 8202},
    {S::MsgToneCnt, 8204},
    {S::ToneVol, 8006},
    {S::CallIndiTone, 8052},
    {S::CallIndiToneNotice, 8053},
    {S::CallIndiToneCnt, 8054},
    {S::CallGroupTone, 8056},
    {S::CallGroupToneNotice, 8057},
    {S::CallGroupToneCnt, 8058},
    {S::CallAllTone, 8060},
    {S::CallAllToneNotice, 8061},
    {S::CallAllToneCnt, 8062},
    {S::CallTelTone, 8064},
    {S::CallTelToneNotice, 8065},
    {S::CallTelToneCnt, 8066},
    {S::JitterSize, 8253},
    {S::TalkBackTimePhone, 8152},
    {S::TalkBackTime, 8153},
    {S::TalkBackTimeEmer, 8156},
    {S::TalkBackCalling, 8154},
    {S::AccessPass, 9292},
    {S::CmdmicIdType, 8984},
    {S::TenkeyCallInhibit, 8993},
    {S::OptTenkey, 8987},
    {S::TenkeySearchIdlist, 8994},
    {S::KeyTone, 9102},
    {S::KeyToneGain, 9103},
    {S::RadioToneGain, 9052},
    {S::DefIdType, 3052},
    {S::DefId, 3056},
    {S::DefIdListTalkgrp, 3057},
    {S::MicGain, 3352},
    {S::AutoTxMicsel, 3358},
    {S::EarVox, 3355},
    {S::EarNc, 3356},
    {S::EarEc, 3374},
    {S::VoxAttackTime, 3380},
    {S::VoxReleaseTime, 3381},
    {S::VoxDelay, 3382},
    {S::VoxThresh, 3383},
    {S::TxInhibit, 3155},
    {S::StandbyCall, 3157},
    {S::PriCall, 3302},
    {S::TxStartIndiTone, 3202},
    {S::TxStartGroupTone, 3203},
    {S::TxStartAllTone, 3204},
    {S::TxStartTelTone, 3205},
    {S::Tac, 3102},
    {S::TacOkTone, 3103},
    {S::TacNgTone, 3104},
    {S::AudioAfMin, 9872},
    {S::AudioAfMax, 9873},
    {S::UtcOffset, 9236},
};

// The keys of the lines the document's writer sends to the radio.
std::unordered_set<std::u16string> RadioKeys(const CloneSoftDoc& doc) {
    // The lines are whatever WriteConfiguration appends for the document; each key is the text
    // before the first '=', or the whole line when it holds none.
    std::vector<std::u16string> lines;
    doc.WriteConfiguration(lines, false);
    std::unordered_set<std::u16string> keys;
    for (const std::u16string& line : lines)
        keys.insert(line.substr(0, line.find(u'=')));
    return keys;
}

}  // namespace

uint32_t SettingLabelId(SettingId id) {
    // Linear search over kSettingLabels; a setting with no row yields 0, which SettingLabel treats
    // as having no label.
    const auto row = std::find_if(std::begin(kSettingLabels), std::end(kSettingLabels),
                                  [id](const SettingLabelRow& r) { return r.id == id; });
    return row != std::end(kSettingLabels) ? row->labelId : 0;
}

std::u16string SettingLabel(SettingId id, int element) {
    const uint32_t labelId = SettingLabelId(id);
    // GetLangText is consulted only for a real id; otherwise the element key stands in as the
    // label.
    return labelId != 0 ? GetLangText(labelId) : ElementKey(id, element);
}

SettingsDiff DiffSettings(const CloneSoftDoc& a, const CloneSoftDoc& b,
                          const SettingsDiffOptions& options) {
    // onlySentFromA alone also switches on the radio rules, even when both sources are Document,
    // because it needs A's sent keys.
    const bool fromRadio =
        options.a == DiffSource::Radio || options.b == DiffSource::Radio || options.onlySentFromA;
    // With a radio side, an element is compared where a side sends it to the radio: one that
    // neither sends is absent from both radio texts, whatever the documents keep for it.
    std::unordered_set<std::u16string> sent;
    if (fromRadio) {
        sent = RadioKeys(a);
        // Without onlySentFromA the keys of both writers count, so an element sent by either side
        // is compared.
        if (!options.onlySentFromA) sent.merge(RadioKeys(b));
    }
    SettingsDiff diff;
    ForEachElementInWriteOrder([&](SettingId id, int element) {
        const SettingDef& def = GetSettingDef(id);
        const std::u16string& key = ElementKey(id, element);
        const std::u16string& valueA = a.GetValue(id, 0, element);
        const std::u16string& valueB = b.GetValue(id, 0, element);
        if (fromRadio) {
            const bool notReported = def.Has(kNotRead) || def.Has(kComposedInFile) ||
                                     RadioGetsStandIn(a, id, element) ||
                                     RadioGetsStandIn(b, id, element);
            if (notReported) {
                diff.skipped.push_back(key);
                return;
            }
            // A radio holds its network settings whether or not a write sends them.
            const bool network = def.Has(kNetwork) && !options.onlySentFromA;
            if (!network && !sent.contains(key)) {
                // An unsent element with equal values is dropped silently; only unequal ones are
                // recorded as skipped, so a caller can tell they were not compared rather than
                // matched.
                if (valueA != valueB) diff.skipped.push_back(key);
                return;
            }
        }
        // Reached for every element when no radio rules apply, and otherwise only for elements
        // that passed the checks above; only unequal values become a difference.
        if (valueA == valueB) return;
        diff.differences.push_back({key, SettingLabel(id, element), valueA, valueB});
    });
    return diff;
}

}  // namespace pelion
