// The lesson window's part in the activity record: the student's name at the
// start and the first lines of each session.
#include "Dalp.h"

#include "content/Store.h"
#include "platform/Messages.h"

#include <QApplication>

namespace lesson {

namespace {
constexpr int kLongestName = 60;
}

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
    record.startSession(content::ActivityRecord::fileName(lesson.lessonCode()),
                        lesson.lessonCode() + QLatin1Char(' ') + lesson.list(u"Plan_Dalp", 0).item(0).trimmed(), typed);
}

} // namespace lesson
