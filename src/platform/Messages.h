#pragma once

#include "Platform.h"

#include <QStringList>
#include <optional>

class QTimer;

// What every window of the player asks and tells through the message boxes.
namespace platform {

// The title of every message box of the player.
inline constexpr const char *kMessageTitle = "Електронен урок";

// Shows `request` over `window` (over no window while it is not shown yet, as
// during the start-up) and answers with the word the callers compare: "Yes"
// when the student pressed Yes, otherwise "No". No request: "No", nothing shown.
QString askWord(MessageBoxes &boxes, QWidget *window, const std::optional<MessageRequest> &request);

// A lesson picture whose file cannot be read, naming the file.
MessageRequest unreadablePictureMessage(const QString &file);

// Tells, one box each, about every picture file in `files` (those of the
// lesson found unreadable since it was last asked, so that each is told once,
// in whichever window meets it first); `timer` (a window's countdown) stands
// still meanwhile.
void tellUnreadablePictures(MessageBoxes &boxes, QWidget *window, const QStringList &files, QTimer *timer);

} // namespace platform
