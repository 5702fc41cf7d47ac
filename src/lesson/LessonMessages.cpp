#include "LessonMessages.h"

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

} // namespace lesson
