// The tasks window's task work: choosing a task, showing it, its countdown,
// hint and author's solution, and the questions asked on the way.
#include "Dalp_n.h"

#include "Scrambler.h"
#include "TaskMessages.h"
#include "lesson/LessonMessages.h"
#include "content/Store.h"
#include "platform/ControlTable.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <cmath>

namespace tasks {

namespace {

const QString kNoSolutionAccess = QStringLiteral("Нямате достъп за раглеждане на решението!");
const QString kHintNotice = QStringLiteral("Имате достъп до допълнително упътване за въпроса");
// A condition or solution longer than this is a fault in the lesson data.
constexpr int kMostTaskLines = 10000;

// Stops the countdown while a question waits for the student, and lets it go
// on afterwards if it was running.
class CountdownPause
{
public:
    explicit CountdownPause(QTimer *timer) : m_timer(timer), m_running(timer->isActive()) { timer->stop(); }
    ~CountdownPause()
    {
        if (m_running)
            m_timer->start();
    }
    CountdownPause(const CountdownPause &) = delete;
    CountdownPause &operator=(const CountdownPause &) = delete;

private:
    QTimer *m_timer;
    bool m_running;
};

} // namespace

QString Dalp_n::Greska_Otgowor2(quint8 Ot_kyde)
{
    return lesson::askWord(m_platform.messages, this, taskMessage(Ot_kyde));
}

QString Dalp_n::Fn_Decrypt(const QString &Tekst_za_dekodirane) const
{
    if (FeatureFlag(content::Flag::ScrambledTexts) < 1)
        return Tekst_za_dekodirane;
    return unscrambleLine(Tekst_za_dekodirane);
}

void Dalp_n::taskSelected()
{
    const int chosen = selectedTask();
    if (chosen < 1)
        return;
    const qint16 r = chosen != ShownTask ? ConfirmTaskChange() : qint16(1);
    if (r < 1) {
        selectTaskPosition(0);
        ShownTask = 1;
        m_store.sessionRecord().setItem(content::SessionItem::CountdownTask, QStringLiteral("1"));
    }
    // After a refusal the selection is back on the shown task.
    const int n = selectedTask();
    if (n < 1)
        return;
    if (m_store.content().list(u"Wremena", 1).number(n) > 0)
        Text_Dn[0]->setReadOnly(false);
    ShowTask();
}

qint16 Dalp_n::ConfirmTaskChange()
{
    const CountdownPause pause(Timer_n);
    if (Greska_Otgowor2(2) != QLatin1String("No"))
        return 1;
    const qint16 q = ShownTask < 1 ? qint16(0) : qint16(ShownTask - 1);
    selectTaskPosition(q);  // shows the previous task again
    return q;
}

QString Dalp_n::taskLines(int n, int from, int to) const
{
    const content::List &lines = m_store.content().list(u"Uslowie_L", n);
    QString text;
    for (int i = std::max(from, 0); i <= std::min(to, from + kMostTaskLines); ++i)
        text += QStringLiteral("\r\n") + Fn_Decrypt(lines.item(i));
    return text;
}

void Dalp_n::ShowTask()
{
    const int n = selectedTask();
    if (n < 1 || !content::findShape(u"Uslowie_L", n))
        return;
    const content::LessonContent &lesson = m_store.content();
    // Asked when the student moves to a harder task, not again for the task
    // already shown (a refused change shows it once more).
    if (n != ShownTask && lesson.list(u"Wremena", 4).number(n) > 1
        && FeatureFlag(content::Flag::DifficultyQuestion) > 0) {
        const CountdownPause pause(Timer_n);
        if (Greska_Otgowor2(3) != QLatin1String("Yes")) {
            selectTaskPosition(ShownTask - 1);  // shows the previous task again
            return;
        }
    }
    // A check belongs to the task it was made for; the same task shown again
    // (a refused change) keeps it and its verdict.
    const bool sameTask = n == ShownTask;
    if (!sameTask)
        dropCheck();
    m_store.answers().setItem(ShownTask, platform::fieldText(Text_Dn[0]));
    if (m_clock.showing(n))
        Chasownik_Label[0]->clear();
    ShownTask = qint16(n);
    Text_Dn[2]->clear();
    Text_Dn[4]->clear();
    if (!(sameTask && solutionFieldHoldsCheck())) {
        Text_Dn[3]->clear();
        m_solutionField = SolutionField::Empty;
    }
    IllustrationSource = 1;
    ShowIllustration(n);
    const int first = int(lesson.list(u"Redowe_L", 1).number(n));
    const int last = int(lesson.list(u"Redowe_L", 2).number(n)) - 1;
    platform::setFieldText(Text_Dn[2], taskLines(n, first, last));
    platform::setFieldText(Text_Dn[0], m_store.answers().item(n));
    updateCheckMenu();
}

void Dalp_n::SetTaskTiming(quint8 which)
{
    m_clock.SetTaskTiming(which, selectedTask());
}

void Dalp_n::Timer_n_Timer()
{
    m_platform.clipboard.clear();
    const int n = selectedTask();
    const bool solutionShown =
        m_solutionField == SolutionField::Solution || m_solutionField == SolutionField::Refusal;
    const TaskTick tick = m_clock.tick(n, solutionShown, Text_Dn[0]->isReadOnly());
    switch (tick.kind) {
    case TaskTick::Kind::Idle:
        break;
    case TaskTick::Kind::TimeOver:
        Chasownik_Label[0]->clear();
        ShowHint();
        showSolutionOrRefusal();
        break;
    case TaskTick::Kind::Counted:
        Chasownik_Label[0]->setText(tick.caption);
        if (tick.hintDue)
            ShowHint();
        break;
    case TaskTick::Kind::EndOfTime:
        EndTaskTime();
        break;
    }
}

void Dalp_n::EndTaskTime()
{
    Text_Dn[0]->setReadOnly(true);
    dropCheck();
    updateCheckMenu();
    m_clock.endTime(selectedTask());
    // Once the time is over the hint is given in any case, hints on or off.
    ShowHint();
    showSolutionOrRefusal();
}

void Dalp_n::showSolutionOrRefusal()
{
    // A task shown again after its time gets the refusal again too, not the
    // solution the lesson withholds.
    if (FeatureFlag(content::Flag::EverySolution) < 1 && selectedTask() > 1) {
        platform::setFieldText(Text_Dn[3], kNoSolutionAccess);
        m_solutionField = SolutionField::Refusal;
    } else {
        ShowAuthorSolution();
    }
}

void Dalp_n::ShowHint()
{
    if (!Text_Dn[4]->toPlainText().isEmpty())
        return;
    const int n = selectedTask();
    if (!content::findShape(u"Uslowie_L", n))
        return;
    const QString hint =
        m_store.content().list(u"Uslowie_L", n).item(FeatureFlag(content::Flag::ScrambledTexts) > 0 ? 1 : 0);
    platform::setFieldText(Text_Dn[4], kHintNotice + QStringLiteral("\r\n\r\n") + Fn_Decrypt(hint));
}

void Dalp_n::ShowAuthorSolution()
{
    if (!Text_Dn[0]->isReadOnly())
        return;  // the solution comes only after the task's time
    const int n = selectedTask();
    if (!content::findShape(u"Uslowie_L", n))
        return;
    const int count = m_store.content().list(u"Uslowie_L", n).count();
    const int first = int(std::floor(m_store.content().list(u"Redowe_L", 2).number(n)));
    const QString solution = taskLines(n, first, count - 1);
    platform::setFieldText(Text_Dn[3], solution);
    m_solutionField = solution.isEmpty() ? SolutionField::Empty : SolutionField::Solution;
    IllustrationSource = 2;
    ShowIllustration(n);
}

} // namespace tasks
