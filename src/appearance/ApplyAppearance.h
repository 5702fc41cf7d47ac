#pragma once

#include <vector>

class QWidget;

namespace content {
class List;
}

namespace appearance {

// The controls that take the chosen look, each group in the order the look is
// given to them.
struct AppearanceTargets
{
    std::vector<QWidget *> windows;      // window colour
    std::vector<QWidget *> tapeLabels;   // window colour
    std::vector<QWidget *> pictures;     // window colour
    std::vector<QWidget *> buttons;      // button colour
    std::vector<QWidget *> textFields;   // text background, then text colour
    std::vector<QWidget *> fontFields;   // font face, then font size
};

// The appearance list's colours: window colour (item 3) to the windows, the
// tape labels and the picture boxes, button colour (item 15) to the label
// buttons, text background (item 7) and then text colour (item 11) to the text
// fields. Each value is read from the list when it is given.
void applyColours(const content::List &look, const AppearanceTargets &targets);
// The appearance list's font face (item 1) and then its size (item 2, which
// may be fractional) to the font fields.
void applyFonts(const content::List &look, const AppearanceTargets &targets);

} // namespace appearance
