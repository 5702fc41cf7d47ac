/*
 * Runs the tasks window without widgets. Each event method updates the shown task, the stage
 * (lock, hint, solution field) and the store, and returns a TaskStep that names only the controls
 * to change. Steps from nested calls are merged with +=, the later one winning. This lets show,
 * tick and endTime chain checkDropped, giveHint and showAuthorSolution. The shown answer is
 * mirrored in m_answer and written to the store under m_shown before m_shown changes. Task texts
 * come from each task's Uslowie_L list, split by the line bounds in Redowe_L, and are unscrambled
 * when the lesson's flag asks.
 */
#include "TaskWork.h"

#include "Scrambler.h"
#include "content/Store.h"
#include "content/TaskTests.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace tasks {

namespace {

const QString kNoSolutionAccess = QStringLiteral("Нямате достъп за раглеждане на решението!");
const QString kHintNotice = QStringLiteral("Имате достъп до допълнително упътване за въпроса");
const QString kCheckRunning = QStringLiteral("Проверката тече…");
const QString kSolutionNotYet = QStringLiteral("Решението на автора се вижда, когато времето за задачата изтече. "
                                               "Дотогава няма какво да се запише и файлът не е променен.");
const QString kSolutionWithheld = QStringLiteral("Решението на тази задача не е достъпно в този урок, затова "
                                                 "няма какво да се запише. Файлът не е променен.");
const QString kNothingToSave = QStringLiteral("Полето за отговор е празно: няма какво да се запише и файлът не е "
                                              "променен.");
// A condition or solution longer than this is a fault in the lesson data.
constexpr int kMostTaskLines = 10000;

// Copies only a set value, so a field that the later step leaves unset keeps the earlier value.
template<typename T>
void take(std::optional<T> &into, const std::optional<T> &from)
{
    if (from)
        into = from;
}

} // namespace

TaskStep &TaskStep::operator+=(const TaskStep &later)
{
    take(condition, later.condition);
    take(answer, later.answer);
    take(hint, later.hint);
    take(solution, later.solution);
    take(clock, later.clock);
    take(answerLocked, later.answerLocked);
    take(illustration, later.illustration);
    // stopCheck is combined by OR: once any merged step asks to stop the check, the merged step
    // does too.
    stopCheck = stopCheck || later.stopCheck;
    return *this;
}

TaskWork::TaskWork(content::Store &store) : m_store(store), m_clock(store) {}

int TaskWork::featureFlag(content::Flag k) const
{
    return m_store.FeatureFlag(k);
}

QString TaskWork::decrypt(const QString &stored) const
{
    // With the scrambling flag below 1, the stored line is returned unchanged.
    return featureFlag(content::Flag::ScrambledTexts) < 1 ? stored : unscrambleLine(stored);
}

QString TaskWork::taskLines(int n, int from, int to) const
{
    const content::List &lines = m_store.content().list(u"Uslowie_L", n);
    QString text;
    // The start is clamped to 0, and at most kMostTaskLines + 1 lines are read. Each line is
    // preceded by CRLF, so a non-empty text starts with a line break; when to < from the text is
    // empty. Example: from 2 to 4 gives "\r\nL2\r\nL3\r\nL4".
    for (int i = std::max(from, 0); i <= std::min(to, from + kMostTaskLines); ++i)
        text += QStringLiteral("\r\n") + decrypt(lines.item(i));
    return text;
}

QString TaskWork::conditionOf(int n) const
{
    const content::LessonContent &lesson = m_store.content();
    const int first = int(lesson.list(u"Redowe_L", 1).number(n));
    const int last = int(lesson.list(u"Redowe_L", 2).number(n)) - 1;
    return taskLines(n, first, last);
}

QString TaskWork::hintOf(int n) const
{
    // The hint is item 1 of the task's list when texts are scrambled, item 0 otherwise.
    const QString hint = m_store.content().list(u"Uslowie_L", n).item(featureFlag(content::Flag::ScrambledTexts) > 0 ? 1 : 0);
    return kHintNotice + QStringLiteral("\r\n\r\n") + decrypt(hint);
}

QString TaskWork::solutionOf(int n) const
{
    const int count = m_store.content().list(u"Uslowie_L", n).count();
    // The solution runs from the condition's end bound to the last item of the task's list.
    const int first = int(std::floor(m_store.content().list(u"Redowe_L", 2).number(n)));
    return taskLines(n, first, count - 1);
}

bool TaskWork::asksDifficulty(int n) const
{
    // Asked when the student moves to a harder task, not again for the task
    // already shown (a refused change shows it once more).
    return n != m_shown && m_store.content().list(u"Wremena", 4).number(n) > 1 && featureFlag(content::Flag::DifficultyQuestion) > 0;
}

void TaskWork::reset()
{
    m_shown = 1;
    m_clock.reset();
    m_stage.answerLocked = false;
}

void TaskWork::forgetShownTask()
{
    m_shown = 1;
    // The countdown marker in the session record is written as the list position "1".
    m_store.sessionRecord().setItem(content::SessionItem::CountdownTask, QStringLiteral("1"));
}

