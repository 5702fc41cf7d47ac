#pragma once

#include "content/ConfigRecord.h"

#include <QString>
#include <array>
#include <optional>

namespace settings {

inline constexpr int kSlots = content::kRecordValues;  // per-task and per-point values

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

// The 600 bytes of a configuration file, and back.
QByteArray toConfigFile(const LessonSettings &settings);
ParseResult fromConfigFile(const QByteArray &bytes);

// What flag k switches, for the comments of the readable form.
QString flagMeaning(int k);

} // namespace settings
