// pelion-radiosim: the simulated radio as a program, for demos, training and manual tests.

#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>
#include <asio/io_context.hpp>
#include <asio/signal_set.hpp>

#include "document/SettingCatalogue.h"
#include "lang/ProgramLanguageFiles.h"
#include "radiosim/RadioGroup.h"
#include "radiosim/RadioSimulator.h"
#include "text/TextHelpers.h"
#include "text/Utf8.h"

namespace {

using pelion::radiosim::FaultPlan;
using pelion::radiosim::RadioGroup;
using pelion::radiosim::RadioOptions;
using pelion::radiosim::RadioSimulator;

// Failures while starting the radios exit with 1; bad command-line input exits with 2.
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

// Thrown by the checks that follow parsing and caught in Run, which prints the message and returns
// the usage exit code.
struct UsageError {
    std::string message;
};

// "ADDR:PORT", the address optionally in brackets ("[::1]:41000").
void SplitListen(const std::string& text, std::string& address, uint16_t& port) {
    // The last colon is taken, so an IPv6 address keeps its own colons: "[::1]:41000" splits into
    // "[::1]" and "41000", and "::1:41000" also yields "::1".
    const size_t colon = text.rfind(':');
    // Rejects a missing colon, an empty address and an empty port, so the digit loop below always
    // has at least one character.
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) {
        throw UsageError{"--listen needs ADDR:PORT, got \"" + text + "\""};
    }
    address = text.substr(0, colon);
    // Brackets are stripped only around something, so "[]" stays as it is and then fails as an
    // address in TcpServer.
    if (address.size() > 2 && address.front() == '[' && address.back() == ']') {
        address = address.substr(1, address.size() - 2);
    }
    const std::string digits = text.substr(colon + 1);
    unsigned long value = 0;
    for (const char c : digits) {
        // Checking the value before each multiplication keeps unsigned long from overflowing on a
        // long string of digits; the check after the loop catches the last digit, as in "65536".
        if (c < '0' || c > '9' || value > 65535)
            throw UsageError{"bad port in --listen: " + digits};
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    if (value > 65535) throw UsageError{"bad port in --listen: " + digits};
    port = static_cast<uint16_t>(value);
}

uint32_t ParseHex(const std::string& text, const char* option, uint32_t limit) {
    std::string digits = text;
    // A bare "0x" keeps its two characters, so the 'x' fails below as a non-hex digit.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        digits = digits.substr(2);
    }
    // At most 8 hex digits always fit into 32 bits, so the loop cannot overflow.
    if (digits.empty() || digits.size() > 8) {
        throw UsageError{std::string(option) + ": not a hexadecimal number: " + text};
    }
    uint32_t value = 0;
    for (const char c : digits) {
        const int digit = pelion::HexDigitValue(static_cast<unsigned char>(c));
        if (digit < 0) {
            throw UsageError{std::string(option) + ": not a hexadecimal number: " + text};
        }
        value = value * 16 + static_cast<uint32_t>(digit);
    }
    // For --silent the limit is 0xFF, so "1FF" is rejected; ~0u accepts any 8-digit value.
    if (value > limit) throw UsageError{std::string(option) + ": out of range: " + text};
    return value;
}

