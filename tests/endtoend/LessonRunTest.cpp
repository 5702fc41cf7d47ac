// Every lesson package, start to end, in the real windows: its own settings,
// caption and plan read point by point, the tasks window with its own terms
// and tasks and a task worked to its end, a saved file, a change of task, the
// way back and the report. The player takes any lesson the same way.
#include "LessonSettings.h"
#include "content/LessonPackage.h"
#include "lessons/LessonPackages.h"
#include "content/Store.h"
#include "lesson/Dalp.h"
#include "platform/ControlTable.h"
#include "support/FakePlatform.h"
#include "support/Fixtures.h"
#include "tasks/Dalp_n.h"
#include "tasks/Scrambler.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

using platform::Answer;

QString fromWindows1251(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1251");
    return decoder.decode(bytes);
}

class LessonRun : public ::testing::TestWithParam<LessonPackageDir>
{
protected:
    InTemporaryDirectory dir;
    FakePlatform fake;
    std::unique_ptr<content::Store> store;
    std::unique_ptr<lesson::Dalp> window;

    LessonRun()
    {
        const content::PackageLoad &load = loadedPackage(GetParam());
        EXPECT_TRUE(load.problems.isEmpty()) << load.problems.join(u'\n').toStdString();
        store = std::make_unique<content::Store>(load.content);
    }
    QString code() const { return store->content().lessonCode(); }
    // The package's own settings.
    settings::LessonSettings packageSettings() const
    {
        const settings::ParseResult parsed = settingsOf(GetParam());
        EXPECT_TRUE(parsed.settings) << parsed.error.toStdString();
        return parsed.settings.value_or(settings::LessonSettings{});
    }
    // Writes CODE.UFG from the package's settings, changed by `edit`.
    void writeSettings(const std::function<void(settings::LessonSettings &)> &edit = {})
    {
        settings::LessonSettings s = packageSettings();
        if (edit)
            edit(s);
        dir.write(code() + QStringLiteral(".UFG"), settings::toConfigFile(s));
    }
    lesson::Dalp &start()
    {
        window = std::make_unique<lesson::Dalp>(*store, fake.platform());
        return *window;
    }
    tasks::Dalp_n &tasks() { return window->tasksWindow(); }
    void secondsPass(int seconds)
    {
        for (int t = 0; t < 10 * seconds; ++t)
            window->Timer1_Timer();
    }
    void taskTicks(int n)
    {
        for (int t = 0; t < n; ++t)
            tasks().Timer_n_Timer();
    }
    // Lines `from` to the end of task k's list, each after a line break, as shown.
    QString linesOfTask(int k, int from, int to = -1) const
    {
        const content::List &lines = store->content().list(u"Uslowie_L", k);
        QString text;
        for (int i = from; i <= (to < 0 ? lines.count() - 1 : to); ++i)
            text += QLatin1Char('\n') + lines.item(i);
        return text;
    }
};

