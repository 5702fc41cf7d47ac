#include "Accessibility.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <memory>
#include <vector>

namespace platform {

namespace {

// A tooltip as a description: without the padding spaces the design put around it.
QString tooltipDescription(const QWidget *control)
{
    return control->toolTip().simplified();
}

QWidget *findControl(QWidget *window, const char *name)
{
    const QString objectName = QString::fromUtf8(name);
    if (window->objectName() == objectName)
        return window;
    return window->findChild<QWidget *>(objectName);
}

// Moves a list's current line by the keyboard without selecting it; Enter or
// Space selects the current line, which is the list's way of choosing.
class EnterChooses : public QObject
{
public:
    explicit EnterChooses(QListWidget *list) : QObject(list), m_list(list) { list->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_list || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        const int count = m_list->count();
        if (count == 0)
            return false;
        const int row = std::max(m_list->currentRow(), 0);
        const int page = std::max(1, m_list->viewport()->height() / std::max(1, m_list->sizeHintForRow(0)) - 1);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            m_list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            return true;
        case Qt::Key_Up: return moveTo(row - 1);
        case Qt::Key_Down: return moveTo(m_list->currentRow() < 0 ? 0 : row + 1);
        case Qt::Key_PageUp: return moveTo(row - page);
        case Qt::Key_PageDown: return moveTo(row + page);
        case Qt::Key_Home: return moveTo(0);
        case Qt::Key_End: return moveTo(count - 1);
        default: return false;
        }
    }

private:
    bool moveTo(int row)
    {
        row = std::clamp(row, 0, m_list->count() - 1);
        m_list->setCurrentRow(row, QItemSelectionModel::NoUpdate);
        m_list->scrollToItem(m_list->item(row));
        return true;
    }

    QListWidget *m_list;
};

// A menu caption as shown, without the mark of its underlined letter; a
// doubled "&" is a shown "&" and stays.
QString plainCaption(const QString &caption)
{
    QString plain;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) {
            ++i;
            if (caption[i] == u'&')
                plain += u'&';
        }
        plain += caption[i];
    }
    return plain;
}

// The letter of a key such as Alt+И, or a null character.
QChar keyLetter(const QKeySequence &key)
{
    if (key.isEmpty())
        return {};
    const int code = key[0].key();
    return code > 0 && code <= 0xFFFF && QChar(code).isLetter() ? QChar(code) : QChar();
}

// Underlines in the caption the letter of the first key that is in it. That
// letter then works through the menu bar itself, as every underlined letter
// does, and is no longer one of the entry's own keys: the same key twice
// would be ambiguous, and Qt would run neither.
void showKeyInCaption(QAction *action, const QList<QKeySequence> &keys)
{
    const QString plain = plainCaption(action->text());
    QString caption = plain;
    QList<QKeySequence> ownKeys = keys;
    for (const QKeySequence &key : keys) {
        const QChar letter = keyLetter(key);
        const qsizetype at = letter.isNull() ? -1 : plain.indexOf(letter, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        caption = plain.left(at) + u'&' + plain.mid(at);
        ownKeys.removeOne(key);
        break;
    }
    // Each change below makes the action report a change, which comes back here.
    if (action->text() != caption)
        action->setText(caption);
    if (action->shortcuts() != ownKeys)
        action->setShortcuts(ownKeys);
}

struct MenuKeys
{
    QAction *action;
    QList<QKeySequence> keys;
};

// Every menu key of the window in its tooltip, where also a key that its
// caption cannot show is found; a screen reader reads it as the window's
// description.
void listMenuKeys(QWidget *window, const std::vector<MenuKeys> &entries)
{
    QStringList lines;
    for (const MenuKeys &entry : entries) {
        QStringList keys;
        for (const QKeySequence &key : entry.keys)
            keys << key.toString(QKeySequence::NativeText);
        lines << plainCaption(entry.action->text()).replace(QStringLiteral("&&"), QStringLiteral("&")) + QStringLiteral(" — ")
                     + keys.join(QStringLiteral(" или "));
    }
    const QString tooltip = QStringLiteral("Клавиши на менюто: ") + lines.join(QStringLiteral("; "));
    if (window->toolTip() != tooltip)
        window->setToolTip(tooltip);
}

} // namespace

void describeControls(QWidget *window, std::span<const AccessibleSpec> table)
{
    for (const AccessibleSpec &row : table) {
        QWidget *control = findControl(window, row.control);
        if (!control)
            continue;
        control->setAccessibleName(QString::fromUtf8(row.name));
        const QString description = QString::fromUtf8(row.description);
        control->setAccessibleDescription(description.isEmpty() ? tooltipDescription(control) : description);
    }
}

void setTabOrder(QWidget *window, std::span<const char *const> order)
{
    QWidget *previous = nullptr;
    for (const char *name : order) {
        QWidget *control = findControl(window, name);
        if (!control)
            continue;
        if (!(control->focusPolicy() & Qt::TabFocus))
            control->setFocusPolicy(Qt::StrongFocus);
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void setMenuKeys(QMainWindow *window, const Menus &menus, std::span<const MenuKeySpec> table)
{
    QMenuBar *bar = window->menuBar();
    auto entries = std::make_shared<std::vector<MenuKeys>>();
    for (const MenuKeySpec &row : table) {
        QAction *action = menus.value(QString::fromUtf8(row.menu));
        if (action)
            entries->push_back({action, QKeySequence::listFromString(QString::fromUtf8(row.keys))});
    }
    for (const MenuKeys &entry : *entries) {
        QAction *action = entry.action;
        // A disabled or hidden entry's keys do nothing, as a click on it would.
        action->setShortcutContext(Qt::WindowShortcut);
        showKeyInCaption(action, entry.keys);
        // A caption the window sets later shows its key too, where it can.
        QObject::connect(action, &QAction::changed, bar, [window, action, keys = entry.keys, entries] {
            showKeyInCaption(action, keys);
            listMenuKeys(window, *entries);
        });
        if (action->menu()) {
            // A submenu's own action does nothing when triggered; its keys open it.
            QObject::connect(action, &QAction::triggered, bar, [bar, action] { bar->setActiveAction(action); });
        }
    }
    listMenuKeys(window, *entries);
}

void chooseWithEnter(QListWidget *list)
{
    new EnterChooses(list);
}

bool isClickKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace platform
