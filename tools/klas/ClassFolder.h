#pragma once

#include "content/ActivityRecord.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

class QByteArray;

namespace klas {

// The words of the activity record that the summary reads, as the player writes them.
inline const QString kEventStudent = content::ActivityRecord::eventWord(content::Activity::Student);
inline const QString kEventHint = content::ActivityRecord::eventWord(content::Activity::HintShown);
inline const QString kEventSolution = content::ActivityRecord::eventWord(content::Activity::SolutionShown);
inline const QString kEventSave = content::ActivityRecord::eventWord(content::Activity::Saved);
inline const QString kEventCheck = content::ActivityRecord::eventWord(content::Activity::Checked);
inline const QString kEventExit = content::ActivityRecord::eventWord(content::Activity::Exit);
// The kind of save that wrote the author's solution, last in a save's value.
inline const QString kSaveOfAuthorsSolution = QStringLiteral("решение на автора");

// The first line of an activity record of the version this tool reads.
inline constexpr const char *kRecordHeading = content::ActivityRecord::kFormatLine;
// The heading of the exit report.
inline const QString kReportHeading = QStringLiteral("Има въведен текст по следните задачи:");

// Why a student's file could not be used, as the teacher reads it.
inline QString unreadable(const QString &what)
{
    return QStringLiteral("не може да се прочете: ") + what;
}

// One line of the activity record.
struct ActivityEvent
{
    QDateTime time;
    int task = 0;  // 0: the event belongs to no task
    QString event;
    QString value;
};

// The activity record of one working folder: its events in file order, lines
// out of form (a line cut by a power cut) left out.
struct ActivityRecord
{
    std::vector<ActivityEvent> events;
    int skippedLines = 0;

    // The name typed in the last session; empty when none was typed.
    QString studentName() const;
};

struct RecordParse
{
    std::optional<ActivityRecord> record;
    QString error;  // why it is no record this tool reads
};
RecordParse parseActivityRecord(const QString &text);

struct ReportParse
{
    std::optional<std::map<int, QString>> answers;  // task -> the answer as the report holds it
    QString error;
};
// The exit report: its heading, then for each task "Задача  N", the answer and
// a line end, tasks in increasing order.
ReportParse parseSessionReport(const QString &text);

// What a task file holds, in the form its save wrote.
struct SavedAnswer
{
    QString answer;
    bool conditionAndAnswer = false;  // saved with the condition, which is left out of `answer`
};
// The answer in a task file: a save of the condition and the answer holds the
// answer after "Представено решение:"; the other saves hold the answer (or the
// author's solution) alone.
SavedAnswer savedAnswer(const QString &fileText);

// The text of a file in Windows-1251, or why it is no such text: a byte the
// code page does not define, a control character no text file holds, or text
// in UTF-8.
struct Decoded
{
    std::optional<QString> text;
    QString error;
};
Decoded windows1251Text(const QByteArray &bytes);

// The working files of one student, as read from the student's folder.
struct StudentFiles
{
    QString folder;         // the subfolder's name: the machine's or the account's
    QStringList problems;   // each begins "не може да се прочете: "
    std::optional<ActivityRecord> record;
    std::optional<std::map<int, QString>> report;
    std::map<int, QString> saves;  // task -> the text of its file
};

// Reads the files of the lesson `lessonCode` in `folder`, a student's folder
// inside the class folder `classRoot` (canonical): the activity record, the
// exit report and the task files. A file that cannot be used is named in
// `problems`; so is a link that leads out of the class folder, which is not
// followed.
StudentFiles readStudentFolder(const QString &folder, const QString &classRoot, const QString &lessonCode);

struct ClassRead
{
    std::vector<StudentFiles> students;  // by folder name
    QString error;                       // the class folder itself cannot be read
};
// Every subfolder of `classFolder`, one per student.
ClassRead readClassFolder(const QString &classFolder, const QString &lessonCode);

// Whether the folder `path` (which need not exist yet) is `classFolder` or lies
// inside it, links followed: the tool never writes there.
bool liesInside(const QString &path, const QString &classFolder);

} // namespace klas
