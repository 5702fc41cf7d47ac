// The tasks window's type and difficulty window and its further tasks.
#include "Dalp_Glos.h"
#include "Dalp_n.h"
#include "SmallWindows.h"

#include "content/Store.h"
#include "platform/ControlTable.h"

#include <QAction>
#include <QListWidget>

namespace tasks {

void Dalp_n::mnu_Tip_Wid_Click()
{
    Dalp_Glos &window = m_windows.typeAndLevel();
    connect(&window, &Dalp_Glos::taskChosen, this, &Dalp_n::taskChosenByLevelOrType, Qt::UniqueConnection);
    window.Wremena3->setEnabled(m_levelListEnabled);
    window.Wremena5->setEnabled(m_typeListEnabled);
    window.fill(List_Dn[1]->count());
    // Beside the tasks window, whose countdown runs on.
    window.show();
    window.raise();
    window.activateWindow();
}

void Dalp_n::taskChosenByLevelOrType(int position)
{
    // A task chosen here starts from its full time, even the one shown now.
    clock().requestRestart(position + 1);
    selectTaskPosition(position);
}

void Dalp_n::mnu_All_zadachi_Click()
{
    const int p = platform::selectedRow(List_Dn[1]);
    const QStringList labels = m_store.content().list(u"Uslowie_L", 0).items().mid(1);
    List_Dn[1]->clear();
    List_Dn[1]->addItems(labels);
    // The shown task is selected again: nothing is asked and its countdown goes on.
    selectTaskPosition(p);
    mnu_All_zadachi->setEnabled(false);
    mnu_All_zadachi->setText(QStringLiteral("+0 задачи"));
}

} // namespace tasks
