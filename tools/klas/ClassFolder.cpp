/*
 * Reads a class folder, one subfolder per student, into each student's parsed lesson files plus a
 * list of problems for the teacher. readClassFolder lists the subfolders and passes each to
 * readStudentFolder, which finds the activity record, the exit report and the task files by
 * upper-cased name, loads each through readText and parses the first two with parseActivityRecord
 * and parseSessionReport, while task files are kept as text. No failure stops the read: each
 * becomes one line in the student's problems. liesInside separately tells whether a path resolves
 * into the class folder.
 */
#include "ClassFolder.h"

#include "content/LessonContent.h"
#include "lesson/SessionReport.h"
#include "platform/FileWriter.h"
#include "tasks/TaskWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace klas {

namespace {

const QString kTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kConditionHeading = QStringLiteral("Условие на задачата:\r\n");
const QString kAnswerHeading = QStringLiteral("Представено решение:\r\n");
// Far beyond any answer a student types; a bigger file is no work of the lesson.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;

// A valid line has exactly four tab-separated fields: a time in kTimeFormat, a task that is empty
// (task stays 0) or an integer from 1 to content::kMaxTasks, a non-empty event word and a value
// that may be empty. Any other line gives nullopt.
std::optional<ActivityEvent> eventOf(const QString &line)
{
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (fields.size() != 4 || fields[2].isEmpty())
        return std::nullopt;
    ActivityEvent e;
    e.time = QDateTime::fromString(fields[0], kTimeFormat);
    if (!e.time.isValid())
        return std::nullopt;
    if (!fields[1].isEmpty()) {
        bool ok = false;
        e.task = fields[1].toInt(&ok);
        if (!ok || e.task < 1 || e.task > content::kMaxTasks)
            return std::nullopt;
    }
    e.event = fields[2];
    e.value = fields[3];
    return e;
}

// A string comparison of paths already in the same canonical form: with root /a/b, both /a/b and
// /a/b/c count but /a/bc does not, because a '/' is added unless root already ends in one.
bool isInside(const QString &path, const QString &root)
{
    return path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

} // namespace

QString ActivityRecord::studentName() const
{
    static const QString noName = QString::fromUtf8(content::ActivityRecord::kNoName);
    // Searches from the end, so the last student event wins; a trimmed name equal to
    // content::ActivityRecord::kNoName counts as none.
    for (auto e = events.rbegin(); e != events.rend(); ++e) {
        if (e->event != kEventStudent)
            continue;
        const QString name = e->value.trimmed();
        return name == noName ? QString() : name;
    }
    return {};
}

RecordParse parseActivityRecord(const QString &text)
{
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (lines.isEmpty() || lines.first() != QLatin1String(kRecordHeading)) {
        const QString first = lines.isEmpty() ? QString() : lines.first().left(40);
        // A first line with this prefix is a record heading of a different format, so the message
        // names both lines instead of calling the heading missing.
        if (first.startsWith(QLatin1String("DALP-DNEVNIK ")))
            return {std::nullopt, QStringLiteral("дневникът е във формат „%1“, а се чете „%2“").arg(first, QLatin1String(kRecordHeading))};
        return {std::nullopt, QStringLiteral("дневникът не започва с реда „%1“").arg(QLatin1String(kRecordHeading))};
    }
    ActivityRecord record;
    // A line that fails eventOf only raises skippedLines, so one broken line does not lose the
    // rest of the record.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;  // the line end of the last line
        if (const std::optional<ActivityEvent> e = eventOf(lines[i]))
            record.events.push_back(*e);
        else
            ++record.skippedLines;
    }
    return {record, {}};
}

