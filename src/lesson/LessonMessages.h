#pragma once

#include "platform/Platform.h"

#include <optional>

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

} // namespace lesson