TaskStep TaskWork::choose(int n)
{
    TaskStep step;
    // Only a task whose time value is still positive unlocks the answer. A task whose time is over
    // leaves the lock as it was.
    if (m_store.content().list(u"Wremena", 1).number(n) > 0) {
        m_stage.answerLocked = false;
        step.answerLocked = false;
    }
    return step;
}

TaskStep TaskWork::show(int n)
{
    TaskStep step;
    // Nothing changes unless n is at least 1 and content::findShape accepts the task's Uslowie_L
    // list.
    if (n < 1 || !content::findShape(u"Uslowie_L", n))
        return step;
    // A check belongs to the task it was made for; the same task shown again
    // (a refused change) keeps it and its verdict.
    const bool sameTask = n == m_shown;
    if (!sameTask)
        step += checkDropped();
    // The answer of the task shown until now is kept (the first time, the
    // empty field's, so task 1 starts empty).
    m_store.answers().setItem(m_shown, m_answer);
    // A restarted countdown clears the clock caption until the next tick writes it.
    if (m_clock.showing(n))
        step.clock = QString();
    m_shown = n;
    step.condition = conditionOf(n);
    step.hint = QString();
    // Clearing the flag lets giveHint give the hint again for this showing.
    m_stage.hintShown = false;
    if (!(sameTask && fieldHoldsCheck())) {
        step.solution = QString();
        m_stage.solution = SolutionField::Empty;
    }
    // Source 1, item n: the task's own picture. showAuthorSolution switches to source 2.
    step.illustration = std::pair{1, n};
    m_answer = m_store.answers().item(n);
    m_store.activity().note(content::Activity::TaskShown, n);
    step.answer = m_answer;
    return step;
}

TaskStep TaskWork::tick(int n)
{
    TaskStep step;
    // Once the solution or the refusal fills the field, ticks do nothing.
    const bool solutionShown =
        m_stage.solution == SolutionField::Solution || m_stage.solution == SolutionField::Refusal;
    const TaskTick t = m_clock.tick(n, solutionShown, m_stage.answerLocked);
    switch (t.kind) {
    case TaskTick::Kind::Idle:
        break;
    case TaskTick::Kind::TimeOver:
        step.clock = QString();
        step += giveHint(n);
        step += showAuthorSolution(n);
        break;
    case TaskTick::Kind::Counted:
        step.clock = t.caption;
        if (t.hintDue)
            step += giveHint(n);
        break;
    // After endTime the lock makes later ticks TimeOver, until the solution or the refusal fills
    // the field and ticks turn Idle.
    case TaskTick::Kind::EndOfTime:
        step += endTime(n);
        break;
    }
    return step;
}

TaskStep TaskWork::endTime(int n)
{
    // Dropping the check first stops it and clears its verdict, so the author's solution can take
    // the field.
    TaskStep step = checkDropped();
    m_stage.answerLocked = true;
    step.answerLocked = true;
    m_clock.endTime(n);
    m_store.activity().note(content::Activity::TimeOver, n);
    // Once the time is over the hint is given in any case, hints on or off.
    step += giveHint(n);
    step += showAuthorSolution(n);
    return step;
}

TaskStep TaskWork::giveHint(int n)
{
    TaskStep step;
    // The hint is given at most once per showing of the task.
    if (m_stage.hintShown || !content::findShape(u"Uslowie_L", n))
        return step;
    m_stage.hintShown = true;
    step.hint = hintOf(n);
    m_store.activity().note(content::Activity::HintShown, n);
    return step;
}

TaskStep TaskWork::showAuthorSolution(int n)
{
    TaskStep step;
    if (!m_stage.answerLocked || !content::findShape(u"Uslowie_L", n))
        return step;  // the solution comes only after the task's time
    // A task shown again after its time gets the refusal again too, not the
    // solution the lesson withholds.
    if (featureFlag(content::Flag::EverySolution) < 1 && n > 1) {
        // When the EverySolution flag is below 1, every task except task 1 gets the refusal.
        step.solution = kNoSolutionAccess;
        m_stage.solution = SolutionField::Refusal;
        return step;
    }
    const QString solution = solutionOf(n);
    step.solution = solution;
    // An empty solution leaves the field Empty, so locked ticks keep trying again and save refuses
    // the author's solution.
    m_stage.solution = solution.isEmpty() ? SolutionField::Empty : SolutionField::Solution;
    step.illustration = std::pair{2, n};
    if (!solution.isEmpty())
        m_store.activity().note(content::Activity::SolutionShown, n);
    return step;
}

void TaskWork::answerEdited(const QString &text)
{
    // Each edit reaches the store at once under the shown task, so save reads the current answer.
    m_answer = text;
    m_store.answers().setItem(m_shown, text);
}

QString TaskWork::checkUnavailableReason(int n, bool compilerFound) const
{
    // Checks run only when the flag is exactly 1.
    if (featureFlag(content::Flag::ProgramCheck) != 1)
        return QStringLiteral("Проверката на програми е изключена в настройките на урока");
    if (n < 1 || m_stage.answerLocked)
        return QStringLiteral("Проверката е възможна, докато тече времето на задачата");
    if (!compilerFound)
        return QStringLiteral("Няма C++ компилатор на този компютър");
    return {};
}

