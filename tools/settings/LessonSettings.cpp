/*
 * Converts lesson settings between a readable "key = value" text and the fixed-size binary
 * configuration file, with LessonSettings as the shared form. parseSettings fills a LessonSettings
 * line by line and stops at the first bad line with a Bulgarian message. formatSettings writes
 * that text back out. toConfigFile packs the fields into content::kRecordCount records.
 * fromConfigFile unpacks them and repeats the parser's range checks, so that its result can be
 * printed and parsed again without change.
 */
#include "LessonSettings.h"

#include "content/FeatureFlags.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

namespace settings {

namespace {

using content::ConfigRecord;

QString lineError(int line, const QString &what)
{
    return QStringLiteral("ред %1: %2").arg(line).arg(what);
}

bool parseInt(const QString &text, qint64 low, qint64 high, qint64 *value)
{
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v < low || v > high)
        return false;
    *value = v;
    return true;
}

// Shared by the text parser and fromConfigFile, so both paths report a version or code problem in
// the same words; the range upper bound is the qint32 maximum divided by 100.
const QString kVersionForm = QStringLiteral("версията е число с най-много два знака след точката, напр. 1.2");
const QString kVersionRange = QStringLiteral("версията трябва да е от 0 до 21474836.47");
const QString kCodeRule = QStringLiteral("кодът на урока трябва да е от 1 до 15 латински букви, цифри, „_“ или „-“");

// The whole string must be 1 to 15 characters from the set, so an empty code fails.
bool safeCode(const QString &code)
{
    // Anchored to the very end: "$" would also match before a final line feed.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,15}")));
    return pattern.match(code).hasMatch();
}

} // namespace

