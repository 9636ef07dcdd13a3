/*
 * Works on one radio of a fleet command and returns its receipt. RunFleetRadio fills the receipt's
 * identifying fields, stops on a row problem or an address that does not resolve, then opens a
 * CloneSession whose user side is FleetSessionUi and runs RunWrite or RunRead. A write prepares
 * the radio's own document from the template and overrides, optionally backs the radio up, writes,
 * and optionally reads back and compares; a read checks the target file can be saved, reads, and
 * saves. Every failure goes through Fail, which records the stage, text, code and end time. The
 * pre-contact check in the command also uses PrepareRadioDocument and ResolveFleetAddress, so rows
 * are judged by the same rules before contact and during the run.
 */
#include "cli/FleetJob.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "cli/CliMessages.h"
#include "cli/DocumentFiles.h"
#include "cli/RadioStepTexts.h"
#include "cli/RadioTarget.h"
#include "cli/TerminalProgress.h"
#include "cli/UtcTime.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "document/RuleDescription.h"
#include "document/SettingCatalogue.h"
#include "document/SettingsDiff.h"
#include "lang/LangText.h"
#include "link/CloneRequest.h"
#include "link/LinkResult.h"
#include "session/BackupFiles.h"
#include "session/CloneSession.h"
#include "text/Utf8.h"

namespace pelion::cli {
namespace {

namespace fs = std::filesystem;

// A fleet radio's side of the radio session: progress goes to the observer, the password comes
// from the row or the command line and is never asked for.
class FleetSessionUi : public SessionUi {
  public:
    FleetSessionUi(const FleetJobOptions& options, const FleetRadio& radio,
                   FleetJobObserver& observer)
        : options_(options), radio_(radio), observer_(observer) {}

    // furthest_ is reset for each step, so after a write it holds how far that write got. The
    // observer gets 0 at the start, then a call only when the whole percentage changes.
    int RunStep(LinkCommand command, const Step& step) override {
        const uint32_t label = ProgressLabel(command);
        ProgressMeter meter{MessagesOf(command).initialRange};
        furthest_ = 0;
        int shown = -1;
        observer_.Step(radio_, label, 0);
        return step([&](uint32_t value) {
            meter.Report(value);
            // Only values with none of the kProgressRange bits set are taken as positions for
            // furthest_.
            if ((value & kProgressRange) == 0) furthest_ = std::max(furthest_, value);
            if (const int percent = meter.Percent(); percent != shown) {
                shown = percent;
                observer_.Step(radio_, label, percent);
            }
        });
    }

    // The row's own password wins over --password. passwordMissing_ records that neither was
    // given, so a cancel can be reported as a missing password.
    std::optional<std::u16string> AskPassword() override {
        const std::optional<std::u16string>& password =
            radio_.password ? radio_.password : options_.password;
        passwordMissing_ = !password.has_value();
        return password;
    }

    uint32_t Furthest() const { return furthest_; }
    bool PasswordMissing() const { return passwordMissing_; }

