/*
 * Lists the catalogue's configuration keys that match a user pattern. MatchesKeyPattern decides
 * each match through GlobMatch; a pattern without wildcards becomes "*pattern*", so it matches
 * anywhere in the key. ListSettingKeys walks every setting in catalogue order and every element
 * within it. It folds consecutive matching elements of a numbered setting that share rule and
 * default into one ranged line.
 */
#include "cli/SettingKeyList.h"

#include "document/RuleDescription.h"
#include "document/SettingCatalogue.h"

namespace pelion::cli {
namespace {

// Folds only ASCII A to Z; every other character, non-ASCII letters included, must match exactly.
char16_t FoldCase(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// An iterative glob match that keeps one backtrack point. On a mismatch after a "*", the star
// swallows one more text character and matching resumes just after the star. For text "abcd" and
// glob "a*d", the star first takes nothing and fails at b, then takes b and fails at c, then takes
// c, after which d matches.
bool GlobMatch(std::u16string_view text, std::u16string_view glob) {
    size_t t = 0;
    size_t g = 0;
    // Where the last "*" was and the text position it has swallowed up to, for backtracking.
    size_t starGlob = std::u16string_view::npos;
    size_t starText = 0;
    while (t < text.size()) {
        if (g < glob.size() && glob[g] == u'*') {
            starGlob = g++;
            starText = t;
        } else if (g < glob.size() && (glob[g] == u'?' || FoldCase(glob[g]) == FoldCase(text[t]))) {
            ++g;
            ++t;
        } else if (starGlob != std::u16string_view::npos) {
            g = starGlob + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // Once the text is used up, any stars left at the end of the glob match the empty rest.
    while (g < glob.size() && glob[g] == u'*')
        ++g;
    return g == glob.size();
}

}  // namespace

bool MatchesKeyPattern(std::u16string_view key, std::u16string_view pattern) {
    // A "*" or "?" anywhere makes the pattern a whole-key glob as given. The empty pattern becomes
    // "**" and so matches every key.
    if (pattern.find_first_of(u"*?") != std::u16string_view::npos) return GlobMatch(key, pattern);
    const std::u16string contains = u"*" + std::u16string(pattern) + u"*";
    return GlobMatch(key, contains);
}

std::vector<SettingKeyLine> ListSettingKeys(std::u16string_view pattern, bool everyElement) {
    std::vector<SettingKeyLine> lines;
    const auto defs = AllSettingDefs();
    for (int position = 0; position < static_cast<int>(defs.size()); ++position) {
        const SettingId id = SettingIdAt(position);
        const SettingDef& def = defs[static_cast<size_t>(position)];
        // Ranges are made only for numbered settings, and only when the caller did not ask for
        // every element.
        const bool ranges = !everyElement && def.shape.kind == KeyShape::Kind::Numbered;
        // Whether the last line is this setting's element just before, and can take this
        // element into its range; the range's first key.
        bool extendable = false;
        std::u16string first;
        for (int slot = 0; slot < def.ElementCount(); ++slot) {
            const int element = ElementIndexAt(def, slot);
            const std::u16string& key = ElementKey(id, element);
            // A non-matching element ends any run, so matches on either side of it become separate
            // lines.
            if (!MatchesKeyPattern(key, pattern)) {
                extendable = false;
                continue;
            }
            SettingKeyLine line{key, DescribeSettingRule(ElementRuleOf(def, element)),
                                std::u16string(ElementDefault(def, element))};
            // Merges only when the last line is this setting's directly preceding element and has
            // the same rule and default. For example, matching key_01_01, key_01_02 and key_01_03
            // with equal rules give one line, "key_01_01..key_01_03", because the first key is
            // kept and the last one is replaced each time.
            if (extendable && lines.back().rule == line.rule &&
                lines.back().defaultValue == line.defaultValue) {
                lines.back().key = first + u".." + key;
                continue;
            }
            first = key;
            lines.push_back(std::move(line));
            // The line of a setting that is not numbered never extends, so each of its elements
            // gets a line of its own.
            extendable = ranges;
        }
    }
    return lines;
}

}  // namespace pelion::cli
