#pragma once

#include "platform/Platform.h"

#include <QString>

namespace content {
class Store;
}

namespace lesson {

// The report's two fixed names: the first when the lesson's task texts are
// scrambled (feature flag 31), the second otherwise.
inline constexpr const char *kReportNameScrambled = "DALP_OTCHET_K.TXT";
inline constexpr const char *kReportNamePlain = "DALP_OTCHET.TXT";

// The report text: a heading, then each task with an answer longer than five
// characters (counted as Unicode characters: an emoji is one).
QString sessionReportText(content::Store &store);

struct ReportResult
{
    bool written = false;
    QString error;  // for the user, in Bulgarian; empty when nothing went wrong
    // The code page could not hold some characters (see content::toWindows1251Replacing).
    bool charactersReplaced = false;
};

// Writes the session report into the current directory when the configuration
// asks for it (flag 12) and the student's files may be written on its drive
// (Store::filesMayBeWrittenOn).
ReportResult WriteSessionReport(content::Store &store, platform::DriveType drive);

} // namespace lesson
