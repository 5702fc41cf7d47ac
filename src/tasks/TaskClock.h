#pragma once

#include <QString>
#include <QtGlobal>

namespace content {
class Store;
}

namespace tasks {

// What one countdown tick asks of the tasks window.
struct TaskTick
{
    enum class Kind {
        Idle,      // no task, or its solution (or the refusal) is already shown
        TimeOver,  // the answer is locked: clear the clock, give the hint, try the solution
        Counted,   // one tenth of a second less; `caption` is the clock's new text
        EndOfTime, // the time has just run out
    };
    Kind kind = Kind::Idle;
    QString caption;
    bool hintDue = false;  // with Counted: the working time has passed the hint time
};

// The countdown of the task shown in the tasks window, counted by a 100 ms
// tick, with the hint threshold. Plain state and arithmetic over the lesson's
// time lists: the task times (Wremena(1)), hint times (Wremena(0)) and levels
// (Wremena(4)), which it also marks with "0" when a hint has been given and
// when a task's time has run out.
class TaskClock
{
public:
    explicit TaskClock(content::Store &store);

    // Seconds left for the shown task; one tick takes 0.1 away, with the
    // rounding of binary floating point (20 s are over after 201 ticks).
    double TaskTimeLeft = 10;
    // Seconds of work after which the hint is given.
    double HintThreshold = 0;

    // The clock before any task is shown: ten seconds, as a fresh window has.
    void reset() { TaskTimeLeft = 10; }

    // The scale of a task's time values by its difficulty level: 1 up to
    // level 1, 10 at level 2, 1000 above.
    static int scaleFactor(double level);
    // The task's full countdown time, its scale times its time value.
    double fullTime(int n) const;
    // 1: TaskTimeLeft = the full time of task n; 2: HintThreshold = the scaled
    // hint time of task n; anything else does nothing.
    void SetTaskTiming(quint8 which, int n);

    // Whether showing task n must start its countdown from the full time: the
    // time on the clock belongs to another task, or a restart was asked for.
    // Leaving the window, opening it again or refusing a change of task keeps
    // the time: the countdown marker in the session record, which these write
    // as a list position, does not decide it.
    bool mustRestartFor(int n) const;
    // Task n starts from its full time the next time it is shown, even when
    // its time is on the clock (a task chosen in the type and difficulty window).
    void requestRestart(int n) { m_restartTask = n; }
    // Task n is shown: restarts its countdown when needed (returns true then)
    // and marks it as the task whose countdown runs.
    bool showing(int n);

    // One tick for task n (n < 1: none selected).
    TaskTick tick(int n, bool solutionShown, bool answerLocked);
    // Task n's time is over for the rest of the session.
    void endTime(int n);

private:
    content::Store &m_store;
    int m_countingTask = 0;  // the task the time on the clock belongs to
    int m_restartTask = 0;  // the task whose next showing restarts its countdown
};

} // namespace tasks
