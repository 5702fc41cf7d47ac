#pragma once

#include "ClassFolder.h"

#include "content/LessonContent.h"
#include "tasks/ProgramCheck.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace content {
class Store;
}
namespace tasks {
class TaskWork;
}

namespace klas {

// The lesson whose work is summarised (the tool's is the one compiled into
// it): its code, its tasks' author solutions and tests, read as the player
// reads them, unscrambled where the lesson keeps its task texts scrambled.
class LessonTasks
{
public:
    explicit LessonTasks(content::LessonContent lesson);
    ~LessonTasks();

    QString code() const;
    QString topic() const;
    // The author's solution of task n, as the player shows and saves it.
    QString solution(int n) const;
    // Every test of task n, the condition's example first, as "Провери" runs them.
    std::vector<tasks::CheckTest> tests(int n) const;

private:
    std::unique_ptr<content::Store> m_store;
    std::unique_ptr<tasks::TaskWork> m_work;
};

enum class AnswerFrom { None, Report, Save };

// One student's work on one task.
struct TaskCell
{
    AnswerFrom from = AnswerFrom::None;
    QString answer;
    bool authorsSolution = false;  // the save wrote the author's solution, or the answer is its text
    // Seen before the answer was saved; none without an activity record that tells.
    std::optional<bool> hintBefore;
    std::optional<bool> solutionBefore;
    std::optional<int> checks;  // "Провери" in the record; none without a record
    std::optional<tasks::CheckResult> result;  // the judge's, re-checked now

    bool answered() const { return from != AnswerFrom::None; }
    bool solved() const { return answered() && !authorsSolution && result && result->total > 0 && result->passed == result->total; }
};

struct StudentRow
{
    QString folder;
    QString name;  // from the activity record, else the folder's name
    QStringList problems;
    std::map<int, TaskCell> cells;  // by task number; a task missing has no work

    const TaskCell &cell(int task) const;
    int solved() const;
};

struct ClassSummary
{
    QString lessonCode;
    QString topic;
    std::vector<int> tasks;  // the columns: every task some student worked on, in order
    std::vector<StudentRow> students;
    int programs = 0;  // different programs checked
};

// The rows of the students: each task's answer (the exit report's entry where
// there is one, else the last save), whether it is the author's solution, and
// from the activity record the hint and solution seen before the answer was
// saved and the number of checks. Nothing is checked yet.
ClassSummary summarise(const std::vector<StudentFiles> &students, const LessonTasks &lesson);

// Runs the judge on every answer of the summary with every test of its task,
// at most `parallel` processes at once; equal programs of a task are checked
// once and the result goes to every student who gave it. `progress` is told
// (done, all) after each program. Runs the event loop until the end.
void recheck(ClassSummary &summary, const LessonTasks &lesson, int parallel,
             const std::function<void(int done, int all)> &progress = {});

} // namespace klas
