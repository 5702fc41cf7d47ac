// "Провери": the student's program compiled and run on the task's example.
#include "Dalp_n.h"

#include "platform/ControlTable.h"

#include <QAction>
#include <QPlainTextEdit>

namespace tasks {

void Dalp_n::updateCheckMenu()
{
    // Offered whenever the lesson allows it: when a check is not possible now,
    // choosing it says why (a menu bar shows no tooltips).
    mnu_Proweri->setEnabled(FeatureFlag(content::Flag::ProgramCheck) == 1);
    const QString why = m_work.checkUnavailableReason(selectedTask(), !ProgramCheck::compiler().isEmpty());
    mnu_Proweri->setToolTip(why.isEmpty() ? QStringLiteral("Компилира програмата от полето за отговор и я пуска с "
                                                           "примера от условието на задачата")
                                          : why);
}

void Dalp_n::mnu_Proweri_Click()
{
    if (FeatureFlag(content::Flag::ProgramCheck) != 1 || m_check->isRunning())
        return;  // one check at a time
    const int n = selectedTask();
    if (const QString why = m_work.checkUnavailableReason(n, !ProgramCheck::compiler().isEmpty()); !why.isEmpty()) {
        if (const std::optional<TaskStep> step = m_work.checkRefused(why))
            applyStep(*step);
        else
            showNotice(why);
        return;
    }
    applyStep(m_work.checkStarted(n));
    m_check->start(Text_Dn[0]->toPlainText(), m_work.checkTests(n));
}


void Dalp_n::checkFinished(const CheckResult &result)
{
    applyStep(m_work.checkFinished(selectedTask(), result));
}

} // namespace tasks
