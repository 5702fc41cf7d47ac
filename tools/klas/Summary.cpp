#include "Summary.h"

#include "content/Store.h"
#include "tasks/TaskWork.h"

#include <QEventLoop>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace klas {

namespace {

// Whether the lesson keeps its task texts scrambled: the lines of task 1 from
// its condition on are hex text, which no plain line of a task is.
bool keepsTextsScrambled(const content::LessonContent &lesson)
{
    static const QRegularExpression hex(QRegularExpression::anchoredPattern(QStringLiteral("(?:[0-9a-fA-F]{2})+")));
    const content::List &lines = lesson.list(u"Uslowie_L", 1);
    bool any = false;
    for (int i = int(lesson.list(u"Redowe_L", 1).number(1)); i < lines.count(); ++i) {
        if (lines.item(i).isEmpty())
            continue;
        if (!hex.match(lines.item(i)).hasMatch())
            return false;
        any = true;
    }
    return any;
}

// A program as the judge compiles it, and as two answers are compared.
QString programText(const QString &answer)
{
    return QString(answer).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

bool sameText(const QString &a, const QString &b)
{
    return programText(a).trimmed() == programText(b).trimmed();
}

// The place in the record of the moment the answer was kept: its last save,
// or the exit that wrote the report (the end of the record when the lesson
// never got there). None when the record does not tell.
std::optional<std::size_t> answerMoment(const ActivityRecord &record, int task, AnswerFrom from)
{
    const std::vector<ActivityEvent> &events = record.events;
    const auto last = [&](auto matches) -> std::optional<std::size_t> {
        for (std::size_t i = events.size(); i-- > 0;)
            if (matches(events[i]))
                return i;
        return std::nullopt;
    };
    switch (from) {
    case AnswerFrom::Save:
        return last([task](const ActivityEvent &e) { return e.event == kEventSave && e.task == task; });
    case AnswerFrom::Report:
        return last([](const ActivityEvent &e) { return e.event == kEventExit; }).value_or(events.size());
    case AnswerFrom::None:
        break;
    }
    return events.size();
}

bool happenedBefore(const ActivityRecord &record, int task, const QString &event, std::size_t moment)
{
    return std::any_of(record.events.begin(), record.events.begin() + std::ptrdiff_t(std::min(moment, record.events.size())),
                       [&](const ActivityEvent &e) { return e.task == task && e.event == event; });
}

bool savedAsAuthorsSolution(const ActivityRecord &record, int task)
{
    for (auto e = record.events.rbegin(); e != record.events.rend(); ++e)
        if (e->event == kEventSave && e->task == task)
            return e->value.endsWith(kSaveOfAuthorsSolution);
    return false;
}

// What the record tells of task n: what was seen before the answer was kept,
// and how often it was checked.
void addRecord(TaskCell &cell, const ActivityRecord &record, int task)
{
    cell.checks = int(std::count_if(record.events.begin(), record.events.end(),
                                    [task](const ActivityEvent &e) { return e.task == task && e.event == kEventCheck; }));
    if (cell.from == AnswerFrom::Save && savedAsAuthorsSolution(record, task))
        cell.authorsSolution = true;
    if (const std::optional<std::size_t> moment = answerMoment(record, task, cell.from)) {
        cell.hintBefore = happenedBefore(record, task, kEventHint, *moment);
        cell.solutionBefore = happenedBefore(record, task, kEventSolution, *moment);
    }
}

// The tasks a student's files tell of: answered, saved, or named in the record.
std::set<int> tasksOf(const StudentFiles &files)
{
    std::set<int> tasks;
    for (const auto &[task, text] : files.saves)
        tasks.insert(task);
    if (files.report)
        for (const auto &[task, answer] : *files.report)
            tasks.insert(task);
    if (files.record)
        for (const ActivityEvent &e : files.record->events)
            if (e.task > 0)
                tasks.insert(e.task);
    return tasks;
}

TaskCell cellOf(const StudentFiles &files, int task, const LessonTasks &lesson)
{
    TaskCell cell;
    if (files.report && files.report->count(task)) {
        cell.from = AnswerFrom::Report;
        cell.answer = files.report->at(task);
    } else if (files.saves.count(task)) {
        cell.from = AnswerFrom::Save;
        cell.answer = savedAnswer(files.saves.at(task)).answer;
    }
    if (cell.answer.trimmed().isEmpty()) {
        cell.from = AnswerFrom::None;
        cell.answer.clear();
    }
    cell.authorsSolution = cell.answered() && sameText(cell.answer, lesson.solution(task));
    if (files.record)
        addRecord(cell, *files.record, task);
    return cell;
}

// The student's row with a cell for each of `tasks` the files tell anything of;
// with an activity record, that is every task (what was not done is known).
StudentRow rowOf(const StudentFiles &files, const std::set<int> &tasks, const LessonTasks &lesson)
{
    StudentRow row;
    row.folder = files.folder;
    row.name = files.record ? files.record->studentName() : QString();
    if (row.name.isEmpty())
        row.name = files.folder;
    row.problems = files.problems;
    const std::set<int> own = tasksOf(files);
    for (int task : tasks)
        if (files.record || own.count(task))
            row.cells[task] = cellOf(files, task, lesson);
    return row;
}

} // namespace

LessonTasks::LessonTasks(content::LessonContent lesson)
{
    const bool scrambled = keepsTextsScrambled(lesson);
    m_store = std::make_unique<content::Store>(std::move(lesson));
    m_store->flags().setItem(int(content::Flag::ScrambledTexts), scrambled ? QStringLiteral("1") : QStringLiteral("0"));
    m_work = std::make_unique<tasks::TaskWork>(*m_store);
}

LessonTasks::~LessonTasks() = default;

QString LessonTasks::code() const
{
    return m_store->content().lessonCode();
}

QString LessonTasks::topic() const
{
    return m_store->content().list(u"Plan_Dalp", 0).item(0).trimmed();
}

QString LessonTasks::solution(int n) const
{
    return m_work->solutionOf(n);
}

std::vector<tasks::CheckTest> LessonTasks::tests(int n) const
{
    return m_work->checkTests(n);
}

const TaskCell &StudentRow::cell(int task) const
{
    static const TaskCell none;
    const auto it = cells.find(task);
    return it == cells.end() ? none : it->second;
}

int StudentRow::solved() const
{
    return int(std::count_if(cells.begin(), cells.end(), [](const auto &c) { return c.second.solved(); }));
}

ClassSummary summarise(const std::vector<StudentFiles> &students, const LessonTasks &lesson)
{
    ClassSummary summary;
    summary.lessonCode = lesson.code();
    summary.topic = lesson.topic();
    std::set<int> tasks;
    for (const StudentFiles &files : students)
        tasks.merge(tasksOf(files));
    for (const StudentFiles &files : students)
        summary.students.push_back(rowOf(files, tasks, lesson));
    summary.tasks.assign(tasks.begin(), tasks.end());
    return summary;
}

void recheck(ClassSummary &summary, const LessonTasks &lesson, int parallel,
             const std::function<void(int done, int all)> &progress)
{
    // One check for each program of each task; its result goes to every cell
    // that holds that program.
    std::map<std::pair<int, QString>, std::vector<TaskCell *>> programs;
    for (StudentRow &row : summary.students)
        for (auto &[task, cell] : row.cells)
            if (cell.answered())
                programs[{task, programText(cell.answer)}].push_back(&cell);
    summary.programs = int(programs.size());
    if (programs.empty())
        return;
    std::map<int, std::vector<tasks::CheckTest>> tests;
    for (const auto &[key, cells] : programs)
        if (!tests.count(key.first))
            tests[key.first] = lesson.tests(key.first);

    // Each check runs one process at a time, so `parallel` checks side by side
    // keep that many processors busy.
    const int all = int(programs.size());
    const int checks = std::clamp(parallel, 1, all);
    std::vector<std::unique_ptr<tasks::ProgramCheck>> judges;
    auto next = programs.begin();
    int done = 0;
    QEventLoop loop;
    std::function<void(tasks::ProgramCheck &)> startNext = [&](tasks::ProgramCheck &judge) {
        if (next == programs.end())
            return;
        const auto current = next++;
        const auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(&judge, &tasks::ProgramCheck::checked, &loop,
                                       [&, current, connection, judge = &judge](const tasks::CheckResult &result) {
                                           QObject::disconnect(*connection);
                                           for (TaskCell *cell : current->second)
                                               cell->result = result;
                                           ++done;
                                           if (progress)
                                               progress(done, all);
                                           if (done == all)
                                               loop.quit();
                                           // After the judge has finished its signal.
                                           QMetaObject::invokeMethod(&loop, [&startNext, judge] { startNext(*judge); }, Qt::QueuedConnection);
                                       });
        judge.start(current->first.second, tests.at(current->first.first));
    };
    for (int i = 0; i < checks; ++i) {
        judges.push_back(std::make_unique<tasks::ProgramCheck>());
        judges.back()->setParallel(1);
        startNext(*judges.back());
    }
    if (done < all)
        loop.exec();
}

} // namespace klas
