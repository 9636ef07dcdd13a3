#pragma once

#include <QString>
#include <QUrl>
#include <cstdint>
#include <span>

// Where the help lives: one Qt help file next to the program (the program's path without its
// extension, plus ".qch"), whose topic pages are reached by qthelp:// addresses.
namespace pelion::ui {

inline constexpr char16_t kHelpNamespace[] = u"com.tarvos.pelion31";
inline constexpr char16_t kHelpFolder[] = u"doc";
// The first page of the help window.
inline constexpr char16_t kHelpIndexPage[] = u"index.htm";

// "<folder>/<name without extension>.qch" for the given program file.
QString HelpFilePathFor(const QString& programPath);
// The help file of the running program.
QString HelpFilePath();

// The address of a topic page inside the help file ("iccid.htm" →
// qthelp://com.tarvos.pelion31/doc/iccid.htm).
QUrl HelpTopicUrl(const QString& topicFile);

// One help topic: the string id a screen names and the page that explains it.
struct HelpTopic {
    uint32_t id;
    const char16_t* file;
};

// Every help topic, in id order.
std::span<const HelpTopic> HelpTopics();

// The page name of a help topic string id (10000 → "iccid.htm"); empty for an unknown id.
QString HelpTopicFile(uint32_t topicId);
// HelpTopicUrl of that page as text; empty for an unknown id.
QString HelpTopicAddress(uint32_t topicId);

}  // namespace pelion::ui