  private:
    const FleetJobOptions& options_;
    const FleetRadio& radio_;
    FleetJobObserver& observer_;
    uint32_t furthest_ = 0;
    bool passwordMissing_ = false;
};

// The receipt's text for a failed radio operation: the command's message with the link's
// detail, or that a password is needed.
std::string FailureText(const SessionOutcome& outcome, const FleetSessionUi& ui) {
    // A cancel with no password given is reported as "password needed" instead of the link's
    // message.
    if (outcome.result == kResultCancelled && ui.PasswordMissing()) {
        return ToUtf8(GetLangText(kMsgPasswordNeeded));
    }
    std::u16string text = outcome.message;
    if (const std::u16string detail = FailureDetail(outcome.result); !detail.empty()) {
        // Example: message "M" and detail "D" give "M (D)"; with an empty message the text is just
        // "(D)".
        text += (text.empty() ? u"(" : u" (") + detail + u")";
    }
    // Once a write has reached the first write block, the radio may hold part of the new settings,
    // and the text says so.
    if (outcome.step == LinkCommand::CloneWrite && ui.Furthest() >= kFirstWriteBlockPosition) {
        text += u" " + GetLangText(kMsgWriteMayBePartial);
    }
    return ToUtf8(text);
}

// Ends the receipt as failed in `stage`.
FleetReceipt& Fail(FleetReceipt& receipt, FleetStage stage, std::string text, int code = 0) {
    receipt.stage = stage;
    receipt.text = std::move(text);
    receipt.code = code;
    receipt.end = IsoUtc(std::chrono::system_clock::now());
    return receipt;
}

// The session's result code becomes the receipt's code.
FleetReceipt& Fail(FleetReceipt& receipt, FleetStage stage, const SessionOutcome& outcome,
                   const FleetSessionUi& ui) {
    return Fail(receipt, stage, FailureText(outcome, ui), outcome.result);
}

// Saves what the radio holds before the command changes it. False after failing the receipt.
bool Backup(const FleetJobOptions& options, const RadioTarget& target, CloneSession& session,
            const FleetSessionUi& ui, FleetReceipt& receipt) {
    std::error_code error;
    fs::create_directories(options.backupDir, error);  // a folder that cannot be made shows below
    const fs::path file = NewBackupPath(options.backupDir, target.fileName, BackupClock::now());
    // The file is checked for saving before the radio is read, so a bad folder costs no radio
    // read.
    if (const std::u16string why = WhyCannotSave(file); !why.empty()) {
        Fail(receipt, FleetStage::Backup,
             ToUtf8(FormatLangText(kMsgBackupUnsaveable, PathText(file), why)));
        return false;
    }
    CloneSoftDoc held;
    if (const SessionOutcome outcome = session.Read(held); !outcome.Succeeded()) {
        Fail(receipt, FleetStage::Backup, outcome, ui);
        return false;
    }
    if (const SaveResult saved = SaveConfigurationFile(held, file); !saved.Saved()) {
        Fail(receipt, FleetStage::Backup, ToUtf8(saved.message), saved.systemError.value());
        return false;
    }
    receipt.backupPath = file.string();
    return true;
}

void RunWrite(const FleetJobOptions& options, const FleetRadio& radio, const RadioTarget& target,
              CloneSession& session, const FleetSessionUi& ui, FleetReceipt& receipt) {
    CloneSoftDoc doc;
    if (const std::u16string why =
            PrepareRadioDocument(*options.templateDoc, radio, options.includeNetwork, doc);
        !why.empty()) {
        Fail(receipt, FleetStage::Check, ToUtf8(why));
        return;
    }
    // A failed backup ends this radio's run before anything is written.
    if (!options.backupDir.empty() && !Backup(options, target, session, ui, receipt)) return;
    std::vector<std::u16string> lines;
    doc.WriteConfiguration(lines, false);
    // The hash covers the configuration text sent to the radio.
    const std::string sentSha256 = Sha256Hex(CloneWriteText(lines));
    const SessionOutcome written = session.Write(doc);
    // Recorded as well when a failed write got past the first write block, because the radio may
    // then hold part of what this hash describes.
    if (written.Succeeded() || ui.Furthest() >= kFirstWriteBlockPosition) {
        receipt.sentSha256 = sentSha256;
    }
    if (!written.Succeeded()) {
        Fail(receipt, FleetStage::Write, written, ui);
        return;
    }
    if (options.verify) {
        CloneSoftDoc held;
        if (const SessionOutcome read = session.Read(held); !read.Succeeded()) {
            Fail(receipt, FleetStage::Verify, read, ui);
            return;
        }
        const SettingsDiff diff =
            DiffSettings(doc, held, {DiffSource::Document, DiffSource::Radio, true});
        // Every differing key is kept in the receipt and also listed, comma-separated, in its
        // text.
        receipt.verified = diff.Equal();
        if (!diff.Equal()) {
            std::u16string keys;
            for (const SettingDifference& difference : diff.differences) {
                receipt.differingKeys.push_back(ToUtf8(difference.key));
                keys += (keys.empty() ? u"" : u", ") + difference.key;
            }
            Fail(receipt, FleetStage::Verify, ToUtf8(FormatLangText(kMsgFleetVerifyDiffers, keys)));
            return;
        }
    }
    receipt.stage = FleetStage::Done;
    receipt.text =
        ToUtf8(GetLangText(options.verify ? kMsgFleetWrittenVerified : kMsgFleetWritten));
}

void RunRead(const FleetJobOptions& options, const RadioTarget& target, CloneSession& session,
             const FleetSessionUi& ui, FleetReceipt& receipt) {
    const fs::path file = options.outputDir / (target.fileName + ".ini");
    // Checked before the read, so an unwritable target fails in the Save stage without contacting
    // the radio.
    if (const std::u16string why = WhyCannotSave(file); !why.empty()) {
        Fail(receipt, FleetStage::Save,
             ToUtf8(FormatLangText(kMsgReadTargetUnwritable, PathText(file), why)));
        return;
    }
    CloneSoftDoc doc;
    if (const SessionOutcome outcome = session.Read(doc); !outcome.Succeeded()) {
        Fail(receipt, FleetStage::Read, outcome, ui);
        return;
    }
    if (const SaveResult saved = SaveConfigurationFile(doc, file); !saved.Saved()) {
        Fail(receipt, FleetStage::Save, ToUtf8(saved.message), saved.systemError.value());
        return;
    }
    receipt.outputPath = file.string();
    receipt.stage = FleetStage::Done;
    receipt.text = ToUtf8(FormatLangText(kMsgFleetReadInto, PathText(file)));
}

}  // namespace

std::u16string PrepareRadioDocument(const CloneSoftDoc& templateDoc, const FleetRadio& radio,
                                    bool includeNetwork, CloneSoftDoc& doc) {
    // Each call starts again from the template, so a reused doc carries nothing over from another
    // radio.
    doc.CopySettingsFrom(templateDoc);
    doc.networkReadOnly = !includeNetwork;
    for (const auto& [key, value] : radio.overrides) {
        // Override keys are expected to name known settings, as the lookup's result is used
        // directly.
        const SettingElement element = *FindSettingByKey(key);
        const SettingDef& def = GetSettingDef(element.id);
        // A network column is refused when network settings are not written, instead of being
        // silently dropped.
        if (def.Has(kNetwork) && !includeNetwork) {
            return FormatLangText(kMsgFleetNetworkColumn, key);
        }
        // Any result other than 1 counts as a refusal, and the message describes the rule the
        // value broke.
        if (doc.SetValueByKey(key, value) != 1) {
            return FormatLangText(kMsgSetRefused, key, value,
                                  DescribeSettingRule(ElementRuleOf(def, element.element)));
        }
    }
    // After all overrides, the whole document must still pass the session's write check. An empty
    // return means the document is ready.
    if (const std::optional<SessionOutcome> refusal = CloneSession::WriteRefusal(doc)) {
        return refusal->message;
    }
    return {};
}

std::u16string ResolveFleetAddress(const FleetRadio& radio, uint32_t baud, RadioTarget& target) {
    // An address of the form serial:DEVICE becomes a serial target at the given bit rate; anything
    // else is parsed as TCP HOST[:PORT], and an empty message means it resolved.
    if (std::string device; IsSerialAddress(radio.address, device)) {
        target = SerialTarget(device, baud);
        return {};
    }
    return TcpTarget(radio.address, target).message;
}

FleetReceipt RunFleetRadio(const FleetJobOptions& options, const FleetRadio& radio,
                           FleetJobObserver& observer) {
    FleetReceipt receipt;
    receipt.command = options.write ? "write" : "read";
    receipt.row = radio.row;
    receipt.address = radio.address;
    // The identifying fields are filled before any check, so even a receipt that fails at once
    // names its row, address, template and override keys.
    receipt.start = IsoUtc(std::chrono::system_clock::now());
    receipt.templatePath = options.templatePath;
    receipt.templateSha256 = options.templateSha256;
    for (const auto& [key, value] : radio.overrides)
        receipt.overrideKeys.push_back(ToUtf8(key));
    if (!radio.problem.empty()) return Fail(receipt, FleetStage::Check, ToUtf8(radio.problem));
    RadioTarget target;
    // The address is resolved again here because the checked radio keeps only its problem text,
    // not the resolved target.
    if (const std::u16string why = ResolveFleetAddress(radio, options.baud, target); !why.empty()) {
        return Fail(receipt, FleetStage::Check, ToUtf8(why));
    }
    receipt.radio = target.display;
    ConnectionSettings settings = target.settings;
    FleetSessionUi ui(options, radio, observer);
    CloneSession session(settings, ui);
    if (options.write) {
        RunWrite(options, radio, target, session, ui, receipt);
    } else {
        RunRead(options, target, session, ui, receipt);
    }
    // Fail already stamps an end time; this sets it again so runs that end without Fail also get
    // one.
    receipt.end = IsoUtc(std::chrono::system_clock::now());
    return receipt;
}

}  // namespace pelion::cli
