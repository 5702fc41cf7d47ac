// "Провери": the student's program compiled and run on the task's example.
#include "Dalp_n.h"

#include "content/Store.h"
#include "platform/ControlTable.h"

#include <QAction>
#include <QPlainTextEdit>

namespace tasks {

void Dalp_n::updateCheckMenu()
{
    QString why;
    if (FeatureFlag(32) != 1)
        why = QStringLiteral("Проверката на програми е изключена в настройките на урока");
    else if (selectedTask() < 1 || Text_Dn[0]->isReadOnly())
        why = QStringLiteral("Проверката е възможна, докато тече времето на задачата");
    else if (ProgramCheck::compiler().isEmpty())
        why = QStringLiteral("Няма C++ компилатор на този компютър");
    mnu_Proweri->setEnabled(why.isEmpty());
    mnu_Proweri->setToolTip(why.isEmpty() ? QStringLiteral("Компилира програмата от полето за отговор и я пуска с "
                                                           "примера от условието на задачата")
                                          : why);
}

void Dalp_n::mnu_Proweri_Click()
{
    if (!mnu_Proweri->isEnabled() || m_check->isRunning())
        return;  // one check at a time
    const int n = selectedTask();
    m_store.checkRecord(n).count += 1;
    m_check->start(Text_Dn[0]->toPlainText(), taskExample(Text_Dn[2]->toPlainText()));
}

void Dalp_n::checkFinished(const QString &verdict)
{
    m_store.checkRecord(selectedTask()).lastVerdict = verdict;
    // While the time runs the solution field is free; the author's solution
    // takes its place when the time is over.
    if (Text_Dn[0]->isReadOnly() || (!m_verdictShown && !Text_Dn[3]->toPlainText().isEmpty()))
        return;
    platform::setFieldText(Text_Dn[3], verdict);
    m_verdictShown = true;
}

void Dalp_n::dropCheck()
{
    m_check->stop();
    if (m_verdictShown)
        Text_Dn[3]->clear();
    m_verdictShown = false;
}

} // namespace tasks
