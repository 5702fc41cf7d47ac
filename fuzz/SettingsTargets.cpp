/*
 * Two fuzz checks on lesson settings: settingsText parses arbitrary bytes as settings text, and
 * settingsConfigFile reads them as a configuration file. Refused input passes unless its error is
 * empty. Accepted settings must print to text that parses back to the same values, apart from
 * per-task values beyond the task count, and must print the same text a second time. Parsed text
 * must also write a configuration file of the fixed size that reads back to equal settings. Each
 * check returns an empty string on success, or else a message naming the first difference found.
 */
#include "FuzzTargets.h"

#include "LessonSettings.h"

#include <algorithm>

namespace fuzz {

namespace {

using settings::LessonSettings;

// The first field in which two settings differ, or empty when they are equal.
QString difference(const LessonSettings &a, const LessonSettings &b)
{
    // Fields are compared in a fixed order (code, then the four scalars, then the five per-slot
    // arrays), so the message names the earliest field that differs.
    if (a.code != b.code)
        return QStringLiteral("code \"%1\" / \"%2\"").arg(a.code, b.code);
    // Gives an empty string for equal values, otherwise a text such as "tasks 3 / 4".
    const auto scalar = [](const char *name, qint32 x, qint32 y) {
        return x == y ? QString() : QStringLiteral("%1 %2 / %3").arg(QLatin1StringView(name)).arg(x).arg(y);
    };
    for (const QString &d : {scalar("version", a.versionTimes100, b.versionTimes100), scalar("date", a.date, b.date),
                             scalar("tasks", a.tasks, b.tasks), scalar("listed", a.listed, b.listed)})
        if (!d.isEmpty())
            return d;
    // Slots are numbered from 1 in the message: a mismatch at index 0 of levels reads "level.1 …".
    // The generic lambda takes any array indexable up to kSlots.
    const auto perSlot = [](const char *name, const auto &x, const auto &y) {
        for (int k = 0; k < settings::kSlots; ++k)
            if (x[k] != y[k])
                return QStringLiteral("%1.%2 %3 / %4").arg(QLatin1StringView(name)).arg(k + 1).arg(x[k]).arg(y[k]);
        return QString();
    };
    for (const QString &d : {perSlot("flag", a.flags, b.flags), perSlot("level", a.levels, b.levels),
                             perSlot("hint", a.hintTimes, b.hintTimes), perSlot("time", a.workTimes, b.workTimes),
                             perSlot("reading", a.readingFactors, b.readingFactors)})
        if (!d.isEmpty())
            return d;
    return {};
}

// Per-task values beyond the tasks a lesson offers are not part of its text
// (the player never applies them).
LessonSettings withoutUnusedTasks(LessonSettings s)
{
    // A negative task count clears every slot, and a count at or above kSlots clears none. Flags
    // and reading factors are never cleared.
    for (int k = std::max(s.tasks, 0); k < settings::kSlots; ++k)
        s.levels[k] = s.hintTimes[k] = s.workTimes[k] = 0;
    return s;
}

// `s` as text and back must give `s` again, but for unused task values; the
// text printed a second time is the same text.
QString checkFormatsBack(const LessonSettings &s, const char *what)
{
    const QString text = settings::formatSettings(s);
    const settings::ParseResult back = settings::parseSettings(text);
    if (!back.settings)
        return QStringLiteral("%1: its printed form is refused: %2").arg(QLatin1StringView(what), back.error);
    // A second printing that differs from the first shows that the parser reads some printed value
    // differently, even where difference() would see no change.
    if (settings::formatSettings(*back.settings) != text)
        return QStringLiteral("%1: printed twice differs").arg(QLatin1StringView(what));
    // Only the original is trimmed, so the parser itself must give zeros for the slots beyond the
    // task count.
    if (QString d = difference(withoutUnusedTasks(s), *back.settings); !d.isEmpty())
        return QStringLiteral("%1: printed and parsed back differs in %2").arg(QLatin1StringView(what), d);
    return {};
}

} // namespace

QString settingsText(QByteArrayView input)
{
    const settings::ParseResult parsed = settings::parseSettings(QString::fromUtf8(input));
    if (!parsed.settings)
        return parsed.error.isEmpty() ? QStringLiteral("refused without a reason") : QString();
    const LessonSettings &s = *parsed.settings;
    if (QString problem = checkFormatsBack(s, "parsed settings"); !problem.isEmpty())
        return problem;
    const QByteArray file = settings::toConfigFile(s);
    // The configuration file has a fixed length, content::kConfigFileSize; any other length is
    // reported with its byte count.
    if (file.size() != content::kConfigFileSize)
        return QStringLiteral("the configuration file is %1 bytes").arg(file.size());
    const settings::ParseResult read = settings::fromConfigFile(file);
    if (!read.settings)
        return QStringLiteral("its own configuration file is refused: ") + read.error;
    // Unlike the text round trip, `s` is compared untrimmed here, so the configuration file must
    // keep every field, unused task values included.
    if (QString d = difference(s, *read.settings); !d.isEmpty())
        return QStringLiteral("written and read back differs in ") + d;
    return {};
}

QString settingsConfigFile(QByteArrayView input)
{
    const settings::ParseResult read = settings::fromConfigFile(input.toByteArray());
    if (!read.settings)
        return read.error.isEmpty() ? QStringLiteral("refused without a reason") : QString();
    // Settings read from a file only go through the text round trip; they are not written to a
    // file again.
    return checkFormatsBack(*read.settings, "settings read");
}

} // namespace fuzz