ParseResult parseSettings(const QString &text)
{
    // Every field starts at zero, so any slot the text never sets stays 0.
    LessonSettings s;
    // Holds canonical keys such as "task.3", for duplicate detection and for the required-key
    // checks after the loop.
    QStringList seen;
    // A '\r' left over from CRLF line endings is removed by trimmed() below.
    const QStringList lines = text.split(QLatin1Char('\n'));
    static const QRegularExpression keyPattern(QStringLiteral("^(code|version|date|tasks|listed|flag|task|reading)(?:\\.(\\d+))?$"));
    static const QRegularExpression taskPattern(
        QStringLiteral("^level\\s+(-?\\d+)\\s*,\\s*hint\\s+(-?\\d+)\\s*,\\s*time\\s+(-?\\d+)$"));
    constexpr qint64 kInt32Max = std::numeric_limits<qint32>::max();
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = lines[i];
        // A '#' anywhere ends the line, including inside a value.
        const qsizetype hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line.truncate(hash);
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        // Only the first '=' splits, so the value may contain further '=' signs.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            return {std::nullopt, lineError(lineNo, QStringLiteral("очаква се „ключ = стойност“"))};
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        const auto m = keyPattern.match(key);
        if (!m.hasMatch())
            return {std::nullopt, lineError(lineNo, QStringLiteral("непознат ключ „%1“").arg(key))};
        const QString name = m.captured(1);
        const bool indexed = name == QLatin1String("flag") || name == QLatin1String("task")
                             || name == QLatin1String("reading");
        // Indexed keys must carry a number and the others must not, so "flag = 1" and "code.1 = x"
        // are both refused.
        if (indexed != m.hasCaptured(2))
            return {std::nullopt, lineError(lineNo, indexed ? QStringLiteral("„%1“ иска номер, напр. %1.1").arg(name)
                                                            : QStringLiteral("„%1“ е без номер").arg(name))};
        // toInt drops leading zeros, so "task.01" and "task.1" collide as duplicates; a number too
        // large for int gives "task.0", which the range check below refuses.
        const QString canonical = indexed ? name + QLatin1Char('.') + QString::number(m.captured(2).toInt()) : name;
        if (seen.contains(canonical))
            return {std::nullopt, lineError(lineNo, QStringLiteral("„%1“ е зададен втори път").arg(canonical))};
        seen.append(canonical);

        // Zero-based index into the per-slot arrays: key "flag.1" writes slot 0.
        int slot = 0;
        if (indexed) {
            const int n = m.captured(2).toInt();
            if (n < 1 || n > kSlots)
                return {std::nullopt, lineError(lineNo, QStringLiteral("номерът трябва да е от 1 до %1").arg(kSlots))};
            slot = n - 1;
        }
        qint64 v = 0;
        if (name == QLatin1String("code")) {
            if (!safeCode(value))
                return {std::nullopt, lineError(lineNo, kCodeRule)};
            s.code = value;
        } else if (name == QLatin1String("version")) {
            // toDouble also takes "nan" and "inf": a number, but no version.
            bool ok = false;
            const double version = value.toDouble(&ok);
            if (!ok || !std::isfinite(version))
                return {std::nullopt, lineError(lineNo, kVersionForm)};
            // For example, 1.2 gives 120; 1.234 gives 123.4 rounded to 123, and the check below
            // then refuses it as having too many decimals.
            const double times100 = std::round(version * 100.0);
            // The range is tested before the decimal test, so 30000000 reports the range message
            // rather than the form message.
            if (version < 0 || times100 > double(kInt32Max))
                return {std::nullopt, lineError(lineNo, kVersionRange)};
            // The tolerance absorbs binary rounding: 1.15 * 100 is 114.99999999999999, which still
            // counts as 115.
            if (std::abs(version * 100.0 - times100) > 1e-6)
                return {std::nullopt, lineError(lineNo, kVersionForm)};
            s.versionTimes100 = qint32(times100);
        } else if (name == QLatin1String("date")) {
            if (!parseInt(value, 0, kInt32Max, &v))
                return {std::nullopt, lineError(lineNo, QStringLiteral("датата е цяло число, напр. 20261213"))};
            s.date = qint32(v);
        } else if (name == QLatin1String("tasks")) {
            // Only the bounds are checked here; the relation between listed and tasks is checked
            // once every line has been read.
            if (!parseInt(value, 1, kMaxTasks, &v))
                return {std::nullopt, lineError(lineNo, QStringLiteral("броят задачи трябва да е от 1 до %1").arg(kMaxTasks))};
            s.tasks = qint32(v);
        } else if (name == QLatin1String("listed")) {
            if (!parseInt(value, 1, kMaxTasks, &v))
                return {std::nullopt, lineError(lineNo, QStringLiteral("броят задачи в списъка трябва да е от 1 до %1").arg(kMaxTasks))};
            s.listed = qint32(v);
        } else if (name == QLatin1String("flag")) {
            // Only the exact strings are accepted, so "01" or "true" is refused.
            if (value != QLatin1String("0") && value != QLatin1String("1"))
                return {std::nullopt, lineError(lineNo, QStringLiteral("флагът е 0 (изключен) или 1 (включен)"))};
            s.flags[slot] = value.toInt();
        } else if (name == QLatin1String("task")) {
            // The pattern admits a minus sign so that a negative number reaches parseInt and gets
            // the range message instead of the form message.
            const auto t = taskPattern.match(value);
            qint64 level = 0, hint = 0, time = 0;
            if (!t.hasMatch())
                return {std::nullopt, lineError(lineNo, QStringLiteral("задачата се задава като „level 1, hint 120, time 300“"))};
            if (!parseInt(t.captured(1), 1, kMaxLevel, &level))
                return {std::nullopt, lineError(lineNo, QStringLiteral("нивото трябва да е от 1 до %1").arg(kMaxLevel))};
            if (!parseInt(t.captured(2), 0, kMaxValue, &hint) || !parseInt(t.captured(3), 0, kMaxValue, &time))
                return {std::nullopt, lineError(lineNo, QStringLiteral("времената трябва да са от 0 до %1 секунди").arg(kMaxValue))};
            s.levels[slot] = int(level);
            s.hintTimes[slot] = int(hint);
            s.workTimes[slot] = int(time);
        } else {  // reading
            // Zero cannot be written here; a slot that is never mentioned keeps the default 0.
            if (!parseInt(value, 1, kMaxValue, &v))
                return {std::nullopt, lineError(lineNo, QStringLiteral("множителят на времето за четене трябва да е от 1 "
                                                                       "до %1").arg(kMaxValue))};
            s.readingFactors[slot] = int(v);
        }
    }
    // These messages carry no line number because they concern the file as a whole.
    for (const char *required : {"code", "version", "date", "tasks", "listed"})
        if (!seen.contains(QLatin1String(required)))
            return {std::nullopt, QStringLiteral("липсва „%1 = …“").arg(QLatin1String(required))};
    // Checked after the loop, so the two keys may appear in either order.
    if (s.listed > s.tasks)
        return {std::nullopt, QStringLiteral("в списъка не може да има повече задачи (%1), отколкото в урока (%2)")
                                  .arg(s.listed).arg(s.tasks)};
    // Each task from 1 to tasks must be present; task keys beyond that count are accepted and
    // stored.
    for (int n = 1; n <= s.tasks; ++n)
        if (!seen.contains(QStringLiteral("task.%1").arg(n)))
            return {std::nullopt, QStringLiteral("липсва „task.%1 = …“").arg(n)};
    return {s, {}};
}

