// ImportIdList: the records of an ID-list CSV file into the document, with a line for every
// record that is not taken as written.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "document/CloneSoftDoc.h"
#include "document/IdListCsv.h"
#include "document/RuleDescription.h"
#include "lang/LangText.h"
#include "text/TextHelpers.h"

namespace pelion {
namespace {

using S = SettingId;

constexpr uint32_t kMsgImportReadError = 2111;
constexpr uint32_t kMsgNameShortened = 2155;  // entry number, name as read, shortened name
// Line number first, then as the text says.
constexpr uint32_t kMsgTooFewFields = 5030;    // line, fields found
constexpr uint32_t kMsgBadEntryNumber = 5031;  // line, the field
constexpr uint32_t kMsgUnknownType = 5032;     // line, entry, the field, the accepted words
constexpr uint32_t kMsgNoName = 5033;          // line, entry
constexpr uint32_t kMsgFieldRefused = 5034;    // line, entry, key, value, what it accepts
constexpr uint32_t kMsgYomiRefused = 5035;     // line, entry, key, value, what it accepts
constexpr uint32_t kMsgEntryRepeated = 5036;   // line, entry, line of the earlier record
constexpr uint32_t kMsgNoEntries = 5037;

constexpr int kNameMaxBytes = 32;
constexpr size_t kMinFields = 4;

struct TypeWord {
    std::u16string word;
    std::u16string_view type;
};

// The words of the English and the Japanese file (so that a file written under the other
// language imports too) and the stored types themselves, for files that scripts write.
std::vector<TypeWord> AcceptedTypeWords() {
    std::vector<TypeWord> words;
    for (const IdTypeWord& type : kIdTypeWords) {
        for (std::u16string& word : GetLangTextInShippedLanguages(type.messageId))
            words.push_back({std::move(word), type.type});
        words.push_back({std::u16string(type.type), type.type});
    }
    return words;
}

// The user's own words, for the message that lists what the type column may hold.
std::u16string OwnTypeWords() {
    std::u16string list;
    for (const IdTypeWord& type : kIdTypeWords) {
        if (!list.empty()) list += u", ";
        list += GetLangText(type.messageId);
    }
    return list;
}

bool StartsWithDigit(std::u16string_view field) {
    return !field.empty() && field.front() >= u'0' && field.front() <= u'9';
}

// A record of an exported free entry: no type and nothing else.
bool IsFreeEntry(const std::vector<std::u16string>& fields) {
    for (size_t column = 1; column < fields.size(); ++column) {
        if (!fields[column].empty()) return false;
    }
    return true;
}

// Applies the records to a list of its own, free entries at the start, so that a file of which
// nothing can be taken leaves the document alone.
class Importer {
  public:
    explicit Importer(std::vector<std::u16string>& warnings)
        : warnings_(warnings), words_(AcceptedTypeWords()) {}

    void Apply(const CsvRecord& record, bool mayBeHeader) {
        const std::vector<std::u16string>& fields = record.fields;
        const auto line = static_cast<unsigned>(record.line);
        if (mayBeHeader && !StartsWithDigit(fields.front())) return;
        if (fields.size() < kMinFields) {
            Warn(FormatLangText(kMsgTooFewFields, line, static_cast<unsigned>(fields.size())));
            return;
        }
        const int32_t number = ReadDecimal(fields[0]);
        if (number < 1 || number > kIdListEntries) {
            Warn(FormatLangText(kMsgBadEntryNumber, line, fields[0]));
            return;
        }
        const auto entryNumber = static_cast<unsigned>(number);
        const int entry = number - 1;
        const bool free = IsFreeEntry(fields);
        const TypeWord* type = free ? nullptr : FindType(fields[1]);
        if (!free && type == nullptr) {
            Warn(FormatLangText(kMsgUnknownType, line, entryNumber, fields[1], OwnTypeWords()));
            return;
        }
        if (const size_t earlier = lineOf_[static_cast<size_t>(entry)]; earlier != 0) {
            Warn(FormatLangText(kMsgEntryRepeated, line, entryNumber,
                                static_cast<unsigned>(earlier)));
        }
        lineOf_[static_cast<size_t>(entry)] = record.line;
        ++taken_;
        list_.ResetIdEntry(0, entry);
        if (!free) ApplyEntry(fields, line, entry, type->type);
    }

