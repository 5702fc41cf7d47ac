#pragma once

class QListWidget;

namespace platform {

// Makes the selection of a single-selection list a choice that stays made:
// once a line is chosen, no click, key or assistive command empties the
// selection (Ctrl+click, Ctrl+Space, "clear selection"); only choosing another
// line replaces it. While nothing is chosen yet, the first Down or Up chooses
// the first line, wherever Qt has put the keyboard cursor meanwhile.
void keepChoice(QListWidget *list);

} // namespace platform