std::optional<TaskStep> TaskWork::checkRefused(const QString &reason)
{
    // After the time the field belongs to the author's solution, which each
    // tick may show again.
    if (m_stage.answerLocked)
        return std::nullopt;
    TaskStep step;
    step.solution = reason;
    m_stage.solution = SolutionField::Verdict;
    return step;
}

std::vector<CheckTest> TaskWork::checkTests(int n) const
{
    const TaskExample example = taskExample(conditionOf(n));
    // The first test is the example found in the condition's text; the lesson's own tests follow
    // with example set to false.
    std::vector<CheckTest> tests(1);
    tests.front().input = example.input;
    tests.front().expected = example.expected;
    tests.front().example = true;
    for (const content::TaskTest &t : content::taskTests(m_store.content(), n))
        tests.push_back({t.options, t.input, t.expected, t.expectedErr, t.compileError, false});
    return tests;
}

TaskStep TaskWork::checkStarted(int n)
{
    // The count grows when a check starts, whether or not it ever finishes.
    m_store.checkRecord(n).count += 1;
    TaskStep step;
    step.solution = kCheckRunning;
    m_stage.solution = SolutionField::CheckRunning;
    return step;
}

TaskStep TaskWork::checkFinished(int n, const CheckResult &result)
{
    content::Store::CheckRecord &record = m_store.checkRecord(n);
    // The record is updated even when the field no longer shows the check, so the result is kept
    // for the session.
    record.lastTime = QDateTime::currentDateTime();
    record.passed = result.passed;
    record.total = result.total;
    record.lastVerdict = result.verdict;
    m_store.activity().note(content::Activity::Checked, n,
                            QString::number(result.passed) + QLatin1Char('/') + QString::number(result.total));
    const QString &verdict = result.verdict;
    TaskStep step;
    // While the time runs the solution field is free; the author's solution
    // takes its place when the time is over.
    if (!fieldHoldsCheck())
        return step;
    step.solution = verdict;
    m_stage.solution = SolutionField::Verdict;
    return step;
}

TaskStep TaskWork::checkDropped()
{
    TaskStep step;
    step.stopCheck = true;
    // Only check text is cleared; the author's solution or the refusal stays in the field.
    if (fieldHoldsCheck()) {
        step.solution = QString();
        m_stage.solution = SolutionField::Empty;
    }
    return step;
}

bool TaskWork::fieldHoldsCheck() const
{
    return m_stage.solution == SolutionField::CheckRunning || m_stage.solution == SolutionField::Verdict;
}

void TaskWork::saved(SaveWhat what, int n, const QString &fileName)
{
    // What the file holds, in the record's words.
    static const std::map<SaveWhat, const char *> kinds{{SaveWhat::ConditionAndAnswer, "условие+решение"},
                                                        {SaveWhat::AnswerOnly, "само решение"},
                                                        {SaveWhat::AuthorsSolution, "решение на автора"}};
    // The note is the file name, a space, and the kind of content; every SaveWhat value has an
    // entry in the map.
    m_store.activity().note(content::Activity::Saved, n, fileName + QLatin1Char(' ') + QString::fromUtf8(kinds.at(what)));
}

QString TaskWork::taskFileName(const QString &lessonCode, int n)
{
    const QString k = QString::number(n);
    // Examples: 7 gives "07", 12 gives "12", 123 gives "23".
    const QString digits = k.size() > 1 ? k.right(2) : QStringLiteral("0") + k.right(1);
    return lessonCode + QLatin1Char('_') + digits + QStringLiteral(".TXT");
}

QString TaskWork::taskFileText(SaveWhat what, const QString &condition, const QString &answer,
                               const QString &solution)
{
    switch (what) {
    case SaveWhat::ConditionAndAnswer:
        return QStringLiteral("Условие на задачата:\r\n") + condition + QStringLiteral("Представено решение:\r\n")
               + answer;
    case SaveWhat::AnswerOnly:
        return answer;
    case SaveWhat::AuthorsSolution:
        return solution;
    }
    // A value outside the three commands gives an empty text.
    return {};
}

TaskWork::Save TaskWork::save(SaveWhat what) const
{
    // Before the end of the time the solution field is empty or holds the
    // verdict of "Провери": neither is the author's solution, and neither may
    // replace a file that holds the student's work.
    if (what == SaveWhat::AuthorsSolution && m_stage.solution != SolutionField::Solution)
        return {std::nullopt, m_stage.solution == SolutionField::Refusal ? kSolutionWithheld : kSolutionNotYet};
    const QString answer = m_store.answers().item(m_shown);
    if (what == SaveWhat::AnswerOnly && answer.isEmpty())
        return {std::nullopt, kNothingToSave};
    // The author's solution is rebuilt from the lesson, not taken from the field's text.
    const QString solution = what == SaveWhat::AuthorsSolution ? solutionOf(m_shown) : QString();
    return {taskFileText(what, conditionOf(m_shown), answer, solution), {}};
}

} // namespace tasks
