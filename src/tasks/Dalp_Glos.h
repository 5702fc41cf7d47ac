#pragma once

#include <QWidget>

class QListWidget;

namespace content {
class Store;
}

namespace tasks {

// The type and difficulty window: every listed task twice, once in a list
// ordered by difficulty level and once in a list ordered by solution type.
// Choosing a line closes the window and asks the tasks window to select that
// task.
class Dalp_Glos : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char *kCaption = "Тип и сложност на задачи";

    explicit Dalp_Glos(content::Store &store, QWidget *parent = nullptr);

    QListWidget *Wremena3 = nullptr;  // by difficulty level
    QListWidget *Wremena5 = nullptr;  // by solution type

    // Fills both lists for the first `taskCount` tasks of the task list.
    void fill(int taskCount);
    // A line of list Wremena(index), 3 or 5, was chosen.
    void Wremena_Click(qint16 index);

signals:
    // The task at this task-list position is to be selected.
    void taskChosen(int position);

private:
    QListWidget *list(int index) const { return index == 3 ? Wremena3 : Wremena5; }
    void showStoreList(int index);

    content::Store &m_store;
};

} // namespace tasks
