#include "TextFieldWidget.h"

#include <QMimeData>

namespace platform {

void TextFieldWidget::insertFromMimeData(const QMimeData *source)
{
    // For another program's clipboard this asks that program for its formats
    // once; Qt keeps the answer, so the base class reads the same list.
    if (source && !source->formats().isEmpty())
        QPlainTextEdit::insertFromMimeData(source);
}

} // namespace platform
