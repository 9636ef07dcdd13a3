/*
 * Registers the subcommands that work on settings files and ID-list CSV files. All share one
 * FileArguments, held by a shared_ptr so each callback keeps it alive after registration returns;
 * CLI11 fills its fields during parse, then the chosen subcommand's callback runs its Run function
 * and stores the result in the caller's exitCode. Commands that read a settings file load it
 * strictly, so a file reverted to defaults stops them with exit 1; commands that change a file
 * save to -o or back to the input.
 */
#include "cli/FileCommands.h"

#include <CLI/CLI.hpp>

#include <string>
#include <system_error>
#include <vector>

#include "cli/CliContext.h"
#include "cli/CliMessages.h"
#include "cli/DocumentFiles.h"
#include "cli/SettingKeyList.h"
#include "document/CIniData.h"
#include "document/CloneSoftDoc.h"
#include "document/IdListCsv.h"
#include "document/RuleDescription.h"
#include "lang/LangText.h"
#include "text/Utf8.h"

namespace pelion::cli {
namespace {

// Shared state of the commands: CLI11 binds positional arguments to these.
struct FileArguments {
    // The settings file read by every command but new and keys.
    std::string input;
    // The file written by new and convert, and the -o of set and import; empty there means saving
    // in place.
    std::string output;
    std::string csv;
    // Bound by get to its keys and by set to its KEY=VALUE pairs.
    std::vector<std::string> keys;
    std::string pattern;
    // Only the export reads it; CLI11 limits it to "utf-16" or "utf-8".
    std::string encoding = "utf-16";
    bool radio = false;
    bool hex = false;
    // The --elements flag of keys.
    bool everyElement = false;
};

// Where a command that changes a file saves it: -o, else the file itself.
const std::string& SaveTarget(const FileArguments& args) {
    // Returns a reference into `args`, valid as long as `args` is.
    return args.output.empty() ? args.input : args.output;
}

// Reports every key that names no setting; false when there was one.
bool KnownKeys(const CliContext& context, const std::vector<std::u16string>& keys) {
    // Checks every key before returning, so one run names all unknown keys, not just the first.
    bool known = true;
    for (const std::u16string& key : keys) {
        if (FindSettingByKey(key)) continue;
        context.Error(ToUtf8(FormatLangText(kMsgUnknownSettingKey, key)));
        known = false;
    }
    return known;
}

int RunNew(const CliContext& context, const FileArguments& args) {
    CloneSoftDoc doc;
    // A default document goes straight to OUT; nothing is loaded.
    return SaveDocument(context, doc, args.output) ? kExitOk : kExitFailure;
}

// The file's warnings and the verdict go to stdout: they are what the command is asked for.
int RunCheck(const CliContext& context, const FileArguments& args) {
    CloneSoftDoc doc;
    // Warnings go to stdout here, since they are this command's result; their count decides the
    // verdict.
    const LoadReport report = LoadDocument(context, doc, args.input, context.out);
    if (report.outcome == LoadOutcome::Failed) return kExitFailure;
    const std::u16string file = PathText(args.input);
    // Clean only when the file loaded without reverting and gave no warning; a reverted file, or
    // one loaded with 3 warnings, prints the warning count and exits 1.
    if (report.outcome == LoadOutcome::Loaded && report.warningCount == 0) {
        context.Print(FormatLangText(kMsgCheckClean, file, report.encoding));
        return kExitOk;
    }
    context.Print(FormatLangText(kMsgCheckWarnings, file, report.encoding, report.warningCount));
    return kExitFailure;
}

int RunConvert(const CliContext& context, const FileArguments& args) {
    CloneSoftDoc doc;
    if (!LoadDocumentStrict(context, doc, args.input)) return kExitFailure;
    return SaveDocument(context, doc, args.output) ? kExitOk : kExitFailure;
}

int RunGet(const CliContext& context, const FileArguments& args) {
    std::vector<std::u16string> keys;
    for (const std::string& key : args.keys)
        keys.push_back(FromUtf8(key));
    // Keys are checked before the file is opened, so an unknown key exits 2 even when the file is
    // missing.
    if (!KnownKeys(context, keys)) return kExitUsage;
    CloneSoftDoc doc;
    if (!LoadDocumentStrict(context, doc, args.input)) return kExitFailure;
    for (const std::u16string& key : keys)
        context.Print(key + u"=" + *doc.FindValueByKey(key));
    return kExitOk;
}

// All or nothing: the file is saved only when every value is accepted.
int RunSet(const CliContext& context, const FileArguments& args) {
    struct Pair {
        std::u16string key;
        std::u16string value;
    };
    std::vector<Pair> pairs;
    bool wellFormed = true;
    for (const std::string& text : args.keys) {
        // Splits at the first '=', so the value may hold '=': "a=b=c" gives key "a" and value
        // "b=c"; "=x" gives an empty key, which KnownKeys then reports.
        const size_t equals = text.find('=');
        if (equals == std::string::npos) {
            context.Error(ToUtf8(FormatLangText(kMsgNotAPair, FromUtf8(text))));
            wellFormed = false;
            continue;
        }
        pairs.push_back({FromUtf8(text.substr(0, equals)), FromUtf8(text.substr(equals + 1))});
    }
    std::vector<std::u16string> keys;
    for (const Pair& pair : pairs)
        keys.push_back(pair.key);
    // Malformed pairs and unknown keys are all reported before returning; with either, the file is
    // not read.
    if (!KnownKeys(context, keys) || !wellFormed) return kExitUsage;

    CloneSoftDoc doc;
    if (!LoadDocumentStrict(context, doc, args.input)) return kExitFailure;
    unsigned refused = 0;
    for (const Pair& pair : pairs) {
        // Values are applied in order to one document, so a later pair for the same key replaces
        // an earlier one; a setter result other than 1 counts as refused.
        if (doc.SetValueByKey(pair.key, pair.value) == 1) continue;
        ++refused;
        // The dereference is covered by KnownKeys; the rule text tells what the setting would
        // accept.
        const SettingElement element = *FindSettingByKey(pair.key);
        const SettingRule& rule = ElementRuleOf(GetSettingDef(element.id), element.element);
        context.Error(ToUtf8(
            FormatLangText(kMsgSetRefused, pair.key, pair.value, DescribeSettingRule(rule))));
    }
    const std::string& target = SaveTarget(args);
    // Checked only after every pair was tried, so each refused value has its own line before the
    // summary, and the document is dropped unsaved.
    if (refused != 0) {
        context.Error(ToUtf8(FormatLangText(kMsgSetNothingSaved, PathText(target), refused)));
        return kExitRejected;
    }
    if (!SaveDocument(context, doc, target)) return kExitFailure;
    // What the file holds now, in the form the setters keep ("321" becomes "00321").
    for (const Pair& pair : pairs)
        context.Print(pair.key + u"=" + *doc.FindValueByKey(pair.key));
    return kExitOk;
}

int RunKeys(const CliContext& context, const FileArguments& args) {
    const std::u16string pattern = FromUtf8(args.pattern);
    const std::vector<SettingKeyLine> lines = ListSettingKeys(pattern, args.everyElement);
    // An empty list is a failure (exit 1), not an empty result.
    if (lines.empty()) {
        context.Error(ToUtf8(FormatLangText(kMsgNoKeyMatches, pattern)));
        return kExitFailure;
    }
    for (const SettingKeyLine& line : lines)
        context.Print(line.key + u"\t" + line.rule + u"\t" + line.defaultValue);
    return kExitOk;
}

int RunLines(const CliContext& context, const FileArguments& args) {
    CloneSoftDoc doc;
    if (!LoadDocumentStrict(context, doc, args.input)) return kExitFailure;
    std::vector<std::u16string> lines;
    // --radio inverts the writer's toFile flag, so the default gives a file's lines.
    doc.WriteConfiguration(lines, !args.radio);
    if (args.hex) {
        // The hex text is written as it is, without the newline Print would add.
        context.out << ToUtf8(CIniData::BuildHexText(lines));
    } else {
        for (const std::u16string& line : lines)
            context.Print(line);
    }
    return kExitOk;
}

int RunIdListExport(const CliContext& context, const FileArguments& args) {
    CloneSoftDoc doc;
    if (!LoadDocumentStrict(context, doc, args.input)) return kExitFailure;
    const CsvExportEncoding encoding =
        args.encoding == "utf-8" ? CsvExportEncoding::Utf8WithMark : CsvExportEncoding::Utf16Le;
    const CsvExportResult result = ExportIdList(doc, args.csv, encoding);
    if (!result.ok) {
        context.Error(ToUtf8(result.error));
        return kExitFailure;
    }
    return kExitOk;
}

// The CSV file's warnings go to stderr, the summary to stdout.
int RunIdListImport(const CliContext& context, const FileArguments& args) {
    CloneSoftDoc doc;
    if (!LoadDocumentStrict(context, doc, args.input)) return kExitFailure;
    const CsvImportResult result = ImportIdList(doc, args.csv);
    for (const std::u16string& line : result.warnings)
        context.err << ToUtf8(line) << '\n';
    const std::u16string csv = PathText(args.csv);
    // With no usable record the encoding the file was read as is reported before the error itself.
    if (result.error == kCsvNoEntries) {
        context.Error(ToUtf8(FormatLangText(kMsgFileReadAs, csv, result.encoding)));
    }
    if (result.error != 0) {
        std::u16string text = result.errorText;
        // The system's reason, where the number is one (kCsvInvalidData is not).
        if (result.error > 0 && result.error != kCsvInvalidData) {
            text += u" " + FromUtf8(std::system_category().message(result.error));
        }
        context.Error(args.csv, text);
        return kExitFailure;
    }
    const std::string& target = SaveTarget(args);
    // Saved only after a successful import; any import error returns above and leaves the file as
    // it was.
    if (!SaveDocument(context, doc, target)) return kExitFailure;
    // Entries in use are counted from the document after the import.
    context.Print(FormatLangText(kMsgIdListImported, csv, result.encoding, CountIdEntriesInUse(doc),
                                 result.warnings.size(), PathText(target)));
    return kExitOk;
}

// Adds a subcommand whose callback runs `command` and stores its exit code.
CLI::App* AddCommand(CLI::App& parent, const char* name, const char* description,
                     const CliContext& context, int& exitCode,
                     int (*command)(const CliContext&, const FileArguments&),
                     const std::shared_ptr<FileArguments>& args) {
    // The subcommand is owned by `parent`; the pointer is returned so the caller can add its
    // options.
    CLI::App* sub = parent.add_subcommand(name, description);
    // `context` and `exitCode` are captured by reference and must outlive parse, as they do on
    // RunCli's stack; the function pointer and the shared arguments are captured by value.
    sub->callback([&context, &exitCode, command, args] { exitCode = command(context, *args); });
    return sub;
}

}  // namespace

void RegisterFileCommands(CLI::App& app, const CliContext& context, int& exitCode) {
    // One object for every subcommand; only one subcommand runs per parse, so fields bound by
    // several commands do not clash.
    auto args = std::make_shared<FileArguments>();

    CLI::App* create = AddCommand(app, "new", "Save a document with every setting at its default",
                                  context, exitCode, RunNew, args);
    // new binds OUT to `output`, the path SaveDocument writes.
    create->add_option("OUT", args->output, "settings file to write (.ini)")->required();

    CLI::App* check = AddCommand(
        app, "check", "Print each line of a settings file not taken as written, and its encoding",
        context, exitCode, RunCheck, args);
    check->footer(
        "Prints on stdout one line per refused value (with what the setting accepts), unknown "
        "or repeated key and invalid ID list entry, then the file's encoding. Exit 0 only when "
        "every line was taken as written, otherwise 1; a file that cannot be opened is "
        "reported on stderr.");
    check->add_option("IN", args->input, "settings file")->required();

    CLI::App* convert = AddCommand(app, "convert", "Open a settings file and save it again",
                                   context, exitCode, RunConvert, args);
    convert->add_option("IN", args->input, "settings file")->required();
    convert->add_option("OUT", args->output, "settings file to write")->required();

    CLI::App* get = AddCommand(app, "get", "Print settings as KEY=VALUE lines", context, exitCode,
                               RunGet, args);
    get->add_option("IN", args->input, "settings file")->required();
    // required() asks for at least one KEY; further ones are appended to the same vector.
    get->add_option("KEY", args->keys, "configuration keys (tac_01, ipaddr, name_01_07, ...)")
        ->required();

    CLI::App* set =
        AddCommand(app, "set", "Change settings, all or nothing", context, exitCode, RunSet, args);
    set->footer(
        "Each value goes through the setting's validating setter, in order. When a value is "
        "refused (exit 3) or a key is unknown (exit 2) nothing is saved and stderr says why; "
        "otherwise the file is saved and each KEY=VALUE is printed as saved.");
    set->add_option("IN", args->input, "settings file")->required();
    set->add_option("PAIR", args->keys, "KEY=VALUE pairs, applied in order")->required();
    // Without -o `output` stays empty and SaveTarget gives IN.
    set->add_option("-o,--output", args->output, "save here instead of in place");

    CLI::App* keys =
        AddCommand(app, "keys", "List the configuration keys, what they accept and their default",
                   context, exitCode, RunKeys, args);
    keys->footer(
        "One line per key: KEY<TAB>what it accepts<TAB>default. A numbered table (ID list, "
        "messages, status texts, status filter) gives one line per run of keys with the same "
        "rule and default, such as name_01_01..name_01_500; --elements gives one line per key. "
        "Exit 1 when no key matches.");
    keys->add_option("PATTERN", args->pattern,
                     "only keys that match: a glob with * and ? over the whole key (tac*), or "
                     "any text the key contains (gain); case is ignored");
    keys->add_flag("-e,--elements", args->everyElement,
                   "one line per key, also in numbered tables");

    CLI::App* lines = AddCommand(app, "lines", "Print the key=value lines the writer produces",
                                 context, exitCode, RunLines, args);
    lines->add_option("IN", args->input, "settings file")->required();
    lines->add_flag("--radio", args->radio, "the lines sent to a radio instead of a file's");
    lines->add_flag("--hex", args->hex, "print the hexadecimal wire text");

    // idlist has no callback of its own and needs exactly one of export or import.
    CLI::App* idlist = app.add_subcommand("idlist", "Exchange the ID list with CSV files");
    idlist->require_subcommand(1);
    CLI::App* exportCsv = AddCommand(*idlist, "export", "Write the ID list to a CSV file", context,
                                     exitCode, RunIdListExport, args);
    exportCsv->add_option("IN", args->input, "settings file")->required();
    exportCsv->add_option("OUT", args->csv, "CSV file to write")->required();
    exportCsv
        ->add_option("--encoding", args->encoding,
                     "utf-16 (UTF-16LE, what the program reads and writes) or utf-8 (with byte "
                     "order mark, for spreadsheets)")
        ->check(CLI::IsMember({"utf-16", "utf-8"}))
        ->capture_default_str();
    // import binds -o to the same `output` field as set, saved through SaveTarget.
    CLI::App* importCsv =
        AddCommand(*idlist, "import", "Replace the ID list with a CSV file and save", context,
                   exitCode, RunIdListImport, args);
    importCsv->footer(
        "Records not taken as written are listed on stderr; the summary (encoding, entries in "
        "use, warnings) goes to stdout. A file with no usable record changes nothing (exit 1).");
    importCsv->add_option("IN", args->input, "settings file")->required();
    importCsv->add_option("CSV", args->csv, "CSV file to read")->required();
    importCsv->add_option("-o,--output", args->output, "save here instead of in place");
}

}  // namespace pelion::cli
