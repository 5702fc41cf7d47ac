/*
 * Counts down the shown task in seconds and decides, tick by tick, when its hint is due and when
 * its time is over. Full and hint times come from the lesson's time lists, scaled by the task's
 * level. showing records the counting task in the session record. tick returns a TaskTick that
 * TaskWork turns into window changes. endTime writes "0" into both of a task's time entries, so
 * any later showing of it starts with no time left.
 */
#include "TaskClock.h"

#include "content/Store.h"

#include <algorithm>
#include <cmath>

namespace tasks {

TaskClock::TaskClock(content::Store &store) : m_store(store) {}

// Example: level 0 or 1 gives 1, level 1.5 or 2 gives 10, level 3 gives 1000.
int TaskClock::scaleFactor(double level)
{
    if (level <= 1)
        return 1;
    return level <= 2 ? 10 : 1000;
}

double TaskClock::fullTime(int n) const
{
    const content::LessonContent &c = m_store.content();
    // Example: level 2 with a time value of 6 gives 10 × 6 = 60 seconds.
    return scaleFactor(c.list(u"Wremena", 4).number(n)) * c.list(u"Wremena", 1).number(n);
}

void TaskClock::SetTaskTiming(quint8 which, int n)
{
    const content::LessonContent &c = m_store.content();
    if (which == 1)
        TaskTimeLeft = fullTime(n);
    else if (which == 2)
        HintThreshold = scaleFactor(c.list(u"Wremena", 4).number(n)) * c.list(u"Wremena", 0).number(n);
}

bool TaskClock::mustRestartFor(int n) const
{
    // Example: with task 3 on the clock and no restart asked, showing task 3 again keeps its
    // remaining time; showing task 4 starts task 4 from full.
    return m_countingTask != n || m_restartTask == n;
}

bool TaskClock::showing(int n)
{
    const bool restart = mustRestartFor(n);
    if (restart)
        SetTaskTiming(1, n);
    m_countingTask = n;
    // The restart request is used up here, so the next showing of the same task keeps its time.
    if (m_restartTask == n)
        m_restartTask = 0;
    m_store.sessionRecord().setItem(content::SessionItem::CountdownTask, QString::number(n));
    return restart;
}

TaskTick TaskClock::tick(int n, bool solutionShown, bool answerLocked)
{
    TaskTick t;
    // While no task is selected or the solution (or refusal) is shown, no time is taken away.
    if (n < 1 || solutionShown)
        return t;
    if (answerLocked) {
        // A locked answer forces the clock to zero on every tick.
        TaskTimeLeft = 0;
        t.kind = TaskTick::Kind::TimeOver;
        return t;
    }
    // Once the time is at or below zero, each tick reports EndOfTime until the answer is locked;
    // TaskWork::endTime locks it.
    if (!(TaskTimeLeft > 0)) {
        t.kind = TaskTick::Kind::EndOfTime;
        return t;
    }
    TaskTimeLeft -= 0.1;
    t.kind = TaskTick::Kind::Counted;
    // The last tick takes the drifting sum just below zero; the clock shows 0 then.
    t.caption = QString::number(std::max<qint64>(0, qint64(std::floor(TaskTimeLeft))));
    // The hint threshold is read again on each tick, so a hint time reset to "0" makes the hint
    // due on the next tick.
    SetTaskTiming(2, n);
    const double worked = fullTime(n) - TaskTimeLeft;
    // The -1 gives one second of slack. Example: with a threshold of 30, the hint is due once more
    // than 29 seconds have been worked.
    if (m_store.FeatureFlag(content::Flag::Hints) > 0 && worked - HintThreshold > -1) {
        t.hintDue = true;
        // From now on the hint of this task is due at once whenever it is shown.
        m_store.content().list(u"Wremena", 0).setItem(n, QStringLiteral("0"));
    }
    return t;
}

void TaskClock::endTime(int n)
{
    content::LessonContent &c = m_store.content();
    c.list(u"Wremena", 1).setItem(n, QStringLiteral("0"));
    c.list(u"Wremena", 0).setItem(n, QStringLiteral("0"));
}

} // namespace tasks
