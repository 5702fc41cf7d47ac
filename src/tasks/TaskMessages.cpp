/*
 * Builds the Yes/No questions the tasks window asks before changing tasks, all under the
 * platform's common message title. Codes other than 2 and 3 yield no request.
 */
#include "TaskMessages.h"

#include "platform/Messages.h"

namespace tasks {

std::optional<platform::MessageRequest> taskMessage(quint8 code)
{
    QString text;
    switch (code) {
    case 2:
        text = QStringLiteral("Да премина ли към друга задача?");
        break;
    case 3:
        text = QStringLiteral("Задачата е с повишена трудност! \nСмятате ли, че ще се справите?");
        break;
    default:
        return std::nullopt;
    }
    return platform::MessageRequest{QString::fromUtf8(platform::kMessageTitle), text, platform::Buttons::YesNo,
                                    platform::Icon::None, true};
}

} // namespace tasks
