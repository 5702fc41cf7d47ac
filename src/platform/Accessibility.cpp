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
    for (const MenuKeySpec &row : table) {
        QAction *action = menus.value(QString::fromUtf8(row.menu));
        if (!action)
            continue;
        // A disabled or hidden entry's keys do nothing, as a click on it would.
        action->setShortcuts(QKeySequence::listFromString(QString::fromUtf8(row.keys)));
        action->setShortcutContext(Qt::WindowShortcut);
        if (action->menu()) {
            // A submenu's own action does nothing when triggered; its keys open it.
            QObject::connect(action, &QAction::triggered, bar, [bar, action] { bar->setActiveAction(action); });
        }
    }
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
