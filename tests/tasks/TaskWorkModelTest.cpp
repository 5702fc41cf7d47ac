// The task work of the tasks window without the window: events in, steps out,
// and the exact text of every save file. No widget is created here; each test
// checks that at its end.
#include "content/Store.h"
#include "content/TextFile.h"
#include "support/Fixtures.h"
#include "tasks/TaskWork.h"

#include <QApplication>
#include <QFile>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

using tasks::SaveWhat;
using tasks::SolutionField;
using tasks::TaskStep;
using tasks::TaskWork;

const QString kHintNotice = QStringLiteral("Имате достъп до допълнително упътване за въпроса\r\n\r\n");
const QString kRefusal = QStringLiteral("Нямате достъп за раглеждане на решението!");

// The fixture lesson's five tasks: task k has the hint "Упътване k", the
// condition "Условие k" / "Пример: k" / "" and the solution "int main() {}" /
// "// решение k"; every task is level 1 with 20 s and the hint after 5 s.
class TaskWorkModel : public ::testing::Test
{
protected:
    content::Store store{fixtureLesson()};
    TaskWork work{store};

    TaskWorkModel()
    {
        auto &lesson = store.content();
        for (int k = 1; k <= 5; ++k) {
            const QString n = QString::number(k);
            for (const QString &line : {QStringLiteral("Упътване ") + n, QString(), QStringLiteral("Условие ") + n,
                                        QStringLiteral("Пример: ") + n, QString(), QStringLiteral("int main() {}"),
                                        QStringLiteral("// решение ") + n})
                lesson.list(u"Uslowie_L", k).add(line);
            lesson.list(u"Redowe_L", 1).setItem(k, QStringLiteral("2"));
            lesson.list(u"Redowe_L", 2).setItem(k, QStringLiteral("5"));
            lesson.list(u"Wremena", 4).setItem(k, QStringLiteral("1"));
            lesson.list(u"Wremena", 1).setItem(k, QStringLiteral("20"));
            lesson.list(u"Wremena", 0).setItem(k, QStringLiteral("5"));
            store.answers().setItem(k, QStringLiteral(" "));
        }
        for (int k = 1; k <= 40; ++k)
            setFlag(k, 1);
        setFlag(31, 0);
    }
    ~TaskWorkModel() override { EXPECT_TRUE(QApplication::allWidgets().isEmpty()); }

    void setFlag(int k, int value) { store.flags().setItem(k, QString::number(value)); }
    // The steps of `count` ticks with task n selected, added up.
    TaskStep ticks(int n, int count)
    {
        TaskStep all;
        for (int t = 0; t < count; ++t)
            all += work.tick(n);
        return all;
    }
    static QString condition(int k)
    {
        return QStringLiteral("\r\nУсловие %1\r\nПример: %1\r\n").arg(k);
    }
    static QString solution(int k) { return QStringLiteral("\r\nint main() {}\r\n// решение %1").arg(k); }
};

TEST_F(TaskWorkModel, ShowingATaskGivesItsTextsAndStartsItsClock)
{
    store.answers().setItem(2, QStringLiteral("отговор"));
    const TaskStep step = work.show(2);
    EXPECT_EQ(step.condition, condition(2));
    EXPECT_EQ(step.answer, QStringLiteral("отговор"));
    EXPECT_EQ(step.hint, QString());
    EXPECT_EQ(step.solution, QString());
    EXPECT_EQ(step.clock, QString());  // a new countdown: the clock is cleared
    EXPECT_EQ(step.illustration, (std::pair{1, 2}));
    EXPECT_EQ(work.shownTask(), 2);
    EXPECT_EQ(work.clock().TaskTimeLeft, 20);
    EXPECT_EQ(store.sessionRecord().item(2), QStringLiteral("2"));
    // The same task again keeps its time and does not touch the clock.
    ticks(2, 10);
    EXPECT_FALSE(work.show(2).clock.has_value());
    EXPECT_NEAR(work.clock().TaskTimeLeft, 19, 1e-9);
}

// Each row: how many ticks of task 1 (from its start), and what the last of
// them changes.
TEST_F(TaskWorkModel, TicksCountDownGiveTheHintAndEndTheTime)
{
    struct Row
    {
        int ticks;
        std::optional<QString> clock;
        std::optional<QString> hint;
        std::optional<bool> answerLocked;
        std::optional<QString> solution;
    };
    const Row rows[] = {
        {1, QStringLiteral("19"), {}, {}, {}},
        {38, QStringLiteral("16"), {}, {}, {}},
        {1, QStringLiteral("15"), kHintNotice + QStringLiteral("Упътване 1"), {}, {}},  // 4 s worked
        {1, QStringLiteral("15"), {}, {}, {}},                                            // given once
        {159, QStringLiteral("0"), {}, {}, {}},  // 200 ticks: just below 0, shown as 0
        {1, {}, {}, true, solution(1)},          // the time ends
        {5, {}, {}, {}, {}},                     // nothing more happens
    };
    work.show(1);
    for (const Row &row : rows) {
        TaskStep last;
        for (int t = 0; t < row.ticks; ++t)
            last = work.tick(1);
        EXPECT_EQ(last.clock, row.clock) << row.ticks;
        EXPECT_EQ(last.hint, row.hint) << row.ticks;
        EXPECT_EQ(last.answerLocked, row.answerLocked) << row.ticks;
        EXPECT_EQ(last.solution, row.solution) << row.ticks;
    }
    EXPECT_TRUE(work.stage().answerLocked);
    EXPECT_EQ(work.stage().solution, SolutionField::Solution);
}

