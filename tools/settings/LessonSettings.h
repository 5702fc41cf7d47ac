#pragma once

#include "content/ConfigRecord.h"
#include "content/LessonContent.h"

#include <QString>
#include <array>
#include <optional>

namespace settings {

inline constexpr int kSlots = content::kRecordValues;  // per-task and per-point values
inline constexpr int kMaxTasks = content::kMaxTasks;  // tasks a lesson can offer
inline constexpr int kMaxLevel = 9;        // task levels are 1 to kMaxLevel
inline constexpr int kMaxValue = 32767;    // times and reading factors: one 16-bit value each

// The readable settings of a lesson, as a teacher writes them.
struct LessonSettings
{
    QString code;
    qint32 versionTimes100 = 0;
    qint32 date = 0;
    qint32 tasks = 0;        // tasks the lesson offers
    qint32 listed = 0;       // tasks listed at first
    std::array<int, kSlots> flags{};
    std::array<int, kSlots> levels{};
    std::array<int, kSlots> hintTimes{};
    std::array<int, kSlots> workTimes{};
    std::array<int, kSlots> readingFactors{};
};

struct ParseResult
{
    std::optional<LessonSettings> settings;
    QString error;  // Bulgarian, with the line number
};

ParseResult parseSettings(const QString &text);
QString formatSettings(const LessonSettings &settings);

// The 600 bytes of a configuration file, and back. A file to read may come
// from anywhere: fromConfigFile refuses (with a Bulgarian message naming the
// record) a file of another size and every value parseSettings would refuse
// (counts beyond the task range, a negative version, date or time, a level
// outside 1-9, a code the settings cannot hold), rather than clamping it, so
// that a teacher never sees settings that differ from the file and whatever
// it gives formatSettings can be written back unchanged. Flags are read from
// bit 0 of their value, as the player reads them.
QByteArray toConfigFile(const LessonSettings &settings);
ParseResult fromConfigFile(const QByteArray &bytes);

} // namespace settings
