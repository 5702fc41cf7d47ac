// The tasks window's task work: the task list's choice, the questions asked on
// the way, and the steps of TaskWork shown on the controls.
#include "Dalp_n.h"

#include "TaskAnnouncements.h"
#include "TaskMessages.h"
#include "content/Store.h"
#include "platform/ControlTable.h"
#include "platform/LiveAccessibility.h"
#include "platform/Messages.h"
#include "platform/TimerPause.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>

namespace tasks {

QString Dalp_n::Greska_Otgowor2(quint8 Ot_kyde)
{
    return platform::askWord(m_platform.messages, this, taskMessage(Ot_kyde));
}

void Dalp_n::taskSelected()
{
    const int chosen = selectedTask();
    if (chosen < 1)
        return;
    const qint16 r = chosen != ShownTask() ? ConfirmTaskChange() : qint16(1);
    if (r < 1) {
        selectTaskPosition(0);
        m_work.forgetShownTask();
    }
    // After a refusal the selection is back on the shown task.
    const int n = selectedTask();
    if (n < 1)
        return;
    applyStep(m_work.choose(n));
    ShowTask();
}

qint16 Dalp_n::ConfirmTaskChange()
{
    const platform::TimerPause pause(Timer_n);
    if (Greska_Otgowor2(2) != QLatin1String("No"))
        return 1;
    const qint16 q = ShownTask() < 1 ? qint16(0) : qint16(ShownTask() - 1);
    selectTaskPosition(q);  // shows the previous task again
    return q;
}

void Dalp_n::ShowTask()
{
    const int n = selectedTask();
    if (n < 1 || !content::findShape(u"Uslowie_L", n))
        return;
    if (m_work.asksDifficulty(n)) {
        const platform::TimerPause pause(Timer_n);
        if (Greska_Otgowor2(3) != QLatin1String("Yes")) {
            selectTaskPosition(ShownTask() - 1);  // shows the previous task again
            return;
        }
    }
    applyStep(m_work.show(n));
}

void Dalp_n::SetTaskTiming(quint8 which)
{
    clock().SetTaskTiming(which, selectedTask());
}

void Dalp_n::Timer_n_Timer()
{
    m_platform.clipboard.clear();
    applyStep(m_work.tick(selectedTask()));
}

void Dalp_n::EndTaskTime()
{
    applyStep(m_work.endTime(selectedTask()));
}

void Dalp_n::ShowHint()
{
    applyStep(m_work.giveHint(selectedTask()));
}

void Dalp_n::ShowAuthorSolution()
{
    applyStep(m_work.showAuthorSolution(selectedTask()));
}

void Dalp_n::applyStep(const TaskStep &step)
{
    if (step.stopCheck)
        m_check->stop();
    if (step.condition)
        platform::setFieldText(Text_Dn[2], *step.condition);
    if (step.hint)
        platform::setFieldText(Text_Dn[4], *step.hint);
    if (step.solution)
        platform::setFieldText(Text_Dn[3], *step.solution);
    if (step.clock)
        Chasownik_Label[0]->setText(*step.clock);
    if (step.answerLocked)
        Text_Dn[0]->setReadOnly(*step.answerLocked);
    if (step.answer)
        platform::setFieldText(Text_Dn[0], *step.answer);
    if (step.illustration) {
        IllustrationSource = step.illustration->first;
        ShowIllustration(step.illustration->second);
    }
    if (step.answerLocked || step.condition)
        updateCheckMenu();
    announceStep(step);
}

void Dalp_n::announceStep(const TaskStep &step)
{
    // What changes on its own is told to a screen reader wherever the focus is.
    if (step.answerLocked == true)
        platform::announce(this, QString::fromUtf8(kTimeOver));
    if (step.hint && !step.hint->isEmpty())
        platform::announce(this, QString::fromUtf8(kHintAppeared));
    if (step.solution && m_work.stage().solution == SolutionField::Solution)
        platform::announce(this, QString::fromUtf8(kSolutionAppeared));
}

} // namespace tasks