ReportParse parseSessionReport(const QString &text)
{
    const QString heading = kReportHeading + QStringLiteral("\r\n");
    if (!text.startsWith(heading))
        return {std::nullopt, QStringLiteral("отчетът не започва с реда „%1“").arg(kReportHeading)};
    // An entry begins where a line "Задача  N" names a task after the one before:
    // an answer may hold such a line itself, but not of a later task.
    static const QRegularExpression entry(QStringLiteral("(?:^|\\r\\n)Задача  (\\d+)\\r\\n"));
    const QString body = text.mid(heading.size());
    std::map<int, QString> answers;
    if (body.isEmpty())
        return {answers, {}};
    QRegularExpressionMatch m = entry.match(body);
    // A body that is not empty must start with an entry line; any text before it makes the report
    // unreadable.
    if (!m.hasMatch() || m.capturedStart() != 0)
        return {std::nullopt, QStringLiteral("след първия ред на отчета няма ред „Задача  N“")};
    // Example: entries for tasks 1, 1 and 2 with texts x, y and z give task 1 the answer x, CRLF,
    // the second task-1 line, CRLF, y, since a line of a task not after the current one stays
    // answer text, and task 2 the answer z once its final CRLF is cut.
    while (m.hasMatch()) {
        const int task = m.captured(1).toInt();
        if (task < 1 || task > content::kMaxTasks)
            return {std::nullopt, QStringLiteral("в отчета има задача %1, а задачите са от 1 до %2")
                                      .arg(m.captured(1)).arg(content::kMaxTasks)};
        const qsizetype start = m.capturedEnd();
        m = entry.match(body, start);
        // Each skipped match restarts the search one character past its start, so the same match
        // is not found again.
        while (m.hasMatch() && m.captured(1).toInt() <= task)
            m = entry.match(body, m.capturedStart() + 1);
        // The next entry's match begins with its CRLF, so the line end before it is not part of
        // the answer; the last answer runs to the end of the text and must end in CRLF, which is
        // cut, or the report counts as cut short.
        QString answer = body.mid(start, m.hasMatch() ? m.capturedStart() - start : -1);
        if (!m.hasMatch()) {
            if (!answer.endsWith(QStringLiteral("\r\n")))
                return {std::nullopt, QStringLiteral("отчетът е прекъснат в отговора на задача %1").arg(task)};
            answer.chop(2);
        }
        answers[task] = answer;
    }
    return {answers, {}};
}

// The split uses the first answer heading after the condition heading; a file without both
// headings in that order is returned whole with conditionAndAnswer false.
SavedAnswer savedAnswer(const QString &fileText)
{
    if (fileText.startsWith(kConditionHeading)) {
        const qsizetype at = fileText.indexOf(kAnswerHeading, kConditionHeading.size());
        if (at >= 0)
            return {fileText.mid(at + kAnswerHeading.size()), true};
    }
    return {fileText, false};
}

Decoded windows1251Text(const QByteArray &bytes)
{
    // Rejects any control byte but tab, CR and LF, and byte 0x98; the error shows the byte in two
    // hex digits at a 1-based position, so byte 0x01 at index 4 is reported at position 5.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const bool control = byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n';
        // 0x98 is the one byte Windows-1251 leaves undefined.
        if (control || byte == 0x98)
            return {std::nullopt, QStringLiteral("не е текст в Windows-1251 (байт 0x%1 на позиция %2)")
                                      .arg(byte, 2, 16, QLatin1Char('0')).arg(i + 1)};
    }
    // ASCII-only bytes skip the UTF-8 test, as they read the same in both encodings.
    const bool nonAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
    if (nonAscii) {
        // Cyrillic in Windows-1251 is next to never valid UTF-8: such bytes
        // were written by another program.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString asUtf8 = utf8.decode(bytes);
        if (!utf8.hasError())
            return {std::nullopt, QStringLiteral("текстът е в UTF-8, а не в Windows-1251")};
    }
    QStringDecoder decoder("windows-1251");
    return {QString(decoder.decode(bytes)), {}};
}

namespace {

// The text of `info` read and decoded, or nullopt after naming the problem.
std::optional<QString> readText(const QFileInfo &info, const QString &classRoot, QStringList &problems)
{
    const QString name = info.fileName();
    // The outside-link check runs only for a link whose target exists; a dangling link reaches the
    // next check, which names the missing target, and an existing entry that is no file gets the
    // other message.
    if (info.isSymLink() && info.exists() && !isInside(info.canonicalFilePath(), classRoot)) {
        problems << unreadable(QStringLiteral("%1 е връзка извън папката на класа и не е последвана").arg(name));
        return std::nullopt;
    }
    if (!info.exists() || !info.isFile()) {
        problems << unreadable(QStringLiteral("%1 (%2)").arg(name, info.exists() ? QStringLiteral("не е файл")
                                                                                : QStringLiteral("връзка към файл, който липсва")));
        return std::nullopt;
    }
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        problems << unreadable(QStringLiteral("%1 (%2)").arg(name, platform::fileErrorReason(file)));
        return std::nullopt;
    }
    // The size is checked before readAll, so a file above kLargestFile is never loaded.
    if (file.size() > kLargestFile) {
        problems << unreadable(QStringLiteral("%1 (файлът е твърде голям)").arg(name));
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        problems << unreadable(QStringLiteral("%1 (%2)").arg(name, platform::fileErrorReason(file)));
        return std::nullopt;
    }
    Decoded decoded = windows1251Text(bytes);
    if (!decoded.text)
        problems << unreadable(QStringLiteral("%1 (%2)").arg(name, decoded.error));
    return decoded.text;
}

