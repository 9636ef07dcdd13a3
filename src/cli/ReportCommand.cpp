/*
 * Registers the `report` subcommand and runs it. RunReport first checks that the output path can
 * be written and loads the settings file strictly. It then starts a widget application through
 * GuiForCommand, builds the setting screens into a cell index, turns that index into report
 * content and a QTextDocument, and saves the document as a PDF. For its lifetime, GuiForCommand
 * installs QuietQtNotes, which drops Qt's debug, info and warning messages and passes the rest to
 * the handler that was there before. The success message gives the number of indexed screens and
 * the number of values marked changed.
 */
#include "cli/ReportCommand.h"

#include <CLI/CLI.hpp>

#include <QApplication>
#include <QString>
#include <QTextDocument>
#include <cstdio>
#include <memory>
#include <string>

#include "cli/CliContext.h"
#include "cli/CliMessages.h"
#include "cli/DocumentFiles.h"
#include "document/CloneSoftDoc.h"
#include "lang/LangText.h"
#include "report/ReportOutput.h"
#include "report/SettingsReport.h"
#include "screens/ScreenCatalog.h"
#include "text/Utf8.h"
#include "ui/app/ScreenCellIndex.h"

namespace pelion::cli {
namespace {

// The two positional paths, filled in by CLI11 before the subcommand's callback runs.
struct ReportArguments {
    std::string input;
    std::string output;
};

// Qt's notes about its own set-up (no runtime folder, say) are not the user's business here;
// its errors still reach stderr.
QtMessageHandler gQtHandlerBefore = nullptr;

// Installed as Qt's message handler by GuiForCommand. Critical and fatal messages go on to the
// handler that was installed before it; when there was none, they are formatted with Qt's own
// pattern and printed to stderr.
void QuietQtNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
    if (gQtHandlerBefore != nullptr) {
        gQtHandlerBefore(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

// The widget application the screens need, made for the command when none runs yet (the
// program has none; a test may have its own). Without a display it uses the offscreen platform.
class GuiForCommand {
  public:
    GuiForCommand() {
        // The handler is swapped even when an application already exists, so an application made
        // elsewhere is quieted too. The previous handler is kept, both for QuietQtNotes to forward
        // to and for the destructor to restore.
        gQtHandlerBefore = qInstallMessageHandler(QuietQtNotes);
        // An existing application is used as it is: own_ stays empty, so the destructor deletes
        // nothing.
        if (QCoreApplication::instance() != nullptr) return;
        // Only an unset or empty QT_QPA_PLATFORM is replaced, so a platform the user named still
        // wins.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // QApplication keeps references to argc and argv for its whole lifetime, which is why they
        // are members that live as long as own_.
        own_ = std::make_unique<QApplication>(argc_, argv_);
    }
    ~GuiForCommand() {
        // The application is destroyed before the old handler is restored, so messages Qt emits
        // while shutting down still pass through QuietQtNotes.
        own_.reset();
        qInstallMessageHandler(gQtHandlerBefore);
    }
    GuiForCommand(const GuiForCommand&) = delete;
    GuiForCommand& operator=(const GuiForCommand&) = delete;

  private:
    // A one-entry argument list naming the program: name_ holds the ten letters of "pelion-cli"
    // plus the terminating zero, 11 characters in all.
    int argc_ = 1;
    char name_[11] = "pelion-cli";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> own_;
};

// Counts the values flagged changed in every folder and screen, both in the plain lines and in
// each value of each table row. For example, a screen with two changed lines and one changed table
// cell adds 3.
unsigned CountChangedValues(const report::SettingsReportContent& content) {
    unsigned changed = 0;
    for (const report::ReportFolder& folder : content.folders) {
        for (const report::ReportScreen& screen : folder.screens) {
            for (const report::ReportLine& line : screen.lines)
                changed += line.value.changed ? 1 : 0;
            for (const report::ReportTable::Row& row : screen.table.rows) {
                for (const report::ReportValue& value : row.values)
                    changed += value.changed ? 1 : 0;
            }
        }
    }
    return changed;
}

// Returns kExitOk or kExitFailure for the callback to store in exitCode. Each failure stops the
// run before the next step.
int RunReport(const CliContext& context, const ReportArguments& args) {
    // Before the work: a report that cannot be saved is not made.
    const std::u16string why = WhyCannotSave(args.output);
    // The check comes before loading and before Qt starts, so an unwritable OUT fails without
    // reading the settings file.
    if (!why.empty()) {
        context.Error(ToUtf8(FormatLangText(kMsgReportUnwritable, PathText(args.output), why)));
        return kExitFailure;
    }
    CloneSoftDoc doc;
    // No message is added here when the load fails; only the exit code is returned.
    if (!LoadDocumentStrict(context, doc, args.input)) return kExitFailure;

    // The application must exist before any screen is created, and it stays alive until the
    // function returns, past the PDF save.
    GuiForCommand gui;
    // The index is built from doc with CreateSettingScreen as the screen maker; its size is the
    // screen count printed at the end.
    const std::vector<ui::IndexedScreen> index = ui::BuildScreenCellIndex(doc, CreateSettingScreen);
    const report::SettingsReportContent content =
        report::ReportContentFromIndex(index, report::MakeReportHeader(doc));
    const std::unique_ptr<QTextDocument> document = report::BuildReportDocument(content);
    const QString failure =
        report::SaveReportPdf(*document, QString::fromStdU16String(PathText(args.output)));
    // An empty failure text means the PDF was saved. Otherwise the text becomes the reason in the
    // same unwritable message used above.
    if (!failure.isEmpty()) {
        context.Error(ToUtf8(
            FormatLangText(kMsgReportUnwritable, PathText(args.output), failure.toStdU16String())));
        return kExitFailure;
    }
    // The arguments, in order: input path, output path, screen count, changed-value count.
    context.Print(FormatLangText(kMsgReportSaved, PathText(args.input), PathText(args.output),
                                 static_cast<unsigned>(index.size()), CountChangedValues(content)));
    return kExitOk;
}

}  // namespace

// Adds `report` to app. context and exitCode are captured by reference, so both must outlive the
// parse. args is shared with the callback, which runs only when the subcommand was given and sets
// exitCode from RunReport.
void RegisterReportCommand(CLI::App& app, const CliContext& context, int& exitCode) {
    auto args = std::make_shared<ReportArguments>();
    CLI::App* report = app.add_subcommand(
        "report", "Save every setting of a settings file as a PDF report, grouped as in the tree");
    report->footer(
        "The report the program's File > Export Report as PDF makes: a section per folder of "
        "the tree, the screens' labels and values, values that differ from the default in bold; "
        "in the user's language. Needs no display. Exit 0 saved, 1 the settings file could not "
        "be read or the report not saved (an existing OUT is then left as it was).");
    // Both paths are required positionals, so CLI11 fails the parse before the callback when
    // either is missing.
    report->add_option("IN", args->input, "settings file")->required();
    report->add_option("OUT", args->output, "PDF file to write")->required();
    report->callback([&context, &exitCode, args] { exitCode = RunReport(context, *args); });
}

}  // namespace pelion::cli
