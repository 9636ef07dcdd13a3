/*
 * Turns a clone request into one call on a link. CreateLink, or a factory passed in, makes a TCP
 * or serial link, and RunCloneRequest sets its model code, progress callback and network flag.
 * RunCloneOperation then picks the link operation from request.operation, and RunCloneRequest
 * closes the link and stores the result in the request. RunInformationStep runs the information
 * read with the password cleared, and AsksForPassword reads the resulting "auth" key. Local
 * helpers narrow a TCP address to ASCII and parse a decimal number with saturation.
 */
#include "link/CloneRequest.h"

#include <climits>
#include <filesystem>
#include <new>

#include "link/CCloneSoftSerialSocket.h"
#include "link/CloneFrame.h"
#include "link/LinkResult.h"
#include "text/CodePage.h"

namespace pelion {
namespace {

// Leading white space, an optional sign, then digits up to the first other character; no
// digits give 0, an overflow saturates.
long ParseDecimal(std::u16string_view text) {
    size_t i = 0;
    // White space is a space or any character from tab to carriage return.
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        const int digit = text[i] - u'0';
        // Tests before multiplying: value * 10 + digit would pass LONG_MAX exactly when value >
        // (LONG_MAX - digit) / 10. For example, "  -12x" stops at 'x' and gives -12.
        if (value > (LONG_MAX - digit) / 10) return negative ? LONG_MIN : LONG_MAX;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

// The address text is plain ASCII when valid; anything else only has to stay invalid.
std::string NarrowAddress(std::u16string_view text) {
    std::string narrow;
    narrow.reserve(text.size());
    for (const char16_t c : text)
        narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return narrow;
}

}  // namespace

std::string CloneWriteText(const std::vector<std::u16string>& lines) {
    std::string text;
    EncodeCodePage(AnsiCodePage(), CIniData::BuildHexText(lines), text);
    return text;
}

std::unique_ptr<CCloneSoftSerialPort> CreateLink(const ConnectionSettings& settings) {
    // tcpEnable alone decides the link type.
    if (settings.tcpEnable) return std::make_unique<CCloneSoftSerialSocket>();
    return std::make_unique<CCloneSoftSerialPort>();
}

int RunCloneOperation(CCloneSoftSerialPort& link, CloneRequest& request,
                      ConnectionSettings& settings) {
    // For TCP the address is the narrowed tcpAddress and the second value is tcpPort. For serial
    // they are comPort and comSpeed.
    const std::string address =
        settings.tcpEnable ? NarrowAddress(settings.tcpAddress) : settings.comPort;
    const uint32_t second = settings.tcpEnable ? settings.tcpPort : settings.comSpeed;
    switch (request.operation) {
        case CloneOperation::ReadInformation:
            // A null step makes the information read number its progress from 1.
            return link.ReadInformation(address, second, request.data, nullptr);
        case CloneOperation::ReadClone:
            return link.ReadClone(address, second, settings.password, request.data);
        case CloneOperation::WriteClone:
            return link.WriteClone(address, second, settings.password,
                                   CloneWriteText(request.lines));
        case CloneOperation::UpdateFirmware:
            return link.UpdateFirmware(address, second, settings.password,
                                       std::filesystem::path(request.path));
        case CloneOperation::SearchPort:
            // The search is given settings.comPort whatever tcpEnable says.
            return link.SearchPort(settings.comPort, second);
    }
    // An operation value outside the enumerators falls out of the switch to kResultInvalidData.
    return kResultInvalidData;
}

int RunCloneRequest(CloneRequest& request, ConnectionSettings& settings,
                    const ProgressCallback& progress, const LinkFactory& createLink) {
    std::unique_ptr<CCloneSoftSerialPort> link;
    // A bad_alloc from the factory is treated like a null link; other exceptions pass through.
    try {
        link = createLink(settings);
    } catch (const std::bad_alloc&) {
        link.reset();
    }
    if (!link) {
        // A missing link is reported as kResultInsufficientBuffer and nothing else runs.
        request.result = kResultInsufficientBuffer;
        return request.result;
    }
    // isNetwork is only set here for TCP; a serial link keeps whatever value the link holds.
    if (settings.tcpEnable) link->isNetwork = 1;
    link->modelCode = clone::kModelCode;
    link->progressCallback = progress;
    // The result is stored before Close, which runs after every operation.
    request.result = RunCloneOperation(*link, request, settings);
    link->Close();
    return request.result;
}

int RunInformationStep(CloneRequest& request, ConnectionSettings& settings,
                       const ProgressCallback& progress, const LinkFactory& createLink) {
    // Cleared so that a password from an earlier command is not carried into this one.
    settings.password.clear();
    request.operation = CloneOperation::ReadInformation;
    return RunCloneRequest(request, settings, progress, createLink);
}

bool AsksForPassword(const CIniData& information) {
    // A missing key gives an empty text and so 0. "1" asks for a password, and "abc" or "0" does
    // not.
    return ParseDecimal(information.GetValue(u"auth", u"")) != 0;
}

}  // namespace pelion
