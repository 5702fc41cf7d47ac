// The tasks window at work: switching to it, choosing tasks, the countdown,
// hint and author's solution, the questions, saving, the type and difficulty
// window, "Допълнително", pictures and "Фокус". The timers are driven by
// calling their tick handlers.
#include "appearance/Dalp_Zad.h"
#include "lesson/Dalp_Gra.h"
#include "platform/ControlTable.h"
#include "platform/Twips.h"
#include "support/FileSizeLimit.h"
#include "support/TasksWindowFixture.h"
#include "tasks/Dalp_Glos.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QStatusBar>
#include <QTimer>
#include <functional>

using platform::Answer;

namespace {

const QString kChangeQuestion = QStringLiteral("Да премина ли към друга задача?");
const QString kDifficultyQuestion = QStringLiteral("Задачата е с повишена трудност! \nСмятате ли, че ще се справите?");

QImage filled(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    return picture;
}

// The fixture lesson with five real tasks: task k has the hint "Упътване k",
// a condition of three lines (items 2 to 4) and a solution of two lines
// (items 5 and 6). Levels 1, 1, 2, 3, 1; every task 20 s, hint after 5 s;
// all five are listed.
class TaskWork : public TasksWindowTest
{
protected:
    TaskWork()
    {
        auto &lesson = store.content();
        for (int k = 1; k <= 5; ++k) {
            auto &task = lesson.list(u"Uslowie_L", k);
            const QString n = QString::number(k);
            for (const QString &line : {QStringLiteral("Упътване ") + n, QString(), QStringLiteral("Условие ") + n,
                                        QStringLiteral("Пример: ") + n, QString(),
                                        QStringLiteral("int main() {}"), QStringLiteral("// решение ") + n})
                task.add(line);
            lesson.list(u"Redowe_L", 1).setItem(k, QStringLiteral("2"));
            lesson.list(u"Redowe_L", 2).setItem(k, QStringLiteral("5"));
            lesson.list(u"Wremena", 6).setItem(k, QStringLiteral("вид ") + QString(QChar(u'а' + (5 - k))));
        }
        config.records[1].count = 5;  // all five listed
        const int levels[] = {1, 1, 2, 3, 1};
        for (int c = 0; c < 5; ++c) {
            config.records[1].values[c] = qint16(levels[c]);
            config.records[2].values[c] = 5;   // hint time
            config.records[3].values[c] = 20;  // task time
        }
    }
    void ticks(int n)
    {
        for (int t = 0; t < n; ++t)
            tasks().Timer_n_Timer();
    }
    // Chooses task n in the task list, answering the questions with `answers`.
    void choose(int n, std::initializer_list<Answer> answers = {Answer::Yes})
    {
        for (Answer a : answers)
            fake.messages.answers.push_back(a);
        tasks().List_Dn[1]->setCurrentRow(n - 1);
    }
    QString field(int k) { return tasks().Text_Dn[k]->toPlainText(); }
    QStringList questions() const { return fake.messages.texts(); }
    QByteArray fileBytes(const QString &name) const
    {
        QFile f(dir.path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(TaskWork, TasksDictionaryPausesTheLessonAndShowsTaskOne)
{
    lesson::Dalp &w = startWithConfig();
    w.List_Da[0]->setCurrentRow(0);
    secondsPass(5);
    ASSERT_FALSE(w.mnu_Wyprosi->isEnabled());  // the menu waits while a point counts
    w.mnu_Wyprosi_Click();
    tasks::Dalp_n &t = tasks();
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_TRUE(w.isHidden());
    EXPECT_TRUE(t.Timer_n->isActive());
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(platform::selectedRow(t.List_Dn[1]), 0);
    EXPECT_EQ(store.sessionRecord().item(2), QStringLiteral("0"));
    EXPECT_EQ(field(2), QStringLiteral("\nУсловие 1\nПример: 1\n"));
    EXPECT_FALSE(t.Text_Dn[0]->isReadOnly());
    EXPECT_TRUE(questions().isEmpty());

    // Back in the lesson the point goes on with the 7 seconds it had left.
    t.mnu_IzhodN->trigger();
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.phase().PointTimeLeft[1], 7);

    // A second visit keeps the student's choice of task and the record.
    w.mnu_Wyprosi_Click();
    choose(2);
    t.mnu_IzhodN->trigger();
    EXPECT_EQ(store.sessionRecord().item(2), QStringLiteral("1"));  // the list position
    w.mnu_Wyprosi_Click();
    EXPECT_EQ(platform::selectedRow(t.List_Dn[1]), 1);
    EXPECT_EQ(store.sessionRecord().item(2), QStringLiteral("1"));
}

TEST_F(TaskWork, TheCountdownEndsAtTheTwoHundredAndFirstTickWithTheSolution)
{
    tasks::Dalp_n &t = openTasks();
    ticks(1);
    EXPECT_EQ(t.Chasownik_Label[0]->text(), QStringLiteral("19"));
    ticks(199);
    // The sum drifts just below 0 on the last tick; the clock shows 0, and
    // keeps showing it as long as the finished task is shown.
    EXPECT_EQ(t.Chasownik_Label[0]->text(), QStringLiteral("0"));
    EXPECT_FALSE(t.Text_Dn[0]->isReadOnly());
    EXPECT_TRUE(field(3).isEmpty());
    ticks(1);
    EXPECT_TRUE(t.Text_Dn[0]->isReadOnly());
    ticks(20);
    EXPECT_EQ(t.Chasownik_Label[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(field(3), QStringLiteral("\nint main() {}\n// решение 1"));
    EXPECT_EQ(store.content().list(u"Wremena", 1).item(1), QStringLiteral("0"));
    // The hint is given after the time in any case (flag 5 gave it already).
    EXPECT_TRUE(field(4).startsWith(QStringLiteral("Имате достъп до допълнително упътване за въпроса\n\n")));
}

TEST_F(TaskWork, WithFlagSixOffOnlyTaskOneShowsItsSolution)
{
    config.setFlag(6, false);
    tasks::Dalp_n &t = openTasks();
    choose(2);
    ticks(201);
    EXPECT_TRUE(t.Text_Dn[0]->isReadOnly());
    EXPECT_EQ(field(3), QStringLiteral("Нямате достъп за раглеждане на решението!"));
    ticks(5);  // the refusal stays; nothing more happens
    EXPECT_EQ(field(3), QStringLiteral("Нямате достъп за раглеждане на решението!"));
    choose(1);
    ticks(201);
    EXPECT_EQ(field(3), QStringLiteral("\nint main() {}\n// решение 1"));
    // Task 2 shown again from task 1, whose time is over too: the refusal again,
    // not the solution the lesson withholds.
    choose(2);
    ticks(1);
    EXPECT_EQ(field(3), QStringLiteral("Нямате достъп за раглеждане на решението!"));
}

const QString kHintOfTaskOne = QStringLiteral("Имате достъп до допълнително упътване за въпроса\n\nУпътване 1");

TEST_F(TaskWork, TheHintComesAtTheFirstTickPastItsTime)
{
    openTasks();
    ticks(39);
    EXPECT_TRUE(field(4).isEmpty());
    ticks(1);  // 4.000000000000055 s worked: more than the hint time (5 s) less one second
    EXPECT_EQ(field(4), kHintOfTaskOne);
}

TEST_F(TaskWork, WithoutFlagFiveTheHintComesWhenTheTimeEndsAndWheneverAnOverTaskIsShown)
{
    config.setFlag(5, false);
    tasks::Dalp_n &t = openTasks();
    ticks(200);
    EXPECT_TRUE(field(4).isEmpty());  // no hint while the time runs
    ticks(1);
    EXPECT_TRUE(t.Text_Dn[0]->isReadOnly());
    EXPECT_EQ(field(4), kHintOfTaskOne);
    EXPECT_EQ(field(3), QStringLiteral("\nint main() {}\n// решение 1"));

    // Shown again from a task whose time runs, and from one whose time is over.
    const QString hintOfTaskOne = kHintOfTaskOne;
    for (bool otherOver : {false, true}) {
        choose(2);
        if (otherOver)
            ticks(201);
        choose(1);
        EXPECT_TRUE(field(4).isEmpty());
        ticks(1);
        EXPECT_EQ(field(4), hintOfTaskOne) << otherOver;
        EXPECT_EQ(field(3), QStringLiteral("\nint main() {}\n// решение 1")) << otherOver;
        EXPECT_TRUE(t.Chasownik_Label[0]->text().isEmpty() || t.Chasownik_Label[0]->text() == QStringLiteral("0"));
    }
}

TEST_F(TaskWork, AGivenHintComesAtOnceWhenTheTaskIsShownAgain)
{
    openTasks();
    ticks(40);
    ASSERT_FALSE(field(4).isEmpty());
    choose(2);
    EXPECT_TRUE(field(4).isEmpty());
    choose(1);
    EXPECT_TRUE(field(4).isEmpty());
    ticks(1);
    EXPECT_FALSE(field(4).isEmpty());
}

TEST_F(TaskWork, AnswersStayWithTheirTasksAcrossChangesAndLessonVisits)
{
    tasks::Dalp_n &t = openTasksFromLesson();
    choose(2);
    t.Text_Dn[0]->setPlainText(QStringLiteral("отговор на втора\nзадача"));
    choose(5);
    EXPECT_EQ(field(0), QStringLiteral(" "));  // a task not answered yet: the delivered item
    t.Text_Dn[0]->setPlainText(QStringLiteral("пета"));
    t.mnu_IzhodN->trigger();
    window->mnu_Wyprosi->trigger();
    choose(2);
    EXPECT_EQ(field(0), QStringLiteral("отговор на втора\nзадача"));
    EXPECT_EQ(store.answers().item(2), QStringLiteral("отговор на втора\r\nзадача"));
    EXPECT_EQ(store.answers().item(5), QStringLiteral("пета"));
}

TEST_F(TaskWork, ARefusedChangeKeepsTheShownTask)
{
    tasks::Dalp_n &t = openTasks();
    t.Text_Dn[0]->setPlainText(QStringLiteral("започнато"));
    choose(4, {Answer::No});
    EXPECT_EQ(questions(), QStringList{kChangeQuestion});
    EXPECT_EQ(platform::selectedRow(t.List_Dn[1]), 0);
    EXPECT_EQ(t.ShownTask(), 1);
    EXPECT_EQ(store.sessionRecord().item(2), QStringLiteral("1"));
    EXPECT_EQ(field(2), QStringLiteral("\nУсловие 1\nПример: 1\n"));
    EXPECT_EQ(field(0), QStringLiteral("започнато"));

    // From task 2, a refusal goes back to task 2 (position 1), whose countdown goes on.
    choose(2);
    ticks(30);
    choose(5, {Answer::No});
    EXPECT_EQ(platform::selectedRow(t.List_Dn[1]), 1);
    EXPECT_EQ(t.ShownTask(), 2);
    EXPECT_EQ(field(2), QStringLiteral("\nУсловие 2\nПример: 2\n"));
    EXPECT_NEAR(t.clock().TaskTimeLeft, 17, 1e-9);
}

TEST_F(TaskWork, EachChangeOfSelectionAsksOnceAndTheQuestionPausesTheCountdown)
{
    tasks::Dalp_n &t = openTasks();
    bool timerRanDuringQuestion = true;
    fake.messages.whileOpen = [&](const platform::MessageRequest &) {
        timerRanDuringQuestion = t.Timer_n->isActive();
    };
    choose(2);
    EXPECT_EQ(questions().size(), 1);
    EXPECT_FALSE(timerRanDuringQuestion);
    EXPECT_TRUE(t.Timer_n->isActive());
    // Setting the selection that is already there changes nothing and asks nothing.
    t.List_Dn[1]->setCurrentRow(1);
    EXPECT_EQ(questions().size(), 1);
    // Qt may move the current row without selecting it (keyboard focus): no choice.
    QListWidget *list = t.List_Dn[1];
    list->selectionModel()->setCurrentIndex(list->model()->index(2, 0), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(questions().size(), 1);
    EXPECT_EQ(t.ShownTask(), 2);
    EXPECT_EQ(platform::selectedRow(list), 1);
}

TEST_F(TaskWork, HarderTasksAskTheDifficultyQuestionWithFlagTwentyFive)
{
    tasks::Dalp_n &t = openTasks();
    choose(3, {Answer::Yes, Answer::No});
    EXPECT_EQ(questions(), (QStringList{kChangeQuestion, kDifficultyQuestion}));
    EXPECT_EQ(t.ShownTask(), 1);
    EXPECT_EQ(platform::selectedRow(t.List_Dn[1]), 0);
    EXPECT_EQ(field(2), QStringLiteral("\nУсловие 1\nПример: 1\n"));

    choose(3, {Answer::Yes, Answer::Yes});
    EXPECT_EQ(t.ShownTask(), 3);
    EXPECT_EQ(t.clock().TaskTimeLeft, 200);  // level 2: ten times 20 s

    config.setFlag(25, false);
    fake.messages.shown.clear();
    openTasks();
    choose(3);
    EXPECT_EQ(questions(), QStringList{kChangeQuestion});
    EXPECT_EQ(tasks().ShownTask(), 3);
}

TEST_F(TaskWork, ATaskWhoseTimeIsOverStaysOver)
{
    tasks::Dalp_n &t = openTasks();
    choose(2);
    ticks(201);
    choose(1);
    EXPECT_FALSE(t.Text_Dn[0]->isReadOnly());
    choose(2);
    EXPECT_EQ(t.clock().TaskTimeLeft, 0);
    EXPECT_TRUE(field(3).isEmpty());
    ticks(1);  // the next tick locks the answer again and shows the solution
    EXPECT_TRUE(t.Text_Dn[0]->isReadOnly());
    EXPECT_EQ(field(3), QStringLiteral("\nint main() {}\n// решение 2"));
}

TEST_F(TaskWork, SavesWriteTheTasksFileInWindows1251)
{
    tasks::Dalp_n &t = openTasks();
    t.Text_Dn[0]->setPlainText(QStringLiteral("ред 1\nред 2"));
    t.mnu_ZapReshen[1]->trigger();
    EXPECT_EQ(t.SaveFileName, QStringLiteral("TST_01.TXT"));
    const QByteArray condition = "\xD3\xF1\xEB\xEE\xE2\xE8\xE5 \xED\xE0 \xE7\xE0\xE4\xE0\xF7\xE0\xF2\xE0:\r\n"  // Условие на задачата:
                                 "\r\n\xD3\xF1\xEB\xEE\xE2\xE8\xE5 1\r\n\xCF\xF0\xE8\xEC\xE5\xF0: 1\r\n"        // the condition
                                 "\xCF\xF0\xE5\xE4\xF1\xF2\xE0\xE2\xE5\xED\xEE \xF0\xE5\xF8\xE5\xED\xE8\xE5:\r\n";  // Представено решение:
    EXPECT_EQ(fileBytes(QStringLiteral("TST_01.TXT")), condition + "\xF0\xE5\xE4 1\r\n\xF0\xE5\xE4 2");

    t.mnu_ZapReshen[2]->trigger();
    EXPECT_EQ(fileBytes(QStringLiteral("TST_01.TXT")), QByteArray("\xF0\xE5\xE4 1\r\n\xF0\xE5\xE4 2"));

    ticks(201);
    t.mnu_ZapReshen[3]->trigger();
    EXPECT_EQ(fileBytes(QStringLiteral("TST_01.TXT")), QByteArray("\r\nint main() {}\r\n// \xF0\xE5\xF8\xE5\xED\xE8\xE5 1"));
    EXPECT_TRUE(questions().isEmpty());
    // Each save says where it went, without a box to close.
    EXPECT_EQ(t.statusBar()->currentMessage(),
              QStringLiteral("Записано във файла ") + QDir::toNativeSeparators(dir.path(QStringLiteral("TST_01.TXT"))));
}

// "Решение на автора" before the author's solution is shown (the field empty,
// or holding the verdict of "Провери", or the lesson's refusal) writes nothing:
// the student's saved answer in the task's file stays.
TEST_F(TaskWork, TheAuthorsSolutionIsSavedOnlyOnceItIsShown)
{
    config.setFlag(6, false);
    tasks::Dalp_n &t = openTasks();
    choose(2);
    t.Text_Dn[0]->setPlainText(QStringLiteral("моят отговор"));
    t.mnu_ZapReshen[2]->trigger();
    const QByteArray saved = fileBytes(QStringLiteral("TST_02.TXT"));
    ASSERT_EQ(saved, QByteArray("\xEC\xEE\xFF\xF2 \xEE\xF2\xE3\xEE\xE2\xEE\xF0"));

    struct Case
    {
        const char *what;
        std::function<void()> before;
        const char *message;
    };
    const Case cases[] = {
        {"while the time runs", [] {}, "Решението на автора се вижда, когато времето за задачата изтече."},
        {"with a verdict in the field", [&] { t.mnu_Proweri->trigger(); },
         "Решението на автора се вижда, когато времето за задачата изтече."},
        {"after the time, solution withheld", [&] { ticks(201); },
         "Решението на тази задача не е достъпно в този урок"},
    };
    for (const Case &c : cases) {
        c.before();
        fake.messages.shown.clear();
        t.mnu_ZapReshen[3]->trigger();
        EXPECT_EQ(fileBytes(QStringLiteral("TST_02.TXT")), saved) << c.what;
        ASSERT_EQ(questions().size(), 1) << c.what;
        EXPECT_TRUE(questions().front().startsWith(QString::fromUtf8(c.message))) << c.what;
    }
}

TEST_F(TaskWork, AnEmptyAnswerDoesNotReplaceASavedOne)
{
    tasks::Dalp_n &t = openTasks();
    t.Text_Dn[0]->setPlainText(QStringLiteral("x"));
    t.mnu_ZapReshen[2]->trigger();
    t.Text_Dn[0]->clear();
    t.mnu_ZapReshen[2]->trigger();
    EXPECT_EQ(fileBytes(QStringLiteral("TST_01.TXT")), QByteArray("x"));
    ASSERT_EQ(questions().size(), 1);
    EXPECT_TRUE(questions().front().startsWith(QStringLiteral("Полето за отговор е празно")));
}

TEST_F(TaskWork, SaveFileNamesHaveTwoDigits)
{
    QStringList labels;
    for (int k = 1; k <= 12; ++k)
        labels << QString::number(k);
    tasks::Dalp_n &t = openTasks();
    t.fillTaskList(labels);
    for (const auto &[task, name] : {std::pair{1, "TST_01.TXT"}, {7, "TST_07.TXT"}, {10, "TST_10.TXT"},
                                     {12, "TST_12.TXT"}}) {
        choose(task);
        t.MakeSaveFileName();
        EXPECT_EQ(t.SaveFileName, QLatin1String(name)) << task;
    }
}

TEST_F(TaskWork, AFailedSaveIsExplainedAndKeepsTheEarlierFile)
{
    tasks::Dalp_n &t = openTasks();
    t.Text_Dn[0]->setPlainText(QStringLiteral("първи"));
    t.mnu_ZapReshen[2]->trigger();
    const QByteArray first = fileBytes(QStringLiteral("TST_01.TXT"));
    ASSERT_EQ(first.size(), 5);
    {
        // Files may grow to 64 bytes only: the next save fails half way, as on a
        // full disk (and whoever runs the test, root included).
        const FileSizeLimit limit(64);
        t.Text_Dn[0]->setPlainText(QString(500, QChar(u'ж')));
        t.mnu_ZapReshen[2]->trigger();
    }
    ASSERT_EQ(questions().size(), 1);
    EXPECT_TRUE(questions()[0].contains(QStringLiteral("TST_01.TXT"))) << questions()[0].toStdString();
    EXPECT_EQ(fake.messages.shown[0].icon, platform::Icon::Critical);
    EXPECT_EQ(fileBytes(QStringLiteral("TST_01.TXT")), first);
}

TEST_F(TaskWork, CharactersOutsideTheCodePageAreReplacedAndTheStudentIsTold)
{
    tasks::Dalp_n &t = openTasks();
    t.Text_Dn[0]->setPlainText(QStringLiteral("ѝ 😀"));
    t.mnu_ZapReshen[2]->trigger();
    EXPECT_EQ(fileBytes(QStringLiteral("TST_01.TXT")), QByteArray("\xE8 ?"));
    ASSERT_EQ(questions().size(), 1);
    EXPECT_EQ(fake.messages.shown[0].icon, platform::Icon::None);
}

TEST_F(TaskWork, TheSaveMenuOpensALockedTaskList)
{
    config.setFlag(1, false);
    tasks::Dalp_n &t = openTasks();
    EXPECT_FALSE(t.List_Dn[1]->isEnabled());
    t.mnu_ZapReshen[2]->trigger();
    EXPECT_TRUE(t.List_Dn[1]->isEnabled());
}

TEST_F(TaskWork, TheTypeAndDifficultyWindowListsInTextOrderAndJumpsToATask)
{
    // Twenty tasks listed, so that task 16 comes before task 2.
    auto &index = store.content().list(u"Uslowie_L", 0);
    for (int k = 6; k <= 20; ++k) {
        index.add(QString::number(k));
        store.content().list(u"Wremena", 6).setItem(k, QStringLiteral("вид я"));
    }
    config.records[0].count = 20;
    config.records[1].count = 20;
    for (int c = 5; c < 20; ++c)
        config.records[1].values[c] = 1;
    tasks::Dalp_n &t = openTasks();
    t.mnu_Tip_Wid->trigger();
    tasks::Dalp_Glos *glos = secondaryWindows().typeAndLevelIfOpen();
    ASSERT_NE(glos, nullptr);
    EXPECT_TRUE(glos->isVisible());
    EXPECT_EQ(glos->windowTitle(), QStringLiteral("Тип и сложност на задачи"));
    ASSERT_EQ(glos->Wremena3->count(), 20);
    QStringList levels;
    for (int i = 0; i < 5; ++i)
        levels << glos->Wremena3->item(i)->text();
    EXPECT_EQ(levels, (QStringList{"Сложност 1 за задача 1", "Сложност 1 за задача 10", "Сложност 1 за задача 11",
                                   "Сложност 1 за задача 12", "Сложност 1 за задача 13"}));
    const QStringList all = store.content().list(u"Wremena", 3).items();
    EXPECT_LT(all.indexOf(QStringLiteral("Сложност 1 за задача 16")), all.indexOf(QStringLiteral("Сложност 1 за задача 2")));
    EXPECT_EQ(glos->Wremena5->item(0)->text(), QStringLiteral("вид а за задача 5"));
    EXPECT_EQ(platform::selectedRow(glos->Wremena3), -1);

    // Choosing task 5 by its type asks before the change, then shows it from its full time.
    fake.messages.answers.push_back(Answer::Yes);
    glos->Wremena5->setCurrentRow(0);
    EXPECT_FALSE(glos->isVisible());
    EXPECT_EQ(questions(), QStringList{kChangeQuestion});
    EXPECT_EQ(t.ShownTask(), 5);
    EXPECT_EQ(platform::selectedRow(t.List_Dn[1]), 4);
    EXPECT_EQ(t.clock().TaskTimeLeft, 20);

    // Choosing the shown task closes the window and changes nothing.
    ticks(10);
    t.mnu_Tip_Wid->trigger();
    glos = secondaryWindows().typeAndLevelIfOpen();
    glos->Wremena5->setCurrentRow(0);
    EXPECT_EQ(questions().size(), 1);
    EXPECT_EQ(store.sessionRecord().item(2), QStringLiteral("4"));
    EXPECT_NEAR(t.clock().TaskTimeLeft, 19, 1e-9);
    // ...until the task is shown again: then its countdown starts from its full time.
    choose(3, {Answer::No});
    EXPECT_EQ(t.ShownTask(), 5);
    EXPECT_EQ(t.clock().TaskTimeLeft, 20);

    // A two-digit task number at the end of a line: task 12.
    t.mnu_Tip_Wid->trigger();
    glos = secondaryWindows().typeAndLevelIfOpen();
    ASSERT_EQ(glos->Wremena3->item(3)->text(), QStringLiteral("Сложност 1 за задача 12"));
    fake.messages.answers.push_back(Answer::Yes);
    glos->Wremena3->setCurrentRow(3);
    EXPECT_EQ(t.ShownTask(), 12);
    EXPECT_EQ(platform::selectedRow(t.List_Dn[1]), 11);
}

// Flag 8 opens the level list of the type and difficulty window, flag 26 its
// type list; the window made again after the student closed it keeps them.
TEST_F(TaskWork, EachListOfTheTypeAndDifficultyWindowHasItsOwnFlag)
{
    struct Case
    {
        bool flag8, flag26;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        config.setFlag(8, c.flag8);
        config.setFlag(26, c.flag26);
        tasks::Dalp_n &t = openTasks();
        for (int opening = 0; opening < 2; ++opening) {
            t.mnu_Tip_Wid->trigger();
            tasks::Dalp_Glos *glos = secondaryWindows().typeAndLevelIfOpen();
            ASSERT_NE(glos, nullptr);
            EXPECT_EQ(glos->Wremena3->isEnabled(), c.flag8) << opening;
            EXPECT_EQ(glos->Wremena5->isEnabled(), c.flag26) << opening;
            glos->close();
        }
    }
}

// Leaving for the lesson and coming back, opening the window again, and
// refusing a change of task all show the task again: none of them gives it
// its time back.
TEST_F(TaskWork, TheTimeOfATaskCannotBeWonBack)
{
    tasks::Dalp_n &t = openTasksFromLesson();
    choose(2);
    ticks(50);
    ASSERT_NEAR(t.clock().TaskTimeLeft, 15, 1e-9);
    for (int round = 0; round < 2; ++round) {
        t.mnu_IzhodN->trigger();
        window->mnu_Wyprosi->trigger();
        EXPECT_EQ(store.sessionRecord().item(2), QStringLiteral("1"));  // the list position, as before
        ticks(1);
        choose(4, {Answer::No});
        EXPECT_EQ(t.ShownTask(), 2);
        choose(1, {Answer::No});
        ticks(1);
    }
    EXPECT_NEAR(t.clock().TaskTimeLeft, 14.6, 1e-9);
    EXPECT_EQ(t.Chasownik_Label[0]->text(), QStringLiteral("14"));
    // A real change of task restarts: task 1 and then task 2 again.
    choose(1);
    EXPECT_EQ(t.clock().TaskTimeLeft, 20);
    choose(2);
    EXPECT_EQ(t.clock().TaskTimeLeft, 20);
}

TEST_F(TaskWork, AnswerFieldIndentsWithTabAndTheFocusMovesWithCtrlTab)
{
    tasks::Dalp_n &t = openTasks();
    t.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&t));
    QPlainTextEdit *answer = t.Text_Dn[0];
    answer->setPlainText(QStringLiteral("int main() {\nreturn 0;\n}"));
    answer->setFocus();
    QTextCursor cursor = answer->textCursor();
    cursor.setPosition(answer->document()->findBlockByNumber(1).position());
    answer->setTextCursor(cursor);
    QTest::keyClick(answer, Qt::Key_Tab);
    EXPECT_EQ(answer->toPlainText(), QStringLiteral("int main() {\n    return 0;\n}"));
    QTest::keyClick(answer, Qt::Key_Tab);
    QTest::keyClick(answer, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(answer->toPlainText(), QStringLiteral("int main() {\n    return 0;\n}"));
    // A selection over several lines moves them all.
    answer->selectAll();
    QTest::keyClick(answer, Qt::Key_Tab);
    EXPECT_EQ(answer->toPlainText(), QStringLiteral("    int main() {\n        return 0;\n    }"));
    QTest::keyClick(answer, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(answer, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(answer->toPlainText(), QStringLiteral("int main() {\nreturn 0;\n}"));
    EXPECT_TRUE(answer->hasFocus());

    const QString before = answer->toPlainText();
    QTest::keyClick(answer, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(answer->toPlainText(), before);
    EXPECT_EQ(QApplication::focusWidget(), t.Text_Dn[3]);  // the next in the tab order
    QTest::keyClick(t.Text_Dn[3], Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), answer);
    QTest::keyClick(answer, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), t.Text_Dn[4]);  // the one before the answer
    EXPECT_EQ(answer->toPlainText(), before);
}

// Every keystroke reaches the store: whichever way the student leaves the
// window (its menu, its frame's close button), the report holds the last
// answer, and so does the answers list while the task is still shown.
TEST_F(TaskWork, TheAnswerIsInTheStoreAfterEveryKeystroke)
{
    tasks::Dalp_n &t = openTasksFromLesson();
    choose(2);
    t.Text_Dn[0]->clear();
    const QString typed = QStringLiteral("cout << x;");
    for (int i = 0; i < typed.size(); ++i) {
        QTest::keyClick(t.Text_Dn[0], typed.at(i).toLatin1());
        ASSERT_EQ(store.answers().item(2), typed.left(i + 1)) << i;
    }
    EXPECT_EQ(t.ShownTask(), 2);

    const std::function<void()> waysBack[] = {[&] { t.mnu_IzhodN->trigger(); }, [&] { t.close(); }};
    for (const auto &goBack : waysBack) {
        QTest::keyClicks(t.Text_Dn[0], QStringLiteral("y"));
        goBack();
        EXPECT_TRUE(t.isHidden());
        fake.messages.answers.push_back(Answer::Yes);
        window->Izhod_Click();
        const QByteArray report = fileBytes(QStringLiteral("DALP_OTCHET.TXT"));
        EXPECT_TRUE(report.contains(QByteArray("cout << x;") + QByteArray(1, 'y'))) << report.toStdString();
        window->mnu_Wyprosi->trigger();
    }
    EXPECT_EQ(store.answers().item(2), typed + QStringLiteral("yy"));
}

TEST_F(TaskWork, ArrowKeysMoveThroughTheTasksAndEnterChooses)
{
    tasks::Dalp_n &t = openTasks();
    QListWidget *list = t.List_Dn[1];
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Home, Qt::Key_Down})
        QTest::keyClick(list, key);
    EXPECT_TRUE(questions().isEmpty());
    EXPECT_EQ(t.ShownTask(), 1);
    EXPECT_EQ(platform::selectedRow(list), 0);
    EXPECT_EQ(list->currentRow(), 1);
    fake.messages.answers.push_back(Answer::Yes);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(questions(), QStringList{kChangeQuestion});
    EXPECT_EQ(t.ShownTask(), 2);
}

// A dictionary may have more terms than definitions: such a term shows an
// empty definition, not the one of the term chosen before.
TEST_F(TaskWork, ATermWithoutADefinitionShowsNone)
{
    auto &terms = store.content().list(u"glos_All", 0);
    while (terms.count() < 40)
        terms.add(QStringLiteral("Термин ") + QString::number(terms.count()));
    tasks::Dalp_n &t = openTasks();
    const auto rowOf = [&](const QString &text) { return t.List_Dn[0]->row(t.List_Dn[0]->findItems(text, Qt::MatchExactly).value(0)); };
    t.List_Dn[0]->setCurrentRow(rowOf(QStringLiteral("Макрос")));
    ASSERT_TRUE(field(1).startsWith(QStringLiteral("Макрос")));
    t.List_Dn[0]->setCurrentRow(rowOf(QStringLiteral("Термин 35")));
    EXPECT_TRUE(field(1).isEmpty()) << field(1).toStdString();
}

TEST_F(TaskWork, FurtherTasksAreAddedOnceAndTheShownTaskGoesOn)
{
    config.records[1].count = 3;
    tasks::Dalp_n &t = openTasksFromLesson();  // the lesson window offers the further tasks
    EXPECT_EQ(t.List_Dn[1]->count(), 3);
    EXPECT_EQ(t.mnu_All_zadachi->text(), QStringLiteral("+ 2 за&дачи"));
    choose(2);
    ticks(30);
    t.mnu_All_zadachi->trigger();
    EXPECT_EQ(t.List_Dn[1]->count(), 5);
    EXPECT_EQ(platform::selectedRow(t.List_Dn[1]), 1);
    EXPECT_EQ(questions().size(), 1);  // only the change to task 2
    EXPECT_NEAR(t.clock().TaskTimeLeft, 17, 1e-9);
    EXPECT_FALSE(t.mnu_All_zadachi->isEnabled());
    EXPECT_EQ(t.mnu_All_zadachi->iconText(), QStringLiteral("+0 задачи"));
}

TEST_F(TaskWork, TaskAndSolutionPicturesAndTheirFullSizeView)
{
    store.content().setPicture(u"Grafika_G", 4, filled(400, 20));  // wider than the box only
    store.content().list(u"Spi_GR", 1).setItem(1, QStringLiteral("4"));
    store.content().list(u"Spi_GR", 2).setItem(1, QStringLiteral("1"));  // 40 x 30: fits the box
    tasks::Dalp_n &t = openTasks();
    EXPECT_EQ(t.IllustrationSource, 1);
    EXPECT_EQ(t.Picture_Dn[0]->pixmap().size(), QSize(400, 20));
    t.Picture_Dn_Click();
    lesson::Dalp_Gra *viewer = secondaryWindows().pictureViewerIfOpen();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    const QSizeF twips = platform::pixelsToTwips(QSize(400, 20), &t);
    EXPECT_EQ(viewer->frameGeometry().size(), platform::twipsToPixels(twips + QSizeF(100, 150), &t));
    viewer->close();

    ticks(201);
    EXPECT_EQ(t.IllustrationSource, 2);
    EXPECT_EQ(t.Picture_Dn[0]->pixmap().size(), QSize(40, 30));
    t.Picture_Dn_Click();  // the box shows all of it
    EXPECT_FALSE(secondaryWindows().pictureViewer().isVisible());

    choose(2);  // no picture: the empty one, and a click does nothing
    EXPECT_TRUE(t.Picture_Dn[0]->pixmap().isNull());
    t.Picture_Dn_Click();
    EXPECT_FALSE(secondaryWindows().pictureViewer().isVisible());
}

// A picture file that cannot be read is told once, naming the file, in the
// tasks window as in the lesson window: one file behind a plan point and a
// task is told only where it is met first.
TEST_F(TaskWork, ADamagedPictureIsToldOnceNamingItsFile)
{
    dir.write(QStringLiteral("G5.gif"), QByteArray("GIF89a cut off"));
    const QString file = dir.path(QStringLiteral("G5.gif"));
    store.content().setPictureFile(u"Grafika_G", 5, file);
    store.content().list(u"Spi_GR", 1).setItem(1, QStringLiteral("5"));
    store.content().list(u"Spi_GR", 1).setItem(2, QStringLiteral("5"));
    store.content().list(u"Spi_GR", 3).setItem(1, QStringLiteral("5"));
    tasks::Dalp_n &t = openTasksFromLesson();
    ASSERT_EQ(questions().size(), 1) << questions().join('|').toStdString();
    EXPECT_TRUE(questions().front().contains(file)) << questions().front().toStdString();
    EXPECT_EQ(fake.messages.shown.front().title, QStringLiteral("Електронен урок"));
    EXPECT_TRUE(t.Picture_Dn[0]->pixmap().isNull());
    t.Picture_Dn_Click();
    EXPECT_EQ(secondaryWindows().pictureViewerIfOpen(), nullptr);

    choose(2);  // the same picture: the change question only
    EXPECT_EQ(questions().size(), 2);
    t.mnu_IzhodN->trigger();
    window->List_Da[0]->setCurrentRow(0);  // the lesson meets it too
    EXPECT_EQ(questions().size(), 2);
}

TEST_F(TaskWork, FocusShowsTheLastFocusedFieldEditableOnlyForTheAnswer)
{
    tasks::Dalp_n &t = openTasks();
    t.mnu_Pylen_Ekran->trigger();  // the condition field had the focus last
    appearance::Dalp_Zad *zad = secondaryWindows().fullScreenTextIfOpen();
    ASSERT_NE(zad, nullptr);
    EXPECT_EQ(zad->Obsho_Pole->toPlainText(), field(2));
    EXPECT_TRUE(zad->Obsho_Pole->isReadOnly());

    t.Text_Dn[0]->setPlainText(QStringLiteral("чернова"));
    t.Text_Dn_GotFocus(0);
    t.mnu_Pylen_Ekran->trigger();
    EXPECT_FALSE(zad->Obsho_Pole->isReadOnly());
    EXPECT_EQ(zad->Obsho_Pole->toPlainText(), QStringLiteral("чернова"));
    zad->Obsho_Pole->setPlainText(QStringLiteral("променено там"));
    zad->close();
    EXPECT_EQ(field(0), QStringLiteral("чернова"));  // nothing comes back
}

TEST_F(TaskWork, EveryTickEmptiesTheClipboard)
{
    openTasks();
    const int clears = fake.clipboard.clears;
    ticks(7);
    EXPECT_EQ(fake.clipboard.clears, clears + 7);
}

} // namespace