QString formatSettings(const LessonSettings &s)
{
    QString out;
    out += QStringLiteral("# Настройки на урока. Празни редове и всичко след „#“ се пропускат.\n");
    out += QStringLiteral("code = %1          # код на урока: име на файла с настройки %1.UFG\n").arg(s.code);
    // Trailing zeros and then a bare point are removed: 120 prints "1.2", 100 prints "1", and 0
    // prints "0".
    QString version = QString::number(s.versionTimes100 / 100.0, 'f', 2);
    while (version.endsWith(QLatin1Char('0')))
        version.chop(1);
    if (version.endsWith(QLatin1Char('.')))
        version.chop(1);
    out += QStringLiteral("version = %1       # версия, показва се в заглавието на прозореца\n").arg(version);
    out += QStringLiteral("date = %1    # дата на версията\n").arg(s.date);
    out += QStringLiteral("tasks = %1         # колко задачи предлага урокът (1-35)\n").arg(s.tasks);
    out += QStringLiteral("listed = %1        # колко от тях са в списъка в началото; останалите добавя "
                          "„Допълнително“\n\n").arg(s.listed);
    out += QStringLiteral("# Флагове: 1 включено, 0 изключено.\n");
    // Every flag slot is printed, so parsing the output restores all of them.
    for (int k = 1; k <= kSlots; ++k)
        out += QStringLiteral("flag.%1 = %2    # %3\n").arg(k).arg(s.flags[k - 1]).arg(content::flagMeaning(k));
    out += QStringLiteral("\n# Задачи: ниво на сложност (1-9), след колко секунди работа се дава упътване,\n"
                          "# колко секунди е времето за работа. На ниво 2 времената се умножават по 10,\n"
                          "# на ниво 3 и нагоре по 1000.\n");
    // fromConfigFile refuses a count beyond the arrays; this stays within
    // them whatever the caller passes.
    for (int k = 1; k <= std::min(s.tasks, kSlots); ++k)
        out += QStringLiteral("task.%1 = level %2, hint %3, time %4\n")
                   .arg(k).arg(s.levels[k - 1]).arg(s.hintTimes[k - 1]).arg(s.workTimes[k - 1]);
    out += QStringLiteral("\n# Време за четене на точка от плана = брой знаци на текста x множител / 100 + 2 секунди.\n");
    // Zero factors are left out because parseSettings refuses 0, and a missing key parses back as
    // 0.
    for (int k = 1; k <= kSlots; ++k)
        if (s.readingFactors[k - 1] != 0)
            out += QStringLiteral("reading.%1 = %2\n").arg(k).arg(s.readingFactors[k - 1]);
    return out;
}

QByteArray toConfigFile(const LessonSettings &s)
{
    // Zero-initialised, so fields not assigned below are written as zeros.
    std::array<ConfigRecord, content::kRecordCount> r{};
    // Records 0 to 4 each hold one per-slot array, narrowed to 16 bits.
    for (int c = 0; c < kSlots; ++c) {
        r[0].values[c] = std::int16_t(s.flags[c]);
        r[1].values[c] = std::int16_t(s.levels[c]);
        r[2].values[c] = std::int16_t(s.hintTimes[c]);
        r[3].values[c] = std::int16_t(s.workTimes[c]);
        r[4].values[c] = std::int16_t(s.readingFactors[c]);
    }
    // The four counts carry tasks, listed, version and date; fromConfigFile reads them back from
    // the same records.
    r[0].count = s.tasks;
    r[1].count = s.listed;
    r[2].count = s.versionTimes100;
    r[3].count = s.date;
    // The code text is stored in record 3, together with the date.
    content::encodeRecordText(r[3], s.code);
    QByteArray bytes;
    // Records are concatenated in index order; fromConfigFile slices them back at w * kRecordSize.
    for (const ConfigRecord &record : r)
        bytes += record.toBytes();
    return bytes;
}

