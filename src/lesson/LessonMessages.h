#pragma once

#include "platform/Platform.h"

#include <optional>

class QTimer;

namespace content {
class LessonContent;
}

namespace lesson {

inline constexpr const char *kMessageTitle = "Електронен урок";

// The lesson window's message catalogue: text, buttons and icon of each code
// (1 missing configuration file, 2 exit question, 3 incorrect configuration
// file). An unknown code has no message.
std::optional<platform::MessageRequest> lessonMessage(quint8 code);

// Shows `request` over `window` (over no window while it is not shown yet, as
// during the start-up) and answers with the word the callers compare: "Yes"
// when the student pressed Yes, otherwise "No". No request: "No", nothing shown.
QString askWord(platform::MessageBoxes &boxes, QWidget *window,
                const std::optional<platform::MessageRequest> &request);

// Where the drive rule switches saving and the report off (unknown drive,
// network drive, CD-ROM, RAM disk): what will not be saved and why. On a
// removable or fixed disk there is nothing to say.
std::optional<platform::MessageRequest> savingOffMessage(platform::DriveType drive);

// A lesson picture whose file cannot be read, naming the file.
platform::MessageRequest unreadablePictureMessage(const QString &file);

// Tells, one box each, about every picture file of `lesson` found unreadable
// since the last call; `timer` (a window's countdown) stands still meanwhile.
// Each file is told once, in whichever window meets it first.
void tellUnreadablePictures(platform::MessageBoxes &boxes, QWidget *window, content::LessonContent &lesson,
                            QTimer *timer);

} // namespace lesson