TEST_F(TaskWorkModel, TheEndOfTheTimeGivesTheHintWithoutHintsAndTheRefusalForWithheldSolutions)
{
    setFlag(5, 0);
    setFlag(6, 0);
    work.show(2);
    EXPECT_FALSE(ticks(2, 200).hint.has_value());
    const TaskStep end = work.tick(2);
    EXPECT_EQ(end.hint, kHintNotice + QStringLiteral("Упътване 2"));
    EXPECT_EQ(end.solution, kRefusal);
    EXPECT_EQ(work.stage().solution, SolutionField::Refusal);
    // Shown again from another over task, whose answer is locked too: the
    // refusal again, never the withheld solution.
    work.show(1);
    ticks(1, 201);
    work.show(2);
    EXPECT_EQ(work.tick(2).solution, kRefusal);
}

TEST_F(TaskWorkModel, ChoosingATaskUnlocksTheAnswerOnlyWhileItsTimeRuns)
{
    work.show(1);
    ticks(1, 201);
    EXPECT_FALSE(work.choose(1).answerLocked.has_value());  // over: stays locked
    EXPECT_EQ(work.choose(2).answerLocked, false);
    EXPECT_FALSE(work.stage().answerLocked);
}

// The first task shown keeps the answer field's text, empty at the start,
// as task 1's answer: task 1 starts with an empty field, the others with the
// delivered single space.
TEST_F(TaskWorkModel, TaskOneStartsEmptyAndTheOthersWithTheDeliveredAnswer)
{
    EXPECT_EQ(work.show(1).answer, QString());
    EXPECT_EQ(work.show(2).answer, QStringLiteral(" "));
    EXPECT_EQ(work.show(1).answer, QString());
}

TEST_F(TaskWorkModel, TheAnswerReachesTheStoreOnEveryEdit)
{
    work.show(3);
    work.answerEdited(QStringLiteral("i"));
    EXPECT_EQ(store.answers().item(3), QStringLiteral("i"));
    work.answerEdited(QStringLiteral("int"));
    EXPECT_EQ(store.answers().item(3), QStringLiteral("int"));
    EXPECT_EQ(store.answers().item(2), QStringLiteral(" "));  // another task: untouched
}

TEST_F(TaskWorkModel, ACheckShowsItsProgressAndVerdictAndLeavesWithItsTask)
{
    work.show(1);
    EXPECT_EQ(work.checkUnavailableReason(1, true), QString());
    EXPECT_EQ(work.checkUnavailableReason(1, false), QStringLiteral("Няма C++ компилатор на този компютър"));
    EXPECT_EQ(work.checkStarted(1).solution, QStringLiteral("Проверката тече…"));
    EXPECT_EQ(store.checkRecord(1).count, 1);
    EXPECT_EQ(work.checkFinished(1, {QStringLiteral("Програмата е вярна за примера."), 1, 1}).solution,
              QStringLiteral("Програмата е вярна за примера."));
    EXPECT_EQ(store.checkRecord(1).lastVerdict, QStringLiteral("Програмата е вярна за примера."));
    EXPECT_EQ(store.checkRecord(1).passed, 1);
    EXPECT_EQ(store.checkRecord(1).total, 1);
    EXPECT_TRUE(store.checkRecord(1).lastTime.isValid());
    // A refused change shows the same task again: the verdict stays.
    const TaskStep again = work.show(1);
    EXPECT_FALSE(again.solution.has_value());
    EXPECT_FALSE(again.stopCheck);
    // Another task: the check stops and its verdict goes.
    const TaskStep other = work.show(2);
    EXPECT_TRUE(other.stopCheck);
    EXPECT_EQ(other.solution, QString());
    EXPECT_EQ(work.stage().solution, SolutionField::Empty);
}

