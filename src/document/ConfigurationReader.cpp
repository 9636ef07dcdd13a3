// CloneSoftDoc::ReadConfiguration: a configuration text (file or radio) into the document.

#include <cstdint>
#include <string>

#include "document/AccessPass.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "lang/LangText.h"

namespace pelion {
namespace {

using S = SettingId;

// Texts that are cut to their byte limit instead of being rejected, and the message that
// reports the cut: entry number, text as read, text as kept.
struct CutText {
    S id;
    uint32_t messageId;
};
constexpr CutText kCutTexts[] = {
    {S::Name, kMsgIdNameShortened},
    {S::Msg, kMsgIdMessageShortened},
    {S::Stat, kMsgIdStatusShortened},
};

// The ID-list fields in reading order; Name is the one the catalogue walk meets first.
constexpr S kIdEntryFields[] = {S::Name, S::Yomi, S::IdType, S::Id, S::Number};

bool IsIdEntryField(S id) {
    for (const S field : kIdEntryFields) {
        if (field == id) return true;
    }
    return false;
}

class Reader {
  public:
    Reader(CloneSoftDoc& doc, const CIniData& map, bool fromFile)
        : doc_(doc), map_(map), fromFile_(fromFile) {}

    bool Read(std::vector<std::u16string>& warnings) {
        warnings_ = &warnings;
        doc_.ApplyDefaults();
        doc_.networkReadOnly = true;
        doc_.remoteAccessReadOnly = true;

        // The catalogue's order is the reading order: gps_notice after gps, all_call_disp after
        // id_list_top (so that a file's all_call_disp wins over the side effect of "0").
        const auto defs = AllSettingDefs();
        for (int position = 0; position < static_cast<int>(defs.size()); ++position) {
            const S id = SettingIdAt(position);
            const SettingDef& def = defs[static_cast<size_t>(position)];
            if (def.Has(kNotRead)) continue;
            if (id == S::Name) {
                ReadIdList();
            } else if (IsIdEntryField(id)) {
                // read with their entry in ReadIdList
            } else if (id == S::AccessPass) {
                ReadAccessPass();
            } else if (id == S::CsFileInfoName) {
                // after the walk, when call_id and disp_name are known
            } else {
                for (int slot = 0; slot < def.ElementCount(); ++slot) {
                    ReadElement(id, ElementIndexAt(def, slot));
                }
                if (def.Has(kSetsGps)) AlignGpsNotice(id);
            }
        }
        ReadFileInfo();
        return result_;
    }

  private:
    // The text the map holds for one element; a missing key gives the current value (the
    // default just applied), or the empty text for the values only the radio reports. The view
    // lives as long as the map and the element's value stay unchanged.
    std::u16string_view Lookup(S id, int element) const {
        const SettingDef& def = GetSettingDef(id);
        const std::u16string& key = ElementKey(id, element);
        if (def.Has(kReadEmptyDefault)) return map_.GetValue(key, {});
        return map_.GetValue(key, doc_.GetValue(id, 0, element));
    }

    // Reads one element through its setter; returns the setter's verdict and, when asked,
    // leaves the text offered to it in `offered`.
    int ReadElement(S id, int element, std::u16string* offered = nullptr) {
        std::u16string_view value = Lookup(id, element);
        // The writer drops CR and LF from every value, so a value read with them is taken as a
        // save would give it back: otherwise "1\r5" would be kept as 1 and saved as 15.
        std::u16string unbroken;
        if (value.find_first_of(u"\r\n") != std::u16string_view::npos) {
            for (const char16_t c : value) {
                if (c != u'\r' && c != u'\n') unbroken.push_back(c);
            }
            value = unbroken;
        }
        std::u16string kept;
        if (CutToLimit(id, element, value, kept)) value = kept;
        if (offered != nullptr) offered->assign(value);
        return doc_.SetValue(id, 0, element, value);
    }

    // Names, messages and status texts longer than their byte limit are cut, with a warning,
    // instead of being rejected. Returns true with the cut text in `kept`.
    bool CutToLimit(S id, int element, std::u16string_view value, std::u16string& kept) {
        for (const CutText& cut : kCutTexts) {
            if (cut.id != id) continue;
            const SettingDef& def = GetSettingDef(id);
            if (TruncateToBytes(value, static_cast<int>(ElementRuleOf(def, element).max), kept)) {
                warnings_->push_back(
                    FormatLangText(cut.messageId, static_cast<unsigned>(element + 1), value, kept));
                return true;
            }
        }
        return false;
    }

    // Bit 0 of gps_notice follows gps: a gps of "on" read from the text sets it, also when the
    // notice itself was rejected.
    void AlignGpsNotice(S notice) {
        if (doc_.GetGps(0) != u"on") return;
        const auto value = static_cast<uint32_t>(ReadDecimal(doc_.GetValue(notice, 0, 0)));
        doc_.SetValue(notice, 0, 0, FormatUnsigned(value | 1));
    }

    // An entry whose ID or number is rejected cannot be kept: it is reset, and from a file the
    // whole read counts as failed (the caller reverts to the defaults).
    void ReadIdList() {
        for (int entry = 0; entry < kIdListEntries; ++entry) {
            S rejected = S::Name;
            std::u16string rejectedText;
            bool reset = false;
            for (const S field : kIdEntryFields) {
                std::u16string offered;
                const int verdict = ReadElement(field, entry, &offered);
                if (verdict == 0 && (field == S::Id || field == S::Number) && !reset) {
                    reset = true;
                    rejected = field;
                    rejectedText = std::move(offered);
                }
            }
            if (!reset) continue;
            doc_.ResetIdEntry(0, entry);
            result_ = false;
            if (fromFile_) {
                warnings_->push_back(
                    FormatLangText(kMsgIdInvalidIdEntry, static_cast<unsigned>(entry + 1),
                                   ElementKey(rejected, entry), rejectedText));
            }
        }
    }

    void ReadAccessPass() {
        const std::u16string& key = ElementKey(S::AccessPass, 0);
        if (!fromFile_) {
            ReadElement(S::AccessPass, 0);
            return;
        }
        const std::u16string current = ScrambleAccessPass(doc_.GetAccessPass());
        doc_.SetAccessPass(UnscrambleAccessPass(map_.GetValue(key, current)));
    }

    // From a file the text is kept as read; from the radio it is composed like the writer does.
    void ReadFileInfo() {
        if (fromFile_) {
            ReadElement(S::CsFileInfoName, 0);
            return;
        }
        doc_.SetCsFileInfoName(doc_.GetCallId() + u" : " + doc_.GetDispName(0));
    }

    CloneSoftDoc& doc_;
    const CIniData& map_;
    const bool fromFile_;
    std::vector<std::u16string>* warnings_ = nullptr;
    bool result_ = true;
};

}  // namespace

ConfigurationReadResult CloneSoftDoc::ReadConfiguration(const CIniData& map, bool fromFile) {
    ConfigurationReadResult result;
    result.ok = Reader(*this, map, fromFile).Read(result.warnings);
    return result;
}

}  // namespace pelion
