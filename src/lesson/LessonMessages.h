#pragma once

#include "platform/Platform.h"

#include <optional>

namespace lesson {

// The lesson window's message catalogue: text, buttons and icon of each code
// (1 missing configuration file, 2 exit question, 3 incorrect configuration
// file). An unknown code has no message.
std::optional<platform::MessageRequest> lessonMessage(quint8 code);

// Where the drive rule switches saving and the report off (unknown drive,
// network drive, CD-ROM, RAM disk): what will not be saved and why. On a
// removable or fixed disk there is nothing to say.
std::optional<platform::MessageRequest> savingOffMessage(platform::DriveType drive);

} // namespace lesson
