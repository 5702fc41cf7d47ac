// The answer field's keys: Tab and Shift+Tab indent and unindent the answer,
// as in a code editor; Ctrl+Tab and Ctrl+Shift+Tab move the focus.
#include "Dalp_n.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace tasks {

namespace {

constexpr int kIndentWidth = 4;

// The blocks from the one holding the selection's start to the one holding its end.
std::pair<QTextBlock, QTextBlock> selectedBlocks(QPlainTextEdit *field)
{
    const QTextCursor cursor = field->textCursor();
    QTextDocument *document = field->document();
    return {document->findBlock(cursor.selectionStart()), document->findBlock(cursor.selectionEnd())};
}

// Tab in the answer: four spaces at the cursor, or before every selected line
// when the selection spans lines, as code editors do.
void indent(QPlainTextEdit *field)
{
    const auto [first, last] = selectedBlocks(field);
    const QString spaces(kIndentWidth, QLatin1Char(' '));
    if (first == last) {
        field->insertPlainText(spaces);
        return;
    }
    QTextCursor edit(field->document());
    edit.beginEditBlock();
    for (QTextBlock block = first; block.isValid() && block.blockNumber() <= last.blockNumber(); block = block.next()) {
        edit.setPosition(block.position());
        edit.insertText(spaces);
    }
    edit.endEditBlock();
}

// Shift+Tab: up to four leading spaces off the current or every selected line.
void unindent(QPlainTextEdit *field)
{
    const auto [first, last] = selectedBlocks(field);
    QTextCursor edit(field->document());
    edit.beginEditBlock();
    for (QTextBlock block = first; block.isValid() && block.blockNumber() <= last.blockNumber(); block = block.next()) {
        const QString text = block.text();
        int spaces = 0;
        while (spaces < kIndentWidth && spaces < text.size() && text.at(spaces) == QLatin1Char(' '))
            ++spaces;
        edit.setPosition(block.position());
        edit.setPosition(block.position() + spaces, QTextCursor::KeepAnchor);
        edit.removeSelectedText();
    }
    edit.endEditBlock();
}

} // namespace

bool Dalp_n::answerFieldKey(QKeyEvent *key)
{
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        return false;
    const bool backwards = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    if ((key->modifiers() & Qt::ControlModifier) || m_work.stage().answerLocked)
        focusNextPrevChild(!backwards);
    else if (backwards)
        unindent(Text_Dn[0]);
    else
        indent(Text_Dn[0]);
    return true;
}

} // namespace tasks
