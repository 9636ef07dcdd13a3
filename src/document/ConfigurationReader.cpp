// CloneSoftDoc::ReadConfiguration: a configuration text (file or radio) into the document.

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>

#include "document/AccessPass.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "document/RuleDescription.h"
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

bool IsIdEntryField(S id) {
    return std::find(std::begin(kIdEntryFields), std::end(kIdEntryFields), id) !=
           std::end(kIdEntryFields);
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
            if (id == kIdEntryFields[0]) {
                ReadIdList();  // the first field of an entry stands for the whole ID list
            } else if (IsIdEntryField(id)) {
                // read with their entry in ReadIdList
            } else if (def.Has(kComposedInFile)) {
                composed_ = id;  // after the walk, when what it is composed of is known
            } else if (def.Has(kScrambledInFile) && fromFile_) {
                ReadScrambled(id);
            } else {
                for (int slot = 0; slot < def.ElementCount(); ++slot) {
                    ReadElement(id, ElementIndexAt(def, slot));
                }
                if (def.Has(kSetsGps)) AlignGpsNotice(id);
            }
        }
        if (composed_) ReadComposed(*composed_);
        if (fromFile_) ReportUnreadLines();
        return result_;
    }

  private:
    // The text the map holds for one element; a missing key gives the current value (the
    // default just applied), or the empty text for the values only the radio reports. The view
    // lives as long as the map and the element's value stay unchanged. `present` tells whether
    // the text holds the key.
    std::u16string_view Lookup(S id, int element, bool& present) const {
        const std::u16string* found = map_.Find(ElementKey(id, element));
        present = found != nullptr;
        if (present) return *found;
        if (GetSettingDef(id).Has(kReadEmptyDefault)) return {};
        return doc_.GetValue(id, 0, element);
    }

    // Reads one element through its setter; returns the setter's verdict and, when asked,
    // leaves the text offered to it in `offered`. A value of a file that the setter refuses is
    // reported unless `reportRefusal` is false (the caller reports it its own way).
    int ReadElement(S id, int element, std::u16string* offered = nullptr,
                    bool reportRefusal = true) {
        bool present = false;
        const std::u16string_view read = Lookup(id, element, present);
        std::u16string_view value = read;
        std::u16string unbroken;
        if (value.find_first_of(u"\r\n") != std::u16string_view::npos) {
            AppendWithoutLineBreaks(unbroken, value);
            value = unbroken;
        }
        std::u16string kept;
        if (CutToLimit(id, element, value, kept)) value = kept;
        if (offered != nullptr) offered->assign(value);
        const int verdict = doc_.SetValue(id, 0, element, value);
        if (verdict == 0 && present && fromFile_ && reportRefusal) {
            const SettingDef& def = GetSettingDef(id);
            warnings_->push_back(FormatLangText(kMsgValueRefused, ElementKey(id, element), read,
                                                DescribeSettingRule(ElementRuleOf(def, element)),
                                                doc_.GetValue(id, 0, element)));
        }
        return verdict;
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
                // A refused ID or number is reported as the invalid entry it makes.
                const bool identity = field == S::Id || field == S::Number;
                const int verdict = ReadElement(field, entry, &offered, !identity);
                if (verdict == 0 && identity && !reset) {
                    reset = true;
                    rejected = field;
                    rejectedText = std::move(offered);
                }
            }
            if (!reset) continue;
            doc_.ResetIdEntry(0, entry);
            result_ = false;
            if (fromFile_) {
                warnings_->push_back(FormatLangText(kMsgIdInvalidIdEntry,
                                                    static_cast<unsigned>(entry + 1),
                                                    ElementKey(rejected, entry), rejectedText));
            }
        }
    }

    // A file holds the value scrambled; a missing key keeps the current value. A text that
    // holds no scrambled value (typed in by hand, damaged) gives the empty value, with a word.
    void ReadScrambled(S id) {
        const std::u16string& key = ElementKey(id, 0);
        const std::u16string* found = map_.Find(key);
        if (found == nullptr) return;
        const std::optional<std::u16string> unscrambled = TryUnscrambleAccessPass(*found);
        if (!unscrambled) warnings_->push_back(FormatLangText(kMsgScrambledUnreadable, key));
        const std::u16string value = unscrambled.value_or(std::u16string());
        if (doc_.SetValue(id, 0, 0, value) == 0) {
            warnings_->push_back(FormatLangText(
                kMsgValueRefused, key, *found,
                DescribeSettingRule(ElementRuleOf(GetSettingDef(id), 0)), doc_.GetValue(id, 0, 0)));
        }
    }

    // From a file the text is kept as read; from the radio it is composed as a file stores it.
    void ReadComposed(S id) {
        if (fromFile_) {
            ReadElement(id, 0);
        } else {
            doc_.SetValue(id, 0, 0, doc_.ComposeFileInfoName());
        }
    }

    // Lines of a file that no setting took, and keys given more than once, in file order. A
    // line whose key starts with ";" is a comment.
    void ReportUnreadLines() {
        for (const std::u16string_view key : map_.KeysInOrder()) {
            if (key.starts_with(u';')) continue;
            const std::u16string_view value = map_.GetValue(key, {});
            if (!FindSettingByKey(key)) {
                warnings_->push_back(FormatLangText(kMsgUnknownKey, key, value));
            } else if (const unsigned times = map_.TimesSet(key); times > 1) {
                warnings_->push_back(FormatLangText(kMsgRepeatedKey, key, times, value));
            }
        }
    }

    CloneSoftDoc& doc_;
    const CIniData& map_;
    const bool fromFile_;
    std::vector<std::u16string>* warnings_ = nullptr;
    bool result_ = true;
    std::optional<S> composed_;
};

}  // namespace

ConfigurationReadResult CloneSoftDoc::ReadConfiguration(const CIniData& map, bool fromFile) {
    ConfigurationReadResult result;
    result.ok = Reader(*this, map, fromFile).Read(result.warnings);
    return result;
}

}  // namespace pelion