ParseResult fromConfigFile(const QByteArray &bytes)
{
    // The size is checked before slicing, so each slice below stays inside the buffer.
    if (bytes.size() != content::kConfigFileSize)
        return {std::nullopt, QStringLiteral("файлът е %1 байта, а трябва да е %2").arg(bytes.size()).arg(content::kConfigFileSize)};
    std::array<ConfigRecord, content::kRecordCount> r{};
    for (int w = 0; w < content::kRecordCount; ++w)
        r[w] = ConfigRecord::fromBytes(QByteArrayView(bytes).sliced(w * content::kRecordSize, content::kRecordSize));
    LessonSettings s;
    for (int c = 0; c < kSlots; ++c) {
        s.flags[c] = r[0].values[c] & 1;  // the player reads bit 0 only
        s.levels[c] = r[1].values[c];
        s.hintTimes[c] = r[2].values[c];
        s.workTimes[c] = r[3].values[c];
        s.readingFactors[c] = r[4].values[c];
    }
    s.tasks = r[0].count;
    s.listed = r[1].count;
    s.versionTimes100 = r[2].count;
    s.date = r[3].count;
    s.code = content::decodeRecordText(r[3]);

    // Every value is checked as parseSettings checks it, so that what is
    // printed can be written back unchanged.
    const auto refuse = [](int record, const QString &what) {
        // Record numbers in messages start at 1, so r[3] is reported as record 4.
        return ParseResult{std::nullopt, QStringLiteral("запис %1: %2").arg(record).arg(what)};
    };
    if (s.tasks < 1 || s.tasks > kMaxTasks)
        return refuse(1, QStringLiteral("броят задачи е %1, а трябва да е от 1 до %2").arg(s.tasks).arg(kMaxTasks));
    // listed is checked against the file's own task count, not only against kMaxTasks.
    if (s.listed < 1 || s.listed > s.tasks)
        return refuse(2, QStringLiteral("броят задачи в списъка е %1, а трябва да е от 1 до %2 (броя задачи)")
                             .arg(s.listed).arg(s.tasks));
    if (s.versionTimes100 < 0)
        return refuse(3, kVersionRange);
    if (s.date < 0)
        return refuse(4, QStringLiteral("датата е %1, а трябва да е цяло число от 0 нагоре").arg(s.date));
    // The code comes from bytes in the file, so it must pass the same character rule that
    // parseSettings applies to "code".
    if (!safeCode(s.code))
        return refuse(4, kCodeRule);
    // Only the slots of offered tasks are checked, and these are the only task slots
    // formatSettings prints; slots beyond tasks are kept unchecked.
    for (int k = 1; k <= s.tasks; ++k) {
        if (s.levels[k - 1] < 1 || s.levels[k - 1] > kMaxLevel)
            return refuse(2, QStringLiteral("нивото на задача %1 е %2, а трябва да е от 1 до %3")
                                 .arg(k).arg(s.levels[k - 1]).arg(kMaxLevel));
        if (s.hintTimes[k - 1] < 0)
            return refuse(3, QStringLiteral("времето до упътването на задача %1 е %2, а трябва да е от 0 до %3 секунди")
                                 .arg(k).arg(s.hintTimes[k - 1]).arg(kMaxValue));
        if (s.workTimes[k - 1] < 0)
            return refuse(4, QStringLiteral("времето за работа по задача %1 е %2, а трябва да е от 0 до %3 секунди")
                                 .arg(k).arg(s.workTimes[k - 1]).arg(kMaxValue));
    }
    // Every reading slot is checked, and 0 passes because formatSettings omits it and the text
    // parser then reads it back as 0.
    for (int k = 1; k <= kSlots; ++k)
        if (s.readingFactors[k - 1] < 0)
            return refuse(5, QStringLiteral("множителят на времето за четене на точка %1 е %2, а трябва да е от 1 до %3 "
                                            "(0: без множител)")
                                 .arg(k).arg(s.readingFactors[k - 1]).arg(kMaxValue));
    return {s, {}};
}

} // namespace settings