TEST_P(LessonRun, OneLessonStartToEnd)
{
    writeSettings();
    const settings::LessonSettings s = packageSettings();
    const content::LessonContent &lesson = store->content();
    lesson::Dalp &w = start();
    w.show();
    ASSERT_TRUE(fake.messages.shown.empty()) << fake.messages.texts().join(u'|').toStdString();
    // Its own caption: the topic, the version and the date of its settings.
    const QString title = w.windowTitle();
    EXPECT_TRUE(title.startsWith(QStringLiteral("Далп - урочно съдържание. %1  Версия ")
                                     .arg(lesson.list(u"Plan_Dalp", 0).item(0))))
        << title.toStdString();
    EXPECT_TRUE(title.endsWith(QStringLiteral(" от  %1").arg(s.date))) << title.toStdString();
    // Its own plan.
    const int points = w.List_Da[0]->count();
    ASSERT_EQ(points, lesson.list(u"Plan_Dalp", 0).count() - 1);
    ASSERT_EQ(points, w.phase().PlanPointCount);
    EXPECT_FALSE(w.mnu_Wyprosi->isEnabled());

    // The plan, point by point: each point's text while its time runs out.
    for (int line = 0; line < points; ++line) {
        w.List_Da[0]->setCurrentRow(line);
        EXPECT_EQ(platform::fieldText(w.Text_D[1]), store->content().text(u"Podtochki", line + 1));
        const int seconds = w.phase().PointTimeLeft[line + 1];
        ASSERT_GT(seconds, 0);
        secondsPass(seconds);
        EXPECT_EQ(w.phase().PointDone[line + 1], 1);
        EXPECT_EQ(w.mnu_Wyprosi->isEnabled(), line == points - 1) << line;
        secondsPass(1);
    }
    EXPECT_EQ(w.phase().PointDone[0], 0);

    // "Задачи/Речник": task 1 with its condition; its countdown starts.
    w.mnu_Wyprosi->trigger();
    tasks::Dalp_n &t = tasks();
    ASSERT_TRUE(t.isVisible());
    EXPECT_TRUE(w.isHidden());
    // Its own terms and the tasks its settings list at first.
    QStringList terms;
    for (int row = 0; row < t.List_Dn[0]->count(); ++row)
        terms.append(t.List_Dn[0]->item(row)->text());
    QStringList expectedTerms = lesson.list(u"glos_All", 0).items().mid(1);
    terms.sort();
    expectedTerms.sort();
    EXPECT_EQ(terms, expectedTerms);
    ASSERT_EQ(t.List_Dn[1]->count(), s.listed);
    for (int row = 0; row < s.listed; ++row)
        EXPECT_EQ(t.List_Dn[1]->item(row)->text(), lesson.list(u"Uslowie_L", 0).item(row + 1)) << row;
    const int first = int(store->content().list(u"Redowe_L", 1).number(1));
    const int solution = int(store->content().list(u"Redowe_L", 2).number(1));
    EXPECT_EQ(t.Text_Dn[2]->toPlainText(), linesOfTask(1, first, solution - 1));
    EXPECT_TRUE(t.Text_Dn[2]->toPlainText().contains(QStringLiteral("Пример:")));

    // The student types and gets the hint one second before its time (the
    // countdown counts tenths of a second in binary, so give or take a tick),
    // and the author's solution when the task's time is over.
    ASSERT_LE(store->content().list(u"Wremena", 4).number(1), 1);  // task 1 is not scaled
    const int hint = int(store->content().list(u"Wremena", 0).number(1));
    const int time = int(store->content().list(u"Wremena", 1).number(1));
    ASSERT_GT(hint, 1);
    ASSERT_LT(hint, time);
    t.Text_Dn[0]->setPlainText(QStringLiteral("#include <iostream>\nint main() { return 0; }"));
    int ticks = 0;
    for (; t.Text_Dn[4]->toPlainText().isEmpty() && ticks <= 10 * time; ++ticks)
        taskTicks(1);
    EXPECT_NEAR(ticks, 10 * (hint - 1), 1);
    EXPECT_TRUE(t.Text_Dn[4]->toPlainText().endsWith(store->content().list(u"Uslowie_L", 1).item(0)));
    for (; !t.Text_Dn[0]->isReadOnly() && ticks <= 10 * time + 10; ++ticks)
        taskTicks(1);
    EXPECT_NEAR(ticks, 10 * time + 1, 1);
    EXPECT_EQ(t.Text_Dn[3]->toPlainText(), linesOfTask(1, solution));

    // "Запис условие+решение" writes the condition and the answer.
    t.mnu_ZapReshen[1]->trigger();
    QFile saved(dir.path(code() + QStringLiteral("_01.TXT")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QString file = fromWindows1251(saved.readAll());
    EXPECT_TRUE(file.startsWith(QStringLiteral("Условие на задачата:\r\n\r\n")));
    EXPECT_TRUE(file.endsWith(QStringLiteral("Представено решение:\r\n#include <iostream>\r\nint main() { return 0; }")));

    // Another task: the question, then task 2; the answer of task 1 is kept.
    fake.messages.answers.push_back(Answer::Yes);
    t.List_Dn[1]->setCurrentRow(1);
    EXPECT_EQ(fake.messages.texts().last(), QStringLiteral("Да премина ли към друга задача?"));
    EXPECT_EQ(t.ShownTask(), 2);
    t.Text_Dn[0]->setPlainText(QStringLiteral("задача 2: чернова"));

    // Back to the lesson, and out with the report.
    t.mnu_IzhodN->trigger();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Timer1->isActive());
    fake.messages.answers.push_back(Answer::Yes);
    w.Izhod->trigger();
    EXPECT_EQ(fake.exit.ended, 1);
    QFile report(dir.path(QStringLiteral("DALP_OTCHET.TXT")));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_EQ(fromWindows1251(report.readAll()),
              QStringLiteral("Има въведен текст по следните задачи:\r\n"
                             "Задача  1\r\n#include <iostream>\r\nint main() { return 0; }\r\n"
                             "Задача  2\r\nзадача 2: чернова\r\n"));
}

// What the tasks window shows of task k: condition, hint and author's solution.
struct ShownTask
{
    QString condition, hint, solution;
    bool operator==(const ShownTask &) const = default;
};

TEST_P(LessonRun, AScrambledCopyShowsTheSameTasks)
{
    const auto showAll = [this](bool scrambled) {
        writeSettings([scrambled](settings::LessonSettings &s) {
            s.flags[30] = scrambled ? 1 : 0;  // flag 31
            s.flags[5] = 1;                   // flag 6: every task's solution may be seen
            s.listed = s.tasks;
        });
        fake.messages.otherwise = Answer::Yes;
        start();
        window->mnu_Wyprosi_Click();
        tasks::Dalp_n &t = tasks();
        std::vector<ShownTask> shown;
        for (int row = 0; row < t.List_Dn[1]->count(); ++row) {
            t.List_Dn[1]->setCurrentRow(row);
            t.EndTaskTime();  // the hint and the author's solution
            shown.push_back({t.Text_Dn[2]->toPlainText(), t.Text_Dn[4]->toPlainText(), t.Text_Dn[3]->toPlainText()});
        }
        return shown;
    };
    const std::vector<ShownTask> plain = showAll(false);
    content::LessonContent &lesson = store->content();
    ASSERT_EQ(int(plain.size()), lesson.list(u"Uslowie_L", 0).count() - 1);

    // Scramble every task text, as the authoring tool does.
    for (int k = 1; k <= int(plain.size()); ++k) {
        content::List &lines = lesson.list(u"Uslowie_L", k);
        const std::optional<QString> hint = tasks::scrambleLine(lines.item(0));
        ASSERT_TRUE(hint) << k;
        lines.setItem(1, *hint);
        lines.setItem(0, QString());
        for (int i = int(lesson.list(u"Redowe_L", 1).number(k)); i < lines.count(); ++i) {
            const std::optional<QString> line = tasks::scrambleLine(lines.item(i));
            ASSERT_TRUE(line) << k << ":" << i;
            lines.setItem(i, *line);
        }
    }
    const std::vector<ShownTask> unscrambled = showAll(true);
    ASSERT_EQ(unscrambled.size(), plain.size());
    for (size_t k = 0; k < plain.size(); ++k) {
        EXPECT_EQ(unscrambled[k].condition, plain[k].condition) << "task " << k + 1;
        EXPECT_EQ(unscrambled[k].hint, plain[k].hint) << "task " << k + 1;
        EXPECT_EQ(unscrambled[k].solution, plain[k].solution) << "task " << k + 1;
        EXPECT_FALSE(plain[k].solution.isEmpty()) << "task " << k + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Packages, LessonRun, ::testing::ValuesIn(lessonPackages()),
                         [](const ::testing::TestParamInfo<LessonPackageDir> &info) {
                             return packageTestName(info.param);
                         });

} // namespace