int Run(int argc, char** argv) {
    CLI::App app{"Simulated radio: answers the clone protocol on TCP or a pseudo-terminal.",
                 "pelion-radiosim"};
    app.set_version_flag("--version", std::string("pelion-radiosim ") + PELION_PROGRAM_VERSION,
                         "print the program's name and version");
    std::string listen = "127.0.0.1:41000";
    bool pty = false;
    unsigned count = 1;
    std::string configFile, traceFile;
    std::vector<std::string> passwords;
    std::string code = "KT7140#31", model, ver, btVer, auth;
    RadioOptions options;
    // The identity defaults become the defaults of their options, and --help shows them through
    // capture_default_str.
    model = pelion::ToUtf8(options.identity.model);
    ver = pelion::ToUtf8(options.identity.ver);
    btVer = pelion::ToUtf8(options.identity.btVer);

    FaultPlan& faults = options.faults;
    std::vector<unsigned> rejectChecks, oddAnswers, corruptReadChecks;
    std::vector<std::string> silent, keepOld;
    std::string writeStatus, firmwareStatus;

    auto* listenOption =
        app.add_option("--listen", listen,
                       "TCP address and port (port 0: any free one); with --count, the first "
                       "radio's port")
            ->capture_default_str();
    auto* countOption =
        app.add_option("--count", count,
                       "serve this many independent radios on consecutive ports from the "
                       "--listen port, each with its own settings, password and trace")
            ->check(CLI::Range(1u, 4096u))
            ->capture_default_str();
    app.add_flag("--pty", pty, "serve on a new pseudo-terminal instead; prints its device")
        ->excludes(listenOption)
        ->excludes(countOption);
    app.add_option("--config", configFile,
                   "start from the settings of this .ini file (every radio from the same file)");
    // One value per occurrence, with all occurrences kept in command-line order, which is the port
    // order RadioGroup assigns them in.
    app.add_option("--password", passwords,
                   "require this password before read/write/firmware; with --count, once for "
                   "every radio or once per radio in port order (\"\": none)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("--code", code, "model code of the information reply")->capture_default_str();
    app.add_option("--auth", auth,
                   "\"auth\" of the information reply (default: 1 with a "
                   "password, else 0)");
    app.add_option("--model", model, "\"model\" of the information reply")->capture_default_str();
    app.add_option("--ver", ver, "\"ver\" of the information reply")->capture_default_str();
    app.add_option("--bt-ver", btVer, "\"bt_ver\" of the information reply and configuration")
        ->capture_default_str();
    app.add_option("--trace", traceFile,
                   "write every frame, both ways, to this file (with --count: FILE-1, FILE-2, "
                   "… before the extension)");

    const std::string group = "Faults";
    // The counters that follow are parsed straight into the fault plan; the sets are collected in
    // vectors first and copied in after parsing.
    app.add_option("--reject-first", faults.rejectFirstGroupChecks,
                   "reject the first N group checks of writes and firmware updates")
        ->group(group);
    app.add_option("--reject-check", rejectChecks,
                   "reject these group checks (1-based, of every write/firmware transfer)")
        ->delimiter(',')
        ->group(group);
    app.add_option("--odd-answer", oddAnswers,
                   "answer these group checks with E8 00 E8 07 instead of accepted/rejected")
        ->delimiter(',')
        ->group(group);
    app.add_option("--corrupt-read-check", corruptReadChecks,
                   "send these group checks of every read with a wrong CRC")
        ->delimiter(',')
        ->group(group);
    app.add_flag("--corrupt-read-end", faults.corruptReadEndCrc,
                 "send the end frame of every read with a wrong CRC")
        ->group(group);
    app.add_option("--write-status", writeStatus,
                   "status (hexadecimal) of every write result whose checks pass")
        ->group(group);
    app.add_option("--firmware-status", firmwareStatus,
                   "status (hexadecimal) of every firmware result whose checks pass")
        ->group(group);
    app.add_option("--keep-old", keepOld,
                   "accept writes but keep the old value of these setting keys (tac_01,...)")
        ->delimiter(',')
        ->group(group);
    app.add_option("--silent", silent, "ignore frames with these command bytes (hex: E5,D2)")
        ->delimiter(',')
        ->group(group);
    app.add_option("--drop-after-blocks", faults.dropAfterBlocks,
                   "end the connection after this many blocks of a transfer")
        ->group(group);
    app.add_option("--delay", faults.answerDelayMs, "delay every answer by this many ms")
        ->group(group);
    app.add_flag("--garbage", faults.garbageBeforeAnswers, "send stray bytes before every answer")
        ->group(group);
    app.add_flag("--wrong-address", faults.wrongAddressBeforeAnswers,
                 "send frames with wrong addresses before every answer")
        ->group(group);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "pelion-radiosim: %s (see --help)\n", e.what());
        return kExitUsage;
    }

    std::string address;
    uint16_t port = 0;
    try {
        // With --pty the port stays 0, so the range check below is skipped. Because --pty excludes
        // --count, count is then 1, and more than one password fails the next check.
        if (!pty) SplitListen(listen, address, port);
        // count is unsigned, so the sum is computed unsigned and cannot wrap for counts up to
        // 4096: port 65000 with --count 600 reaches 65599 and is refused.
        if (port != 0 && port + count - 1 > 65535) {
            throw UsageError{"--count " + std::to_string(count) + " from port " +
                             std::to_string(port) + " goes beyond port 65535"};
        }
        if (passwords.size() > 1 && passwords.size() != count) {
            throw UsageError{"--password given " + std::to_string(passwords.size()) +
                             " times for " + std::to_string(count) +
                             " radios: give it once for all or once per radio"};
        }
        for (const std::string& command : silent) {
            faults.silentCommands.insert(static_cast<uint8_t>(ParseHex(command, "--silent", 0xFF)));
        }
        for (const std::string& key : keepOld) {
            const std::u16string wideKey = pelion::FromUtf8(key);
            const std::optional<pelion::SettingElement> setting = pelion::FindSettingByKey(wideKey);
            // Only settings that a write changes are accepted, because a read-only key could never
            // show the fault.
            if (!setting || pelion::GetSettingDef(setting->id).Has(pelion::kReadOnly)) {
                throw UsageError{"--keep-old: no written setting has the key \"" + key + "\""};
            }
            faults.keepOldValueKeys.insert(wideKey);
        }
        // An empty string means the option was not given, which leaves the status 0 (healthy).
        if (!writeStatus.empty()) faults.writeStatus = ParseHex(writeStatus, "--write-status", ~0u);
        if (!firmwareStatus.empty()) {
            faults.firmwareStatus = ParseHex(firmwareStatus, "--firmware-status", ~0u);
        }
    } catch (const UsageError& e) {
        std::fprintf(stderr, "pelion-radiosim: %s (see --help)\n", e.message.c_str());
        return kExitUsage;
    }
    // Repeated ordinals collapse in the sets, so "--reject-check 2,2" rejects the second check
    // once per transfer.
    faults.rejectGroupChecks.insert(rejectChecks.begin(), rejectChecks.end());
    faults.oddGroupCheckAnswers.insert(oddAnswers.begin(), oddAnswers.end());
    faults.corruptReadGroupChecks.insert(corruptReadChecks.begin(), corruptReadChecks.end());

    options.identity.code = pelion::FromUtf8(code);
    options.identity.model = pelion::FromUtf8(model);
    options.identity.ver = pelion::FromUtf8(ver);
    options.identity.btVer = pelion::FromUtf8(btVer);
    // An empty --auth is treated as not given: auth stays absent and the radio derives it from
    // whether a password is set.
    if (!auth.empty()) options.identity.auth = pelion::FromUtf8(auth);
    std::vector<std::u16string> radioPasswords;
    for (const std::string& password : passwords)
        radioPasswords.push_back(pelion::FromUtf8(password));
    // The first password is what the pseudo-terminal radio uses; RadioGroup overrides it per radio
    // from radioPasswords.
    if (!radioPasswords.empty()) options.password = radioPasswords.front();
    options.configFile = configFile;
    options.traceFile = traceFile;
    // Static so the capture-free log lambda can reach it; each radio logs from its own serving
    // thread, and the lock keeps their lines whole.
    static std::mutex outputMutex;
    options.log = [](const std::string& line) {
        std::lock_guard lock(outputMutex);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    };

    RadioSimulator ptyRadio(options);
    RadioGroup radios;
    std::string error;
    // Only the chosen one is started; the other stays idle, and stopping it below has no effect.
    const bool started =
        pty ? ptyRadio.StartPty(error)
            : radios.StartTcp(options, radioPasswords, address, port, count, error);
    if (!started) {
        std::fprintf(stderr, "pelion-radiosim: %s\n", error.c_str());
        return kExitError;
    }
    {
        // One line per radio, in port order.
        std::lock_guard lock(outputMutex);
        if (pty) {
            std::printf("serial device %s\n", ptyRadio.DevicePath().c_str());
        } else {
            // The address was stripped of its brackets when parsed, so a colon means IPv6 and the
            // brackets are added back for the printed "ADDR:PORT".
            const bool bracket = address.find(':') != std::string::npos;
            for (size_t index = 0; index < radios.Size(); ++index) {
                std::printf("listening on %s%s%s:%u\n", bracket ? "[" : "", address.c_str(),
                            bracket ? "]" : "", static_cast<unsigned>(radios[index].Port()));
            }
        }
        std::fflush(stdout);
    }

    asio::io_context io;
    // Catching SIGINT and SIGTERM instead of being killed by them lets the radios stop and join
    // their threads before the program exits.
    asio::signal_set stopSignals(io, SIGINT, SIGTERM);
    stopSignals.async_wait([](const std::error_code&, int) {});
    // The signal wait is the only work queued, so run returns as soon as one of the signals has
    // arrived.
    io.run();
    ptyRadio.Stop();
    radios.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The reader's warnings and the open errors of a configuration file are language texts.
    pelion::LoadProgramLanguageFiles(argc > 0 ? argv[0] : "pelion-radiosim", "pelion-radiosim",
                                     std::cerr);
    return Run(argc, argv);
}
