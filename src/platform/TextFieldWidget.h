#pragma once

#include <QPlainTextEdit>

// The widget of every text field the control tables make.
namespace platform {

// A plain-text field that takes a paste only of data that holds something.
// Qt 6.4 reads the first format of pasted data without asking whether there
// is one, and crashes on data with none: the empty data this program leaves
// on the clipboard, or a clipboard nobody owns. Such a paste inserts nothing.
class TextFieldWidget : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void insertFromMimeData(const QMimeData *source) override;
};

} // namespace platform
