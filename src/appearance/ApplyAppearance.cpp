/*
 * Gives the colours and font held in the appearance list to other windows' controls, grouped in an
 * AppearanceTargets. Colours are read as numbers and set as backgrounds or text colours. The font
 * face is set first, and then the size, but only when the list holds a positive size.
 */
#include "ApplyAppearance.h"

#include "content/List.h"
#include "platform/ColourNumber.h"
#include "content/Store.h"

#include <QWidget>

namespace appearance {

namespace {

using platform::setBackgroundNumber;
using platform::setTextColourNumber;
using Item = content::AppearanceItem;

void setBackgrounds(const std::vector<QWidget *> &widgets, const content::List &look, int item)
{
    // The list is read again for each widget, so every widget in the group gets the same number.
    for (QWidget *w : widgets)
        setBackgroundNumber(w, qint32(look.number(item)));
}

} // namespace

void applyColours(const content::List &look, const AppearanceTargets &targets)
{
    setBackgrounds(targets.windows, look, Item::WindowColour);
    setBackgrounds(targets.tapeLabels, look, Item::WindowColour);
    setBackgrounds(targets.pictures, look, Item::WindowColour);
    setBackgrounds(targets.buttons, look, Item::ButtonColour);
    setBackgrounds(targets.textFields, look, Item::TextBackground);
    for (QWidget *w : targets.textFields)
        setTextColourNumber(w, qint32(look.number(Item::TextColour)));
}

void applyFonts(const content::List &look, const AppearanceTargets &targets)
{
    for (QWidget *w : targets.fontFields) {
        // Only the family changes; each field keeps its other font properties, its size included.
        QFont font = w->font();
        font.setFamily(look.item(Item::FontFace));
        w->setFont(font);
    }
    const double size = look.number(Item::FontSize);
    // The negated comparison also returns on NaN, so each field keeps the size it already had.
    if (!(size > 0))
        return;  // no size to give
    for (QWidget *w : targets.fontFields) {
        QFont font = w->font();
        font.setPointSizeF(size);
        w->setFont(font);
    }
}

} // namespace appearance