// What happens to a task reaches the activity record, each event once: the
// teacher counts hints, solutions and checks from it.
TEST_F(TaskWorkModel, TaskEventsAreNotedInTheActivityRecord)
{
    InTemporaryDirectory dir;
    store.activity().setClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
    store.activity().start(dir.path(QStringLiteral("TST_DNEVNIK.TXT")));
    work.show(2);
    ticks(2, 60);  // the hint after 5 s
    work.checkStarted(2);
    work.checkFinished(2, {QStringLiteral("…"), 2, 3});
    work.saved(SaveWhat::ConditionAndAnswer, 2, QStringLiteral("TST_02.TXT"));
    ticks(2, 160);  // the end of the time: hint given already, the solution comes
    QFile f(dir.path(QStringLiteral("TST_DNEVNIK.TXT")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringDecoder fromCp1251("windows-1251");
    const QString text = fromCp1251(f.readAll());
    QStringList events;
    for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).mid(1))
        events << line.split(QLatin1Char('\t')).mid(1).join(QLatin1Char('|'));
    EXPECT_EQ(events, (QStringList{QStringLiteral("2|задача|"), QStringLiteral("2|упътване|"),
                                   QStringLiteral("2|проверка|2/3"),
                                   QStringLiteral("2|запис|TST_02.TXT условие+решение"),
                                   QStringLiteral("2|време|"), QStringLiteral("2|решение|")}));
}

TEST_F(TaskWorkModel, AfterTheTimeACheckIsRefusedWithoutTouchingTheSolution)
{
    work.show(1);
    EXPECT_EQ(work.checkRefused(QStringLiteral("причина"))->solution, QStringLiteral("причина"));
    ticks(1, 201);
    EXPECT_EQ(work.checkUnavailableReason(1, true), QStringLiteral("Проверката е възможна, докато тече времето на задачата"));
    EXPECT_FALSE(work.checkRefused(QStringLiteral("причина")).has_value());
    setFlag(32, 0);
    EXPECT_EQ(work.checkUnavailableReason(1, true), QStringLiteral("Проверката на програми е изключена в настройките на урока"));
}

TEST_F(TaskWorkModel, SaveFileNamesHaveTwoDigits)
{
    const std::pair<int, const char *> names[] = {
        {1, "TST_01.TXT"}, {7, "TST_07.TXT"}, {10, "TST_10.TXT"}, {26, "TST_26.TXT"}, {123, "TST_23.TXT"}};
    for (const auto &[task, name] : names)
        EXPECT_EQ(TaskWork::taskFileName(QStringLiteral("TST"), task), QLatin1String(name)) << task;
}

// The three save commands, byte for byte in the file's code page.
TEST_F(TaskWorkModel, SaveFilesHoldExactlyTheirText)
{
    work.show(1);
    work.answerEdited(QStringLiteral("ред 1\r\nред 2"));
    struct Row
    {
        SaveWhat what;
        QByteArray bytes;
    };
    const QByteArray condition = "\xD3\xF1\xEB\xEE\xE2\xE8\xE5 \xED\xE0 \xE7\xE0\xE4\xE0\xF7\xE0\xF2\xE0:\r\n"
                                 "\r\n\xD3\xF1\xEB\xEE\xE2\xE8\xE5 1\r\n\xCF\xF0\xE8\xEC\xE5\xF0: 1\r\n"
                                 "\xCF\xF0\xE5\xE4\xF1\xF2\xE0\xE2\xE5\xED\xEE \xF0\xE5\xF8\xE5\xED\xE8\xE5:\r\n";
    const QByteArray answer = "\xF0\xE5\xE4 1\r\n\xF0\xE5\xE4 2";
    for (const Row &row : {Row{SaveWhat::ConditionAndAnswer, condition + answer}, Row{SaveWhat::AnswerOnly, answer}}) {
        const TaskWork::Save save = work.save(row.what);
        ASSERT_TRUE(save.text) << int(row.what);
        EXPECT_EQ(content::toWindows1251Replacing(*save.text), row.bytes) << int(row.what);
    }
    // The author's solution only once it is shown.
    EXPECT_FALSE(work.save(SaveWhat::AuthorsSolution).text.has_value());
    EXPECT_TRUE(work.save(SaveWhat::AuthorsSolution).refusal.startsWith(QStringLiteral("Решението на автора се вижда")));
    ticks(1, 201);
    const TaskWork::Save solved = work.save(SaveWhat::AuthorsSolution);
    ASSERT_TRUE(solved.text);
    EXPECT_EQ(content::toWindows1251Replacing(*solved.text), QByteArray("\r\nint main() {}\r\n// \xF0\xE5\xF8\xE5\xED\xE8\xE5 1"));
    // An empty answer replaces nothing.
    work.answerEdited(QString());
    EXPECT_FALSE(work.save(SaveWhat::AnswerOnly).text.has_value());
}

TEST_F(TaskWorkModel, HarderTasksAskTheDifficultyQuestionOnlyWhenTheyAreNotShown)
{
    store.content().list(u"Wremena", 4).setItem(3, QStringLiteral("2"));
    work.show(1);
    EXPECT_TRUE(work.asksDifficulty(3));
    EXPECT_FALSE(work.asksDifficulty(2));
    work.show(3);
    EXPECT_FALSE(work.asksDifficulty(3));
    setFlag(25, 0);
    work.show(1);
    EXPECT_FALSE(work.asksDifficulty(3));
}

} // namespace
