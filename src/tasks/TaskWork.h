#pragma once

#include "ProgramCheck.h"
#include "TaskClock.h"
#include "content/FeatureFlags.h"

#include <QString>
#include <optional>

namespace content {
class Store;
}  // namespace content

namespace tasks {

// What the field of the author's solution, Text_Dn(3), holds.
enum class SolutionField {
    Empty,
    CheckRunning,  // "Проверката тече…"
    Verdict,       // the verdict of "Провери", or why it cannot check
    Solution,      // the author's solution, after the task's time
    Refusal,       // the lesson withholds the solution of this task
};

// The save commands of the "Запис" menu, numbered as its entries.
enum class SaveWhat { ConditionAndAnswer = 1, AnswerOnly = 2, AuthorsSolution = 3 };

// The stage of the task shown in the tasks window.
struct TaskStage
{
    // The task's time is over and its answer read-only. It stays so when
    // another task whose time is over is shown; choosing a task whose time
    // runs makes the answer editable again.
    bool answerLocked = false;
    bool hintShown = false;
    SolutionField solution = SolutionField::Empty;
};

// What the tasks window changes on its controls after an event; what is not
// set stays as it is.
struct TaskStep
{
    std::optional<QString> condition;  // Text_Dn(2)
    std::optional<QString> answer;     // Text_Dn(0)
    std::optional<QString> hint;       // Text_Dn(4)
    std::optional<QString> solution;   // Text_Dn(3)
    std::optional<QString> clock;      // the caption of Chasownik_Label(0)
    std::optional<bool> answerLocked;  // Text_Dn(0) read-only
    // The picture to show: IllustrationSource and the item of its list.
    std::optional<std::pair<int, int>> illustration;
    bool stopCheck = false;  // a running "Провери" is to be stopped

    // Adds what `later` sets, `later` winning where both set something.
    TaskStep &operator+=(const TaskStep &later);
};

// The work on the tasks of the tasks window, with no widgets: which task is
// shown, its countdown (TaskClock), its hint and author's solution, the
// answers kept in the store, the verdicts of "Провери" and the text of the
// save files. Each event returns the step the window shows; the selected task
// n, the task list's selected position + 1, is given with each event.
class TaskWork
{
public:
    explicit TaskWork(content::Store &store);

    TaskClock &clock() { return m_clock; }
    const TaskClock &clock() const { return m_clock; }
    int shownTask() const { return m_shown; }
    const TaskStage &stage() const { return m_stage; }

    // A stored task line as it is shown: unscrambled when the lesson's task
    // texts are stored scrambled (feature flag 31).
    QString decrypt(const QString &stored) const;
    // Task n's condition, hint (with its notice) and author's solution, each
    // line after a line break, as the fields show them.
    QString conditionOf(int n) const;
    QString hintOf(int n) const;
    QString solutionOf(int n) const;

    // Whether showing task n asks the difficulty question first.
    bool asksDifficulty(int n) const;
    // The start-up state: task 1 shown, its answer editable.
    void reset();
    // A refused change away from the first task: task 1 counts as shown.
    void forgetShownTask();
    // The task list chose task n (the questions answered): its answer becomes
    // editable while its time runs, and the task is shown.
    TaskStep choose(int n);
    // Shows task n: its condition, kept answer and picture; restarts its
    // countdown when it is another task than the one on the clock.
    TaskStep show(int n);
    // One tick of the countdown while task n is selected.
    TaskStep tick(int n);
    // Task n's time is over: the answer is locked, the hint and the author's
    // solution (or the refusal) come.
    TaskStep endTime(int n);
    TaskStep giveHint(int n);
    TaskStep showAuthorSolution(int n);
    // Every edit of the answer field: the store holds what the student typed.
    void answerEdited(const QString &text);

    // "Провери".
    // Why a check of task n cannot run now (empty: it can).
    QString checkUnavailableReason(int n, bool compilerFound) const;
    // The reason for not checking goes into the solution field while the time
    // runs; after it the field belongs to the solution (returns no step then).
    std::optional<TaskStep> checkRefused(const QString &reason);
    // The tests "Провери" runs for task n: the condition's example first,
    // then the further tests the lesson carries for it.
    std::vector<CheckTest> checkTests(int n) const;
    TaskStep checkStarted(int n);
    TaskStep checkFinished(int n, const CheckResult &result);
    // A check that belongs to the task shown no more: its text leaves the field.
    TaskStep checkDropped();
    bool fieldHoldsCheck() const;

    // Saving.
    // The file of task n: the lesson code, "_", two digits, ".TXT".
    static QString taskFileName(const QString &lessonCode, int n);
    // The text a save command writes, before the code-page conversion.
    static QString taskFileText(SaveWhat what, const QString &condition, const QString &answer,
                                const QString &solution);
    // What the save command writes for the shown task, or, when there is
    // nothing to write, why not (the earlier file stays).
    struct Save
    {
        std::optional<QString> text;
        QString refusal;
    };
    Save save(SaveWhat what) const;
    // A save of task n reached its file.
    void saved(SaveWhat what, int n, const QString &fileName);

private:
    QString taskLines(int n, int from, int to) const;
    int featureFlag(content::Flag k) const;

    content::Store &m_store;
    TaskClock m_clock;
    int m_shown = 1;
    TaskStage m_stage;
    QString m_answer;        // the answer field's text, as the window last told it
};

} // namespace tasks
