#include "ApplyAppearance.h"

#include "content/List.h"
#include "platform/ColourNumber.h"

#include <QWidget>

namespace appearance {

namespace {

using platform::setBackgroundNumber;
using platform::setTextColourNumber;

void setBackgrounds(const std::vector<QWidget *> &widgets, const content::List &look, int item)
{
    for (QWidget *w : widgets)
        setBackgroundNumber(w, qint32(look.number(item)));
}

} // namespace

void applyColours(const content::List &look, const AppearanceTargets &targets)
{
    setBackgrounds(targets.windows, look, 3);
    setBackgrounds(targets.tapeLabels, look, 3);
    setBackgrounds(targets.pictures, look, 3);
    setBackgrounds(targets.buttons, look, 15);
    setBackgrounds(targets.textFields, look, 7);
    for (QWidget *w : targets.textFields)
        setTextColourNumber(w, qint32(look.number(11)));
}

void applyFonts(const content::List &look, const AppearanceTargets &targets)
{
    for (QWidget *w : targets.fontFields) {
        QFont font = w->font();
        font.setFamily(look.item(1));
        w->setFont(font);
    }
    const double size = look.number(2);
    if (!(size > 0))
        return;  // no size to give
    for (QWidget *w : targets.fontFields) {
        QFont font = w->font();
        font.setPointSizeF(size);
        w->setFont(font);
    }
}

} // namespace appearance
