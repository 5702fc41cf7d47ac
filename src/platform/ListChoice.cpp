#include "ListChoice.h"

#include <QEvent>
#include <QKeyEvent>
#include <QListWidget>

namespace platform {

namespace {

// Refuses every command that would leave a list with a chosen line without one.
class KeptChoice final : public QItemSelectionModel
{
public:
    using QItemSelectionModel::QItemSelectionModel;
    using QItemSelectionModel::select;

    void select(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command) override
    {
        if (hasSelection() && empties(selection, command))
            return;
        QItemSelectionModel::select(selection, command);
    }

private:
    // In a single-selection list the only line can be lost by deselecting or
    // toggling it, or by clearing without selecting another one.
    static bool empties(const QItemSelection &selection, QItemSelectionModel::SelectionFlags command)
    {
        if (command & (Deselect | Toggle))
            return true;
        return (command & Clear) && (!(command & Select) || selection.isEmpty());
    }
};

// Moves Qt's keyboard cursor back before the first line while nothing is
// chosen: Qt puts it on the first line, unselected, when the list gets the
// focus, and the first Down would then choose the second line.
class FirstArrowChoosesFirstLine final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            auto *list = static_cast<QListWidget *>(watched);
            if ((key == Qt::Key_Down || key == Qt::Key_Up) && !list->selectionModel()->hasSelection())
                list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void keepChoice(QListWidget *list)
{
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    QItemSelectionModel *previous = list->selectionModel();
    list->setSelectionModel(new KeptChoice(list->model(), list));
    delete previous;
    list->installEventFilter(new FirstArrowChoosesFirstLine(list));
}

} // namespace platform
