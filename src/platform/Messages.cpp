/*
 * Shows the player's message boxes through a MessageBoxes object. askWord turns the answer into
 * the word callers compare, and tellUnreadablePictures shows one unreadable-picture box per file
 * while a TimerPause is held on the window's countdown.
 */
#include "Messages.h"

#include "TimerPause.h"

#include <QDir>
#include <QWidget>

namespace platform {

QString askWord(MessageBoxes &boxes, QWidget *window, const std::optional<MessageRequest> &request)
{
    if (!request)
        return QStringLiteral("No");
    QWidget *parent = window && window->isVisible() ? window : nullptr;
    return boxes.show(parent, *request) == Answer::Yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

MessageRequest unreadablePictureMessage(const QString &file)
{
    return MessageRequest{
        QString::fromUtf8(kMessageTitle),
        QStringLiteral("Картината не може да бъде показана: файлът\n%1\nе повреден или не е картина.")
            .arg(QDir::toNativeSeparators(file)),
        Buttons::Ok, Icon::Critical, false};
}

void tellUnreadablePictures(MessageBoxes &boxes, QWidget *window, const QStringList &files, QTimer *timer)
{
    if (files.isEmpty())
        return;
    // Declared before the loop, the pause lasts until the last box closes, so it spans every box
    // rather than just the first.
    const TimerPause pause(timer);
    for (const QString &file : files)
        askWord(boxes, window, unreadablePictureMessage(file));
}

} // namespace platform
