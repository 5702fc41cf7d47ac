// The lesson window's topic-and-plan phase: the timer, the once-a-second step
// that the reading phase computes, the focus view and the background pop-up.
#include "Dalp.h"

#include "appearance/Dalp_Zad.h"
#include "content/Store.h"
#include "platform/ControlTable.h"
#include "platform/TimerPause.h"

#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>

namespace lesson {

namespace {
const char *const kPlanTapeTooltip = " Лявата (зелената) част представя какъв материал от плана е преминат, а "
                                     "дясната (червената) оставащият ";
}

void Dalp::Timer1_Timer()
{
    // A tick never waits for the student: it opens no box of any kind.
    const bool secondDue = m_phase.tick();
    m_platform.clipboard.clear();
    if (secondDue)
        PhaseSecond();
}

void Dalp::PhaseSecond()
{
    applyPhaseStep(m_phase.PhaseSecond(platform::selectedRow(List_Da[0])));
}

void Dalp::applyPhaseStep(const PhaseStep &step)
{
    if (step.enablePlanList)
        List_Da[0]->setEnabled(true);
    if (step.tasksMenu != PhaseStep::Menu::Keep)
        mnu_Wyprosi->setEnabled(step.tasksMenu == PhaseStep::Menu::Enable);
    if (step.planTapeTooltip)
        Label_D[1]->setToolTip(QString::fromUtf8(kPlanTapeTooltip));
    if (step.pointRead > 0)
        m_store.activity().note(content::Activity::PointRead, 0,
                                QString::number(step.pointRead) + QLatin1Char(' ') + QString::number(step.pointSeconds));
    showTapes();
}

void Dalp::StartPointCountdown(qint16 s)
{
    m_phase.StartPointCountdown(s, m_store.content().list(u"Wremena", 2), m_tapeClient.height());
}

void Dalp::mnu_Fokus_Click()
{
    // The content goes through the hidden field, as everything shown full-screen does.
    Text_D[2]->setPlainText(Text_D[1]->toPlainText());
    m_secondary.fullScreenText().open(platform::fieldText(Text_D[2]), true);
}

void Dalp::Form_MouseDown(int Button)
{
    if (Button != 2)
        return;
    {
        // Returns when the pop-up closes; a chosen item has run its handler by
        // then. The reading time stands still meanwhile.
        const platform::TimerPause pause(Timer1);
        mnu_Sydyrv_plan->menu()->exec(QCursor::pos());
    }
    m_platform.clipboard.clear();
}

} // namespace lesson
