#pragma once

// What a screen reader tells the student when the tasks window changes on its
// own, wherever the focus is.
namespace tasks {

inline constexpr const char *kHintAppeared = "Появи се упътване към задачата.";
inline constexpr const char *kTimeOver = "Времето за задачата изтече. Полето за отговор вече е само за четене.";
inline constexpr const char *kSolutionAppeared = "Появи се решението на автора.";

} // namespace tasks
