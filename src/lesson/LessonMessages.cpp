#include "LessonMessages.h"

#include "content/LessonContent.h"
#include "platform/TimerPause.h"

#include <QDir>
#include <QWidget>

namespace lesson {

std::optional<platform::MessageRequest> lessonMessage(quint8 code)
{
    using platform::Buttons;
    using platform::Icon;
    const QString title = QString::fromUtf8(kMessageTitle);
    switch (code) {
    case 1:
        return platform::MessageRequest{
            title,
            QStringLiteral("1\nЛипсва съответстващ конфигурационен файл  \n"
                           "Моля, копирайте изпълнимия и коректния конфигурационен файл\n"
                           "в основната директория на урока "),
            Buttons::Ok, Icon::Critical, false};
    case 2:
        return platform::MessageRequest{title, QStringLiteral("Желаете ли изход от урока?"), Buttons::YesNo,
                                        Icon::None, true};
    case 3:
        return platform::MessageRequest{
            title,
            QStringLiteral("3\nИзползваният конфигурационния файл е некоректен!\n"
                           "Кодът на несъответствие е: \n"
                           "Моля, минете през режим Настройка."),
            Buttons::Ok, Icon::Critical, false};
    default:
        return std::nullopt;
    }
}

QString askWord(platform::MessageBoxes &boxes, QWidget *window,
                const std::optional<platform::MessageRequest> &request)
{
    if (!request)
        return QStringLiteral("No");
    QWidget *parent = window && window->isVisible() ? window : nullptr;
    return boxes.show(parent, *request) == platform::Answer::Yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

std::optional<platform::MessageRequest> savingOffMessage(platform::DriveType drive)
{
    using platform::DriveType;
    QString where;
    switch (drive) {
    case DriveType::Unknown:
        where = QStringLiteral("устройство от неизвестен вид");
        break;
    case DriveType::Network:
        where = QStringLiteral("мрежово устройство");
        break;
    case DriveType::CdRom:
        where = QStringLiteral("компактдиск (CD или DVD)");
        break;
    case DriveType::RamDisk:
        where = QStringLiteral("RAM диск (диск в оперативната памет)");
        break;
    case DriveType::Removable:
    case DriveType::Fixed:
        return std::nullopt;
    }
    return platform::MessageRequest{
        QString::fromUtf8(kMessageTitle),
        QStringLiteral("Записването е изключено.\nУрокът е стартиран от %1, затова решенията на задачите "
                       "и отчетът за урока няма да бъдат записани.\n"
                       "За да се записват, стартирайте урока от твърдия диск или от флаш памет.")
            .arg(where),
        platform::Buttons::Ok, platform::Icon::None, false};
}

platform::MessageRequest unreadablePictureMessage(const QString &file)
{
    return platform::MessageRequest{
        QString::fromUtf8(kMessageTitle),
        QStringLiteral("Картината не може да бъде показана: файлът\n%1\nе повреден или не е картина.")
            .arg(QDir::toNativeSeparators(file)),
        platform::Buttons::Ok, platform::Icon::Critical, false};
}

void tellUnreadablePictures(platform::MessageBoxes &boxes, QWidget *window, content::LessonContent &lesson,
                            QTimer *timer)
{
    const QStringList files = lesson.newUnreadablePictureFiles();
    if (files.isEmpty())
        return;
    const platform::TimerPause pause(timer);
    for (const QString &file : files)
        askWord(boxes, window, unreadablePictureMessage(file));
}

} // namespace lesson
