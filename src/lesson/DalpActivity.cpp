// The lesson window's part in the activity record: the student's name at the
// start and the first lines of each session.
#include "Dalp.h"

#include "content/Store.h"
#include "platform/Messages.h"

#include <QApplication>

namespace lesson {

namespace {

constexpr int kLongestName = 60;

// The name as it goes into the record: one line, no surrounding spaces.
QString studentName(const std::optional<QString> &typed)
{
    const QString name = typed ? typed->simplified() : QString();
    return name.isEmpty() ? QString::fromUtf8(content::ActivityRecord::kNoName) : name;
}

} // namespace

void Dalp::startActivityRecord(platform::DriveType drive)
{
    if (FeatureFlag(content::Flag::ActivityRecord) < 1 || !m_store.filesMayBeWrittenOn(drive))
        return;
    content::ActivityRecord &record = m_store.activity();
    record.onFailure([this](const QString &message) {
        // Told over whichever window the student works in; the lesson goes on.
        QWidget *over = QApplication::activeWindow() ? QApplication::activeWindow() : this;
        m_platform.messages.show(over, {QString::fromUtf8(platform::kMessageTitle), message,
                                        platform::Buttons::Ok, platform::Icon::Critical, false});
    });
    const std::optional<QString> typed = m_platform.messages.askText(
        nullptr, {QString::fromUtf8(platform::kMessageTitle),
                  QStringLiteral("Напишете името и фамилията си.\n"
                                 "Те се записват в дневника на урока, за да види учителят вашата работа."),
                  kLongestName});
    const content::LessonContent &lesson = m_store.content();
    record.start(content::ActivityRecord::fileName(lesson.lessonCode()));
    record.note(content::Activity::LessonStart, 0,
                lesson.lessonCode() + QLatin1Char(' ') + lesson.list(u"Plan_Dalp", 0).item(0).trimmed());
    record.note(content::Activity::Student, 0, studentName(typed));
}

} // namespace lesson
