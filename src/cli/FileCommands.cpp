#include "cli/FileCommands.h"

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

#include "cli/CliContext.h"
#include "cli/DocumentFiles.h"
#include "document/CIniData.h"
#include "document/CloneSoftDoc.h"
#include "document/IdListCsv.h"
#include "text/Utf8.h"

namespace pelion::cli {
namespace {

// Shared state of the commands: CLI11 binds positional arguments to these.
struct FileArguments {
    std::string input;
    std::string output;
    std::string csv;
    std::vector<std::string> keys;
    bool radio = false;
    bool hex = false;
};

int RunNew(const CliContext& context, const FileArguments& args) {
    CloneSoftDoc doc;
    return SaveDocument(context, doc, args.output) ? kExitOk : kExitFailure;
}

int RunCheck(const CliContext& context, const FileArguments& args) {
    CloneSoftDoc doc;
    const LoadOutcome outcome = LoadDocument(context, doc, args.input, context.out);
    if (outcome == LoadOutcome::Failed) return kExitFailure;
    if (outcome == LoadOutcome::RevertedToDefaults) {
        context.Print(
            "The file holds an invalid ID list entry: all settings reverted to their "
            "defaults.");
    }
    return kExitOk;
}

int RunConvert(const CliContext& context, const FileArguments& args) {
    CloneSoftDoc doc;
    if (!LoadDocumentStrict(context, doc, args.input)) return kExitFailure;
    return SaveDocument(context, doc, args.output) ? kExitOk : kExitFailure;
}

int RunGet(const CliContext& context, const FileArguments& args) {
    std::vector<std::u16string> keys;
    for (const std::string& key : args.keys) {
        keys.push_back(FromUtf8(key));
        if (!FindSettingByKey(keys.back())) {
            context.Error("unknown key: " + key);
            return kExitUsage;
        }
    }
    CloneSoftDoc doc;
    if (!LoadDocumentStrict(context, doc, args.input)) return kExitFailure;
    for (const std::u16string& key : keys)
        context.Print(key + u"=" + *doc.FindValueByKey(key));
    return kExitOk;
}

int RunSet(const CliContext& context, const FileArguments& args) {
    struct Pair {
        std::u16string key;
        std::u16string value;
    };
    std::vector<Pair> pairs;
    for (const std::string& text : args.keys) {
        const size_t equals = text.find('=');
        if (equals == std::string::npos) {
            context.Error("not a KEY=VALUE pair: " + text);
            return kExitUsage;
        }
        Pair pair{FromUtf8(text.substr(0, equals)), FromUtf8(text.substr(equals + 1))};
        if (!FindSettingByKey(pair.key)) {
            context.Error("unknown key: " + text.substr(0, equals));
            return kExitUsage;
        }
        pairs.push_back(std::move(pair));
    }
    CloneSoftDoc doc;
    if (!LoadDocumentStrict(context, doc, args.input)) return kExitFailure;
    bool allAccepted = true;
    for (const Pair& pair : pairs) {
        const bool accepted = doc.SetValueByKey(pair.key, pair.value) == 1;
        allAccepted = allAccepted && accepted;
        context.Print(pair.key + (accepted ? u" accepted" : u" rejected"));
    }
    const std::string& target = args.output.empty() ? args.input : args.output;
    if (!SaveDocument(context, doc, target)) return kExitFailure;
    return allAccepted ? kExitOk : kExitRejected;
}

int RunLines(const CliContext& context, const FileArguments& args) {
    CloneSoftDoc doc;
    if (!LoadDocumentStrict(context, doc, args.input)) return kExitFailure;
    std::vector<std::u16string> lines;
    doc.WriteConfiguration(lines, !args.radio);
    if (args.hex) {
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
    const CsvExportResult result = ExportIdList(doc, args.csv);
    if (!result.ok) {
        context.Error(args.csv, result.error);
        return kExitFailure;
    }
    return kExitOk;
}

int RunIdListImport(const CliContext& context, const FileArguments& args) {
    CloneSoftDoc doc;
    if (!LoadDocumentStrict(context, doc, args.input)) return kExitFailure;
    const CsvImportResult result = ImportIdList(doc, args.csv);
    if (result.error != 0) {
        context.Error(args.csv, result.errorText);
        return kExitFailure;
    }
    for (const std::u16string& line : result.warnings)
        context.Print(line);
    const std::string& target = args.output.empty() ? args.input : args.output;
    return SaveDocument(context, doc, target) ? kExitOk : kExitFailure;
}

// Adds a subcommand whose callback runs `command` and stores its exit code.
CLI::App* AddCommand(CLI::App& parent, const char* name, const char* description,
                     const CliContext& context, int& exitCode,
                     int (*command)(const CliContext&, const FileArguments&),
                     const std::shared_ptr<FileArguments>& args) {
    CLI::App* sub = parent.add_subcommand(name, description);
    sub->callback([&context, &exitCode, command, args] { exitCode = command(context, *args); });
    return sub;
}

}  // namespace

void RegisterFileCommands(CLI::App& app, const CliContext& context, int& exitCode) {
    auto args = std::make_shared<FileArguments>();

    CLI::App* create = AddCommand(app, "new", "Save a document with every setting at its default",
                                  context, exitCode, RunNew, args);
    create->add_option("OUT", args->output, "settings file to write (.ini)")->required();

    CLI::App* check = AddCommand(app, "check", "Open a settings file and print its warnings",
                                 context, exitCode, RunCheck, args);
    check->add_option("IN", args->input, "settings file")->required();

    CLI::App* convert = AddCommand(app, "convert", "Open a settings file and save it again",
                                   context, exitCode, RunConvert, args);
    convert->add_option("IN", args->input, "settings file")->required();
    convert->add_option("OUT", args->output, "settings file to write")->required();

    CLI::App* get = AddCommand(app, "get", "Print settings as KEY=VALUE lines", context, exitCode,
                               RunGet, args);
    get->add_option("IN", args->input, "settings file")->required();
    get->add_option("KEY", args->keys, "configuration keys (tac_01, ipaddr, name_01_07, ...)")
        ->required();

    CLI::App* set = AddCommand(app, "set", "Change settings through their validating setters",
                               context, exitCode, RunSet, args);
    set->add_option("IN", args->input, "settings file")->required();
    set->add_option("PAIR", args->keys, "KEY=VALUE pairs, applied in order")->required();
    set->add_option("-o,--output", args->output, "save here instead of in place");

    CLI::App* lines = AddCommand(app, "lines", "Print the key=value lines the writer produces",
                                 context, exitCode, RunLines, args);
    lines->add_option("IN", args->input, "settings file")->required();
    lines->add_flag("--radio", args->radio, "the lines sent to a radio instead of a file's");
    lines->add_flag("--hex", args->hex, "print the hexadecimal wire text");

    CLI::App* idlist = app.add_subcommand("idlist", "Exchange the ID list with CSV files");
    idlist->require_subcommand(1);
    CLI::App* exportCsv = AddCommand(*idlist, "export", "Write the ID list to a CSV file", context,
                                     exitCode, RunIdListExport, args);
    exportCsv->add_option("IN", args->input, "settings file")->required();
    exportCsv->add_option("OUT", args->csv, "CSV file to write")->required();
    CLI::App* importCsv =
        AddCommand(*idlist, "import", "Replace the ID list with a CSV file and save", context,
                   exitCode, RunIdListImport, args);
    importCsv->add_option("IN", args->input, "settings file")->required();
    importCsv->add_option("CSV", args->csv, "CSV file to read")->required();
    importCsv->add_option("-o,--output", args->output, "save here instead of in place");
}

}  // namespace pelion::cli
