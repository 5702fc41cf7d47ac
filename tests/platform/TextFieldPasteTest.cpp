// Pasting into the text fields the control tables make: data with nothing in
// it, as the emptied clipboard holds, inserts nothing and does no harm; text
// is pasted as usual.
#include "platform/ControlTable.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::ControlKind;

// Two controls under one indexed name, 0 and 1, one of each text kind; the test looks them up as
// "Text_D(0)" and "Text_D(1)".
const platform::ControlSpec kFields[] = {
    {"Text_D", 0, ControlKind::TextField, 0, 0, 3000, 400, "Тема"},
    {"Text_D", 1, ControlKind::MultiLineText, 0, 500, 3000, 2000, "Отговор"},
};

// A paste key combination, with the name that failure traces show.
struct PasteKey
{
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const PasteKey kPasteKeys[] = {
    {"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
    {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier},
};

// sendEvent delivers press and release synchronously, so the field has handled the paste by the
// time this returns.
void press(QWidget *field, const PasteKey &key)
{
    QKeyEvent down(QEvent::KeyPress, key.key, key.modifiers);
    QApplication::sendEvent(field, &down);
    QKeyEvent up(QEvent::KeyRelease, key.key, key.modifiers);
    QApplication::sendEvent(field, &up);
}

class TextFieldPaste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const platform::Controls controls = platform::createControls(&window, kFields);
        for (const char *name : {"Text_D(0)", "Text_D(1)"})
            fields.push_back(static_cast<QPlainTextEdit *>(controls.value(QString::fromUtf8(name))));
        window.show();
    }

    // Each field with its caret at the end, ready for a paste.
    void pasteEverywhere(const std::function<QMimeData *()> &clipboardData)
    {
        for (QPlainTextEdit *field : fields) {
            for (const PasteKey &key : kPasteKeys) {
                SCOPED_TRACE(field->objectName().toStdString() + " " + key.name);
                field->moveCursor(QTextCursor::End);
                // A fresh QMimeData for each paste, because the clipboard takes ownership of what
                // it is given and deletes the data it held before.
                QApplication::clipboard()->setMimeData(clipboardData());
                // Text is recorded before and after each of the four pastes (two fields times two
                // keys). Pastes into one field build on each other, so the before text is read
                // anew every time.
                before.push_back(field->toPlainText());
                press(field, key);
                after.push_back(field->toPlainText());
            }
        }
    }

    QWidget window;
    std::vector<QPlainTextEdit *> fields;
    QStringList before, after;
};

TEST_F(TextFieldPaste, DataWithNothingInItInsertsNothing)
{
    pasteEverywhere([] { return new QMimeData; });

    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after, before);
}

TEST_F(TextFieldPaste, TextIsPasted)
{
    pasteEverywhere([] {
        auto *data = new QMimeData;
        data->setText(QStringLiteral(" #ifdef"));
        return data;
    });

    ASSERT_EQ(after.size(), 4);
    // With the caret at the end, each paste is an append to the text that was there.
    for (qsizetype i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], before[i] + QStringLiteral(" #ifdef"));
}

} // namespace
