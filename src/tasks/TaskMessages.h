#pragma once

#include "platform/Platform.h"

#include <optional>

namespace tasks {

// The tasks window's questions: 2 before another task replaces the shown one,
// 3 before a task of increased difficulty is shown. Each has the buttons Yes
// and No with No preselected. An unknown code has no message.
std::optional<platform::MessageRequest> taskMessage(quint8 code);

} // namespace tasks
