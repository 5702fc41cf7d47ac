#include "FuzzTargets.h"

#include "tasks/Scrambler.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace fuzz {

namespace {

// A line the player decodes must come back unchanged through the authoring
// tool's scrambler (when Windows-1251 can hold it).
QString checkRoundTrip(const QString &plain)
{
    const std::optional<QString> stored = tasks::scrambleLine(plain);
    if (!stored)
        return tasks::firstCharacterOutsideWindows1251(plain).isEmpty()
                   ? QStringLiteral("refused a text that Windows-1251 holds")
                   : QString();
    if (tasks::unscrambleLine(*stored) != plain)
        return QStringLiteral("scrambled and unscrambled differs from \"%1\"").arg(plain);
    return {};
}

bool isHex(const QString &line)
{
    return line.size() % 2 == 0 && std::all_of(line.begin(), line.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
           });
}

} // namespace

QString scrambler(QByteArrayView input)
{
    // The input as a stored line in the .list file, hex or not.
    const QString line = QString::fromUtf8(input);
    // A line that is not hex text is unscrambled as its own Windows-1251
    // bytes: one character for each byte but the filler.
    const qsizetype lineBytes = QByteArray(QStringEncoder("windows-1251").encode(line)).size();
    if (!isHex(line) && tasks::unscrambleLine(line).size() != std::max<qsizetype>(lineBytes - 1, 0))
        return QStringLiteral("a line that is not hex text did not give one character for each byte but the filler");
    if (QString problem = checkRoundTrip(tasks::unscrambleLine(line)); !problem.isEmpty())
        return QStringLiteral("line as given: ") + problem;

    // The input as the scrambled bytes themselves, in their hex form.
    const QByteArray plainBytes = tasks::unscrambleBytes(input);
    if (plainBytes.size() != std::max<qsizetype>(input.size() - 1, 0))
        return QStringLiteral("unscrambled %1 bytes into %2").arg(input.size()).arg(plainBytes.size());
    const QString plain = tasks::unscrambleLine(QString::fromLatin1(input.toByteArray().toHex()));
    if (plain != QStringDecoder("windows-1251").decode(plainBytes))
        return QStringLiteral("the hex line and its bytes unscramble differently");
    if (!input.isEmpty() && tasks::scrambleBytes(plainBytes, input.front()) != input)
        return QStringLiteral("scrambling the unscrambled bytes again differs");
    if (QString problem = checkRoundTrip(plain); !problem.isEmpty())
        return QStringLiteral("hex line: ") + problem;

    // The input as a task text typed by an author.
    if (QString problem = checkRoundTrip(line); !problem.isEmpty())
        return QStringLiteral("typed text: ") + problem;
    return {};
}

} // namespace fuzz
