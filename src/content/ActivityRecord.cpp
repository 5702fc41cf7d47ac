/*
 * Writes a lesson's activity log, one line per event: time, task number (blank for 0 or less),
 * event word and value, separated by tabs. Each note opens the file for appending, writes its line
 * in Windows-1251 ending in CR LF, and closes the file again. An empty file first gets the format
 * line. Only the first failure is reported through the failure callback, and later notes keep
 * trying to append.
 */
#include "ActivityRecord.h"

#include "TextFile.h"
#include "platform/FileWriter.h"

#include <QFile>
#include <cerrno>

namespace content {

namespace {

struct EventWord
{
    Activity event;
    const char *word;  // UTF-8
};

// The words are part of the file's format: readers such as the class summary
// look for them.
constexpr EventWord kEventWords[] = {
    {Activity::LessonStart, "начало"},
    {Activity::Student, "ученик"},
    {Activity::PointRead, "точка"},
    {Activity::TasksOpened, "задачи"},
    {Activity::TaskShown, "задача"},
    {Activity::HintShown, "упътване"},
    {Activity::TimeOver, "време"},
    {Activity::SolutionShown, "решение"},
    {Activity::Saved, "запис"},
    {Activity::Checked, "проверка"},
    {Activity::BackToLesson, "към урока"},
    {Activity::Exit, "изход"},
};

} // namespace

QString ActivityRecord::fileName(const QString &lessonCode)
{
    // A lesson coded "L1", for example, logs to "L1_DNEVNIK.TXT".
    return lessonCode + QStringLiteral("_DNEVNIK.TXT");
}

QString ActivityRecord::eventWord(Activity event)
{
    for (const EventWord &e : kEventWords)
        if (e.event == event)
            return QString::fromUtf8(e.word);
    // An event with no word leaves its field empty.
    return {};
}

QString ActivityRecord::line(const QDateTime &when, Activity event, int task, const QString &value)
{
    QString flat = value;
    // Tabs and line breaks in the value become spaces, so a value cannot split a field or a line.
    for (QChar &c : flat)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    const QString taskField = task > 0 ? QString::number(task) : QString();
    // For example: "2024-01-05 09:30:00", a tab, "2", a tab, "задача", a tab, then the value.
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\t') + taskField + QLatin1Char('\t')
           + eventWord(event) + QLatin1Char('\t') + flat;
}

void ActivityRecord::startSession(const QString &path, const QString &lesson, const std::optional<QString> &typedName)
{
    // simplified() trims the name and collapses inner spaces; a missing or blank name is logged as
    // kNoName.
    const QString name = typedName ? typedName->simplified() : QString();
    // start comes before the two notes, which write nothing unless the record is on.
    start(path);
    note(Activity::LessonStart, 0, lesson);
    note(Activity::Student, 0, name.isEmpty() ? QString::fromUtf8(kNoName) : name);
}

void ActivityRecord::note(Activity event, int task, const QString &value)
{
    if (!isOn())
        return;
    const QString error =
        append(toWindows1251Replacing(line(m_clock(), event, task, value) + QStringLiteral("\r\n")));
    // Later failures are not reported again once m_failureTold is set.
    if (error.isEmpty() || m_failureTold)
        return;
    m_failureTold = true;
    if (m_tellFailure)
        m_tellFailure(error);
}

QString ActivityRecord::append(const QByteArray &bytes) const
{
    QFile file(m_path);
    const auto failed = [&file] {
        // errno is read first, before the calls that build the message can change it.
        const int systemError = errno;
        return QStringLiteral("Дневникът „%1“ не може да бъде допълнен: %2. Урокът продължава, но действията "
                              "ви от тук нататък може да не се запишат в него.")
            .arg(file.fileName(), platform::fileErrorReason(file, systemError));
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return failed();
    QByteArray text;
    // The size is checked after opening for append, so only a new or empty file gets the format
    // line.
    if (file.size() == 0)
        text = QByteArray(kFormatLine) + "\r\n";
    text += bytes;
    // A short write or a failed flush counts as failure.
    if (file.write(text) != text.size() || !file.flush())
        return failed();
    file.close();
    // close() can also fail, so its error is checked as well.
    if (file.error() != QFileDevice::NoError)
        return failed();
    return {};
}

} // namespace content