    size_t Taken() const { return taken_; }

    // Gives the document the imported list through its setters: only what differs changes,
    // and marks the document modified.
    void CopyTo(CloneSoftDoc& doc) const {
        for (int entry = 0; entry < kIdListEntries; ++entry) {
            for (const S field : kIdEntryFields)
                doc.SetValue(field, 0, entry, list_.GetValue(field, 0, entry));
        }
    }

  private:
    const TypeWord* FindType(std::u16string_view word) const {
        for (const TypeWord& type : words_) {
            if (type.word == word) return &type;
        }
        return nullptr;
    }

    void ApplyEntry(const std::vector<std::u16string>& fields, unsigned line, int entry,
                    std::u16string_view type) {
        const auto entryNumber = static_cast<unsigned>(entry + 1);
        std::u16string name = fields[3];
        if (std::u16string cut; TruncateToBytes(name, kNameMaxBytes, cut) == 1) {
            Warn(FormatLangText(kMsgNameShortened, entryNumber, name, cut));
            name = std::move(cut);
        }
        if (name.empty()) {
            Warn(FormatLangText(kMsgNoName, line, entryNumber));
            list_.ResetIdEntry(0, entry);
            return;
        }
        list_.SetIdType(0, entry, type);
        const S identity = type == u"tel" ? S::Number : S::Id;
        for (const auto& [field, value] : {std::pair{S::Name, std::u16string_view(name)},
                                           std::pair{identity, std::u16string_view(fields[2])}}) {
            if (list_.SetValue(field, 0, entry, value) == 0) {
                Warn(Refusal(kMsgFieldRefused, line, entry, field, value));
                list_.ResetIdEntry(0, entry);
                return;
            }
        }
        if (fields.size() > kMinFields && list_.SetYomi(0, entry, fields[4]) == 0) {
            Warn(Refusal(kMsgYomiRefused, line, entry, S::Yomi, fields[4]));
        }
    }

    static std::u16string Refusal(uint32_t message, unsigned line, int entry, S field,
                                  std::u16string_view value) {
        const SettingDef& def = GetSettingDef(field);
        return FormatLangText(message, line, static_cast<unsigned>(entry + 1),
                              std::u16string(def.key.begin(), def.key.end()), value,
                              DescribeSettingRule(ElementRuleOf(def, entry)));
    }

    void Warn(std::u16string line) { warnings_.push_back(std::move(line)); }

    std::vector<std::u16string>& warnings_;
    const std::vector<TypeWord> words_;
    CloneSoftDoc list_;
    std::array<size_t, kIdListEntries> lineOf_{};
    size_t taken_ = 0;
};

}  // namespace

CsvImportResult ImportIdList(CloneSoftDoc& doc, const std::filesystem::path& path) {
    CsvImportResult result;
    std::vector<CsvRecord> records;
    result.error = ReadCsvFile(path, records, &result.encoding);
    if (result.error != 0) {
        result.errorText = GetLangText(kMsgImportReadError);
        return result;
    }

    Importer importer(result.warnings);
    for (size_t i = 0; i < records.size(); ++i)
        importer.Apply(records[i], i == 0);
    records = {};
    if (importer.Taken() == 0) {
        result.error = kCsvNoEntries;
        result.errorText = GetLangText(kMsgNoEntries);
        return result;
    }

    importer.CopyTo(doc);
    WarningListHint hint;
    hint.lines = result.warnings;
    doc.UpdateAllViews(HintConfigurationRead, &hint);
    return result;
}

}  // namespace pelion
