/*
 * Builds the lesson window's message requests. lessonMessage turns a code into a title, text,
 * buttons and icon, and savingOffMessage explains, for the drive the lesson was started from, why
 * solutions and the report are not saved. Both return an empty optional when there is nothing to
 * say, so a caller shows a box only when a value comes back.
 */
#include "LessonMessages.h"

#include "platform/Messages.h"

namespace lesson {

std::optional<platform::MessageRequest> lessonMessage(quint8 code)
{
    using platform::Buttons;
    using platform::Icon;
    // Every catalogue message shares this title.
    const QString title = QString::fromUtf8(platform::kMessageTitle);
    switch (code) {
    case 1:
        return platform::MessageRequest{
            title,
            QStringLiteral("1\nЛипсва съответстващ конфигурационен файл  \n"
                           "Моля, копирайте изпълнимия и коректния конфигурационен файл\n"
                           "в основната директория на урока "),
            Buttons::Ok, Icon::Critical, false};
    // Code 2 is the only yes/no question and the only one without an icon, and its last field is
    // true; codes 1 and 3 are OK boxes with the critical icon.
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
    // Any code other than 1, 2 or 3, including 0, gives no message.
    default:
        return std::nullopt;
    }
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
    // On removable and fixed drives the function returns before building a request.
    case DriveType::Removable:
    case DriveType::Fixed:
        return std::nullopt;
    }
    // %1 takes the drive wording chosen above; for DriveType::Network, for example, that is the
    // network-drive phrase.
    return platform::MessageRequest{
        QString::fromUtf8(platform::kMessageTitle),
        QStringLiteral("Записването е изключено.\nУрокът е стартиран от %1, затова решенията на задачите "
                       "и отчетът за урока няма да бъдат записани.\n"
                       "За да се записват, стартирайте урока от твърдия диск или от флаш памет.")
            .arg(where),
        platform::Buttons::Ok, platform::Icon::None, false};
}

} // namespace lesson