// The entries of `dir` by their names in capitals: files copied from another
// system may have their names in other letters.
std::map<QString, QFileInfo> entriesByName(const QDir &dir)
{
    std::map<QString, QFileInfo> entries;
    // System and hidden entries are listed too; when two names differ only in case, emplace keeps
    // the first one listed.
    for (const QFileInfo &info : dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        entries.emplace(info.fileName().toUpper(), info);
    return entries;
}

// The newer of the two reports, when both are there.
std::optional<QFileInfo> reportFile(const std::map<QString, QFileInfo> &entries)
{
    std::optional<QFileInfo> found;
    // A later name replaces found only when strictly newer, so on equal times the plain report is
    // used.
    for (const char *name : {lesson::kReportNamePlain, lesson::kReportNameScrambled}) {
        const auto it = entries.find(QString::fromLatin1(name));
        if (it != entries.end() && (!found || it->second.lastModified() > found->lastModified()))
            found = it->second;
    }
    return found;
}

} // namespace

StudentFiles readStudentFolder(const QString &folder, const QString &classRoot, const QString &lessonCode)
{
    StudentFiles student;
    const QFileInfo folderInfo(folder);
    student.folder = folderInfo.fileName();
    if (folderInfo.isSymLink() && !isInside(folderInfo.canonicalFilePath(), classRoot)) {
        student.problems << unreadable(QStringLiteral("папката е връзка извън папката на класа и не е последвана"));
        return student;
    }
    const QDir dir(folder);
    if (!dir.isReadable()) {
        student.problems << unreadable(QStringLiteral("папката не може да се отвори"));
        return student;
    }
    const std::map<QString, QFileInfo> entries = entriesByName(dir);
    bool anyFile = false;
    if (const auto it = entries.find(content::ActivityRecord::fileName(lessonCode).toUpper()); it != entries.end()) {
        // anyFile is set once a file is found, even if it then fails to read, so the empty-folder
        // messages appear only when no lesson file exists; a record that fails still lets the
        // other files be read.
        anyFile = true;
        if (const std::optional<QString> text = readText(it->second, classRoot, student.problems)) {
            RecordParse parsed = parseActivityRecord(*text);
            student.record = parsed.record;
            if (!parsed.record)
                student.problems << unreadable(QStringLiteral("%1 (%2)").arg(it->second.fileName(), parsed.error));
        }
    }
    if (const std::optional<QFileInfo> report = reportFile(entries)) {
        anyFile = true;
        if (const std::optional<QString> text = readText(*report, classRoot, student.problems)) {
            ReportParse parsed = parseSessionReport(*text);
            student.report = parsed.answers;
            if (!parsed.answers)
                student.problems << unreadable(QStringLiteral("%1 (%2)").arg(report->fileName(), parsed.error));
        }
    }
    // A task file that cannot be read is left out of saves and named in problems.
    for (int n = 1; n <= content::kMaxTasks; ++n) {
        const auto it = entries.find(tasks::TaskWork::taskFileName(lessonCode, n).toUpper());
        if (it == entries.end())
            continue;
        anyFile = true;
        if (const std::optional<QString> text = readText(it->second, classRoot, student.problems))
            student.saves[n] = *text;
    }
    if (!anyFile)
        student.problems << unreadable(entries.empty() ? QStringLiteral("папката е празна")
                                                       : QStringLiteral("в папката няма файлове от урока %1").arg(lessonCode));
    return student;
}

ClassRead readClassFolder(const QString &classFolder, const QString &lessonCode)
{
    ClassRead read;
    const QDir dir(classFolder);
    // canonicalFilePath is empty for a missing path; the canonical root is what
    // readStudentFolder's link checks compare against.
    const QString root = QFileInfo(classFolder).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(classFolder).isDir() || !dir.isReadable()) {
        read.error = QStringLiteral("Папката на класа „%1“ не може да бъде отворена.").arg(classFolder);
        return read;
    }
    // QDir::Dirs also lists links to folders, left for readStudentFolder to check; the
    // locale-aware name sort sets the students' order.
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::LocaleAware);
    for (const QFileInfo &info : folders)
        read.students.push_back(readStudentFolder(info.absoluteFilePath(), root, lessonCode));
    return read;
}

bool liesInside(const QString &path, const QString &classFolder)
{
    const QString root = QFileInfo(classFolder).canonicalFilePath();
    if (root.isEmpty())
        return false;
    // The nearest folder that exists, with links resolved, and the rest of the path below it.
    QFileInfo existing(QFileInfo(path).absoluteFilePath());
    QStringList below;
    // Climbs up until an existing entry is found, keeping the names below it: if only /c exists in
    // /c/new/sub and /c links to /k, below is new, sub and resolved is /k/new/sub.
    while (!existing.exists() && !existing.isRoot()) {
        below.prepend(existing.fileName());
        existing.setFile(existing.absolutePath());
    }
    const QString resolved = QDir::cleanPath(existing.canonicalFilePath() + QLatin1Char('/') + below.join(QLatin1Char('/')));
    return isInside(resolved, root);
}

} // namespace klas
