#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace content {

// What the activity record notes, one line each.
enum class Activity {
    LessonStart,    // value: the lesson code and topic
    Student,        // value: the name the student typed
    PointRead,      // value: "N S", plan point N read in S seconds
    TasksOpened,
    TaskShown,
    HintShown,
    TimeOver,
    SolutionShown,  // the author's solution, after the task's time
    Saved,          // value: the file and what it holds
    Checked,        // value: "P/T", P of T tests passed
    BackToLesson,
    Exit,
};

// The activity record: a plain text file in the working folder, beside the
// report, that says what a student did and when, for the teacher. Every event
// is one line appended to the file, which is closed at once, so a crash or a
// power cut loses at most the line being written. Sessions follow one another
// in the file; nothing of an earlier class is replaced.
//
// The file is Windows-1251 with CR LF, like the player's other files. Its first
// line names the format (kFormatLine); every further line is
//   yyyy-MM-dd HH:mm:ss <TAB> task or empty <TAB> event <TAB> value
class ActivityRecord
{
public:
    static constexpr const char *kFormatLine = "DALP-DNEVNIK 1";
    // The name noted when the student typed none (UTF-8).
    static constexpr const char *kNoName = "(без име)";

    // The record of a lesson: its code followed by "_DNEVNIK.TXT".
    static QString fileName(const QString &lessonCode);
    // The event's word in the file.
    static QString eventWord(Activity event);
    // One line without its line break; task 0 leaves the task field empty.
    // Tabs and line breaks in the value become spaces.
    static QString line(const QDateTime &when, Activity event, int task, const QString &value);

    // From now on events are appended to `path`.
    void start(const QString &path) { m_path = path; }
    // Starts a session in `path`: its first lines name the lesson ("CODE
    // topic") and the student, as typed (none or empty: kNoName).
    void startSession(const QString &path, const QString &lesson, const std::optional<QString> &typedName);
    bool isOn() const { return !m_path.isEmpty(); }

    // Appends one event (nothing while the record is off). A failed append is
    // told once through the failure handler; the lesson goes on either way.
    void note(Activity event, int task = 0, const QString &value = {});

    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // Receives the message (Bulgarian) of the first failed append.
    void onFailure(std::function<void(const QString &)> tell) { m_tellFailure = std::move(tell); }

private:
    QString append(const QByteArray &bytes) const;

    QString m_path;
    std::function<QDateTime()> m_clock = [] { return QDateTime::currentDateTime(); };
    std::function<void(const QString &)> m_tellFailure;
    bool m_failureTold = false;
};

} // namespace content
