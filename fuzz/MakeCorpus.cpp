// Writes the seed corpus of every fuzz target with the project's own writers: configuration
// files, configuration text, exported ID lists, language files, radio frames and scrambled
// passwords. Usage: pelion-fuzz-corpus <folder>; one sub-folder per target.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "document/AccessPass.h"
#include "document/CIniData.h"
#include "document/CloneSoftDoc.h"
#include "document/ConfigurationFile.h"
#include "document/IdListCsv.h"
#include "link/CloneFrame.h"
#include "link/Crc32.h"
#include "text/Utf16Le.h"

namespace {

namespace fs = std::filesystem;
using namespace pelion;

// The output folder, set once by main before any seed function runs; every Seed writes beneath it,
// and CsvSeeds also puts its temporary export here.
fs::path root;

// Writes one seed file at root/target/name and makes the target's folder on first use; the bytes
// go out in binary mode, so the zero bytes of UTF-16LE text stay as they are.
void Seed(const char* target, const std::string& name, std::string_view bytes) {
    const fs::path folder = root / target;
    fs::create_directories(folder);
    std::ofstream(folder / name, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Copies each byte into one char, so frame bytes above 0x7F keep their bit pattern in the seed.
std::string Narrow(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A document with changes in several areas: a service flag, ID-list entries of every type, a
// password.
void ChangeDocument(CloneSoftDoc& doc) {
    doc.SetTac(0, u"off");
    // Fills the first three ID-list entries of table 0 with three different ID types, so that each
    // type appears in the written configuration and in the CSV export.
    doc.SetIdType(0, 0, u"indi");
    doc.SetId(0, 0, u"100");
    doc.SetName(0, 0, u"Depot");
    doc.SetYomi(0, 0, u"ﾃﾞﾎﾟ");
    doc.SetIdType(0, 1, u"group");
    doc.SetId(0, 1, u"7");
    doc.SetName(0, 1, u"\u5009\u5eab");
    doc.SetIdType(0, 2, u"tel");
    doc.SetNumber(0, 2, u"0123456789");
    doc.SetName(0, 2, u"Office");
    doc.SetAccessPass(u"secret");
}

// Collects the key=value lines the document writes; toFile true gives a file's lines and false the
// lines sent to a radio, as RunLines uses the same flag.
std::vector<std::u16string> Lines(const CloneSoftDoc& doc, bool toFile) {
    std::vector<std::u16string> lines;
    doc.WriteConfiguration(lines, toFile);
    return lines;
}

// Joins at most `count` lines, each ended with CR LF; with count 8 and 100 lines only the first 8
// are kept, and with fewer lines than count all of them are.
std::u16string Joined(const std::vector<std::u16string>& lines, size_t count) {
    std::u16string text;
    for (size_t i = 0; i < lines.size() && i < count; ++i)
        text += lines[i] + u"\r\n";
    return text;
}

void ConfigurationSeeds() {
    CloneSoftDoc fresh;
    CloneSoftDoc changed;
    ChangeDocument(changed);
    Seed("configuration_file", "new", ConfigurationFileBytes(fresh));
    Seed("configuration_file", "changed", ConfigurationFileBytes(changed));
    // The header with a few lines: small enough for the fuzzer to change every part.
    const std::u16string header = u";" + std::u16string(kConfigurationIdentifier) + u"\r\n;" +
                                  std::u16string(kConfigurationAppName) + u"\r\n" +
                                  std::u16string(kConfigurationSectionLine);
    Seed("configuration_file", "short",
         EncodeUtf16LeWithBom(header + Joined(Lines(changed, true), 8)));

    // ini_text: a mode byte, then UTF-16LE text.
    for (const uint8_t mode : {0, 2, 4, 6}) {
        // Modes 0, 2, 4 and 6 carry plain configuration text; the mode is one raw byte, followed
        // by UTF-16LE text without a byte order mark.
        Seed("ini_text", "plain-" + std::to_string(mode),
             std::string(1, static_cast<char>(mode)) +
                 EncodeUtf16Le(Joined(Lines(changed, true), 40)));
    }
    // The hex seeds carry the lines sent to a radio; the range takes the first 20 of them, so the
    // writer must give at least 20 lines.
    const std::vector<std::u16string> radioLines = Lines(changed, false);
    for (const uint8_t mode : {1, 3}) {
        // Modes 1 and 3 carry the same lines as the hexadecimal wire text.
        Seed("ini_text", "hex-" + std::to_string(mode),
             std::string(1, static_cast<char>(mode)) +
                 EncodeUtf16Le(
                     CIniData::BuildHexText({radioLines.begin(), radioLines.begin() + 20})));
    }
}

// Exports through the project's own CSV writer to a file under root, reads it back whole and
// removes it, so only the seed remains.
void CsvSeeds() {
    CloneSoftDoc doc;
    ChangeDocument(doc);
    const fs::path path = root / "exported.csv";
    ExportIdList(doc, path);
    std::ifstream in(path, std::ios::binary);
    const std::string exported((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    fs::remove(path);
    // The first lines of the export, which hold the entries set above.
    size_t cut = 0;
    // Finds the end of the fourth line: a UTF-16LE CR LF is the four bytes "\r\0\n\0", and each
    // search starts four bytes after the last match. With fewer than four line ends cut becomes
    // npos and the whole export is kept.
    for (int line = 0; line < 4 && cut != std::string::npos; ++line)
        cut = exported.find(std::string("\r\0\n\0", 4), cut == 0 ? 0 : cut + 4);
    Seed("csv", "exported",
         exported.substr(0, cut == std::string::npos ? exported.size() : cut + 4));
    // An 8-bit text seed next to the UTF-16LE export, with a quoted field that holds a comma and a
    // comment line.
    Seed("csv", "ansi", "1,Individual,100,Depot,\r\n2,Group,7,\"Yard, north\"\r\n;comment\r\n");
}

// The entries use a decimal and a 0x-prefixed number, escapes, LF and CR LF line ends, and a range
// of printf-style directives.
void LangSeeds() {
    Seed("lang_file", "entries",
         EncodeUtf16LeWithBom(u";comment\n0\t%s: %u\n1\tLine\\nbreak \\\"quoted\\\"\r\n"
                              u"0x2\t%-8.3s|%08X|%c\n3\t%*d %.*s %%\n"));
    // safe_format: argument count, arguments (kind byte + 8 bytes), format.
    std::string layout(1, '\3');
    // Read as FuzzSafeFormat reads it: count 3, then kind 0 (an int) with bits 7, kind 5 whose 8
    // bytes are the UTF-16LE text "text", and kind 3 (unsigned long long) with every bit set.
    layout += std::string("\0\x07\0\0\0\0\0\0\0", 9);
    layout += std::string("\5", 1) + EncodeUtf16Le(u"text");
    layout += std::string("\3\xff\xff\xff\xff\xff\xff\xff\xff", 9);
    Seed("safe_format", "mixed", layout + EncodeUtf16Le(u"%d|%-10s|%#llx|%5.2S|%%|%n"));
    // Count 0, so every directive, including the ones that take a width or precision from `*`,
    // finds no argument.
    Seed("safe_format", "stars", std::string(1, '\0') + EncodeUtf16Le(u"%*.*d %I64u %hhc %ls"));
}

// Builds one byte stream of complete frames: an info reply, a control frame, a data block and the
// transfer end, then a frame the other way and stray bytes.
void FrameSeeds() {
    const std::u16string info =
        CIniData::BuildHexText({u"code=KT7140#31", u"model=Pelion #31", u"auth=0"});
    // The hex text is copied unit by unit into chars, one byte for each UTF-16 unit.
    const std::string infoText(info.begin(), info.end());
    std::string stream = Narrow(
        clone::BuildFrame(clone::kAddressPc, clone::kAddressRadio, clone::kInfoReply, infoText));
    stream += Narrow(clone::BuildFrame(clone::kAddressPc, clone::kAddressRadio, clone::kControl,
                                       std::string("\0\xE8\0", 3)));
    // The data block is exactly kBlockSize bytes: the info text, cut to the block when longer,
    // then zeros.
    std::string block(clone::kBlockSize, '\0');
    std::copy(infoText.begin(), infoText.begin() + std::min(infoText.size(), block.size()),
              block.begin());
    stream += Narrow(
        clone::BuildFrame(clone::kAddressPc, clone::kAddressRadio, clone::kDataBlock, block));
    // The CRC covers the whole zero-padded block, and the end frame announces kBlockSize as the
    // length it covers.
    const uint32_t crc = ComputeCrc32(reinterpret_cast<const uint8_t*>(block.data()), block.size());
    stream += Narrow(clone::BuildFrame(clone::kAddressPc, clone::kAddressRadio, clone::kTransferEnd,
                                       clone::FormatLengthAndCrc(clone::kBlockSize, crc)));
    // A frame to the radio and stray bytes, which the assembler must skip.
    stream +=
        Narrow(clone::BuildFrame(clone::kAddressRadio, clone::kAddressPc, clone::kInfoRequest));
    stream += "\xFE\x01\x02";
    Seed("frames", "answers", stream);
    // The first byte is the command FuzzWaitReply waits for; both the info reply and the transfer
    // end are in the stream, so each seed has a frame to match.
    Seed("wait_reply", "info", std::string(1, static_cast<char>(clone::kInfoReply)) + stream);
    Seed("wait_reply", "end", std::string(1, static_cast<char>(clone::kTransferEnd)) + stream);

    // verify_clone_data: length and CRC (little-endian), then the text.
    std::string text = infoText;
    // The same announcement FuzzVerifyCloneData computes for its matching case: the text padded
    // with zeros to PaddedLength, and the CRC over the padded bytes.
    std::string padded = text;
    padded.resize(clone::PaddedLength(text.size()), '\0');
    const uint32_t length = static_cast<uint32_t>(padded.size());
    const uint32_t textCrc =
        ComputeCrc32(reinterpret_cast<const uint8_t*>(padded.data()), padded.size());
    std::string head(8, '\0');
    // Little-endian: byte i holds bits 8i to 8i+7, so a length of 0x140 becomes 0x40, 0x01, 0x00,
    // 0x00.
    for (int i = 0; i < 4; ++i) {
        head[static_cast<size_t>(i)] = static_cast<char>(length >> (8 * i));
        head[static_cast<size_t>(4 + i)] = static_cast<char>(textCrc >> (8 * i));
    }
    // The text follows the header unpadded; only the announced length and CRC cover the padding.
    Seed("verify_clone_data", "matching", head + text);
}

void TextSeeds() {
    // A fixed-seed linear congruential generator, so each run writes the same scrambled bytes; the
    // state wraps modulo 2^32 and each call returns its upper 24 bits, e.g. the first call from 1
    // gives state 1103527590 and returns 4310654.
    uint32_t state = 1;
    const auto random = [&state] {
        state = state * 1103515245U + 12345U;
        return state >> 8;
    };
    const std::u16string scrambled = ScrambleAccessPass(u"secret", random);
    Seed("access_pass", "secret", EncodeUtf16Le(scrambled));
    // The generator continues from the state the first call left, so this seed depends on the
    // order of the two calls.
    Seed("access_pass", "empty", EncodeUtf16Le(ScrambleAccessPass(u"", random)));
    // The first byte is the flag set, which FuzzText masks to seven bits; the address has
    // zero-padded octets, so normalising has something to change.
    Seed("text", "address", std::string(1, '\x66') + EncodeUtf16Le(u"192.168.001.010"));
    Seed("text", "mask", std::string(1, '\x01') + EncodeUtf16Le(u"255.255.255.0"));
    // Full-width characters and an ideographic space for the half-width conversion.
    Seed("text", "full-width",
         std::string(1, '\0') + EncodeUtf16Le(u"\uFF21\uFF22\u30AB\u30BF\u30AB\u30CA\u3000\uFF11"));
}

}  // namespace

// Exactly one argument is accepted; root must be set before any seed function, since each writes
// beneath it.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 1;
    }
    root = argv[1];
    fs::create_directories(root);
    ConfigurationSeeds();
    CsvSeeds();
    LangSeeds();
    FrameSeeds();
    TextSeeds();
    return 0;
}
