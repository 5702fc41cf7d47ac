// A class, start to end: the real player with the delivered lesson and
// settings works through the lesson as three students, each in a folder of
// its own (one solves task 1 and checks it, one saves a wrong program, one only
// reads the hint and waits for the author's solution); then dalp-klas
// summarises the three folders, and every figure of its table and its page is
// the one the three lessons give.
//
// DALP_KLAS_TOOL names the built tool (a string literal).
#include "LessonSettings.h"
#include "content/LessonPackage.h"
#include "content/Store.h"
#include "lesson/Dalp.h"
#include "support/CsvRecords.h"
#include "support/FakePlatform.h"
#include "tasks/Dalp_n.h"
#include "tasks/ProgramCheck.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using platform::Answer;

const QString kCorrect = QStringLiteral(
    "#include <iostream>\nint main() { long long n; std::cin >> n;\n"
    "    std::cout << (n % 2 == 0 ? \"четно\" : \"нечетно\") << \"\\n\"; }");
// Right for the even numbers only: 5 of task 1's 9 tests.
const QString kWrong = QStringLiteral("#include <iostream>\nint main() { std::cout << \"четно\\n\"; }");

QByteArray deliveredConfig()
{
    QFile file(QStringLiteral(LESSON_DIR "/UKO.settings"));
    file.open(QIODevice::ReadOnly);
    const settings::ParseResult parsed = settings::parseSettings(QString::fromUtf8(file.readAll()));
    return parsed.settings ? settings::toConfigFile(*parsed.settings) : QByteArray();
}

// One student's lesson in the real windows, in `folder` as the working folder:
// the name asked at the start, the plan read point by point, the tasks
// window, what `work` does there, back to the lesson and out (the report).
class StudentsLesson
{
public:
    StudentsLesson(const QString &folder, const QString &name) : m_previous(QDir::currentPath())
    {
        QDir().mkpath(folder);
        QDir::setCurrent(folder);
        QFile config(QStringLiteral("UKO.UFG"));
        config.open(QIODevice::WriteOnly);
        config.write(deliveredConfig());
        config.close();
        content::PackageLoad load = content::loadLessonPackage(QString::fromLatin1(content::kBuiltInLesson));
        m_store = std::make_unique<content::Store>(std::move(load.content));
        m_fake.messages.textAnswers.push_back(name);
        m_window = std::make_unique<lesson::Dalp>(*m_store, m_fake.platform());
    }
    ~StudentsLesson()
    {
        m_window.reset();
        QDir::setCurrent(m_previous);
    }

    tasks::Dalp_n &openTasks()
    {
        lesson::Dalp &w = *m_window;
        w.show();
        for (int line = 0; line < w.List_Da[0]->count(); ++line) {
            w.List_Da[0]->setCurrentRow(line);
            const int ticks = 10 * (w.phase().PointTimeLeft[line + 1] + 1);
            for (int t = 0; t < ticks; ++t)
                w.Timer1_Timer();
        }
        EXPECT_TRUE(w.mnu_Wyprosi->isEnabled());
        w.mnu_Wyprosi->trigger();
        return w.tasksWindow();
    }
    void leave()
    {
        m_window->tasksWindow().mnu_IzhodN->trigger();
        m_fake.messages.answers.push_back(Answer::Yes);
        m_window->Izhod->trigger();
        EXPECT_EQ(m_fake.exit.ended, 1);
    }
    content::Store &store() { return *m_store; }

private:
    QString m_previous;
    FakePlatform m_fake;
    std::unique_ptr<content::Store> m_store;
    std::unique_ptr<lesson::Dalp> m_window;
};

// "Провери" to its verdict, the event loop running meanwhile.
void check(tasks::Dalp_n &t)
{
    t.mnu_Proweri->trigger();
    if (!t.programCheck().isRunning())
        return;
    QEventLoop loop;
    QObject::connect(&t.programCheck(), &tasks::ProgramCheck::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(ClassRun, ThreeStudentsLessonsSummarised)
{
    if (tasks::ProgramCheck::compiler().isEmpty())
        GTEST_SKIP() << "no C++ compiler on the PATH";
    QTemporaryDir top;
    const QString classFolder = top.filePath(QStringLiteral("клас 9а"));
    {
        // Solves task 1, checks it, saves the answer alone.
        StudentsLesson ana(classFolder + QStringLiteral("/компютър 1"), QStringLiteral("Ана Иванова"));
        tasks::Dalp_n &t = ana.openTasks();
        t.Text_Dn[0]->setPlainText(kCorrect);
        check(t);
        EXPECT_EQ(ana.store().checkRecord(1).passed, 9);
        t.mnu_ZapReshen[2]->trigger();
        ana.leave();
    }
    {
        // Saves a wrong program with the condition, without checking it.
        StudentsLesson boris(classFolder + QStringLiteral("/компютър 2"), QStringLiteral("Борис Борисов"));
        tasks::Dalp_n &t = boris.openTasks();
        t.Text_Dn[0]->setPlainText(kWrong);
        t.mnu_ZapReshen[1]->trigger();
        boris.leave();
    }
    {
        // Types nothing: reads the hint and waits for the author's solution.
        StudentsLesson vera(classFolder + QStringLiteral("/компютър 3"), QStringLiteral("Вера Петрова"));
        tasks::Dalp_n &t = vera.openTasks();
        const int time = int(vera.store().content().list(u"Wremena", 1).number(1));
        for (int tick = 0; tick <= 10 * time + 10 && !t.Text_Dn[0]->isReadOnly(); ++tick)
            t.Timer_n_Timer();
        EXPECT_FALSE(t.Text_Dn[4]->toPlainText().isEmpty());  // the hint
        EXPECT_FALSE(t.Text_Dn[3]->toPlainText().isEmpty());  // the author's solution
        vera.leave();
    }
    for (int k = 1; k <= 3; ++k) {
        const QString folder = classFolder + QStringLiteral("/компютър %1/").arg(k);
        ASSERT_TRUE(QFile::exists(folder + QStringLiteral("UKO_DNEVNIK.TXT"))) << k;
        ASSERT_TRUE(QFile::exists(folder + QStringLiteral("DALP_OTCHET.TXT"))) << k;
    }

    QProcess tool;
    tool.setWorkingDirectory(top.path());
    tool.start(QStringLiteral(DALP_KLAS_TOOL), {classFolder, QStringLiteral("-o"), QStringLiteral("резултат")});
    ASSERT_TRUE(tool.waitForFinished(300000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    QFile csv(top.filePath(QStringLiteral("резултат/klas.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const std::vector<QStringList> records = csvRecords(QString::fromUtf8(bytes.mid(3)));
    const std::vector<QStringList> expected = {
        {QStringLiteral("папка"), QStringLiteral("ученик"), QStringLiteral("решени задачи"), QStringLiteral("бележка"),
         QStringLiteral("задача 1: отговор"), QStringLiteral("задача 1: верни тестове"), QStringLiteral("задача 1: тестове"),
         QStringLiteral("задача 1: упътване видяно"), QStringLiteral("задача 1: решение видяно"), QStringLiteral("задача 1: проверки")},
        {QStringLiteral("компютър 1"), QStringLiteral("Ана Иванова"), QStringLiteral("1"), QString(), QStringLiteral("да"),
         QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("не"), QStringLiteral("не"), QStringLiteral("1")},
        {QStringLiteral("компютър 2"), QStringLiteral("Борис Борисов"), QStringLiteral("0"), QString(), QStringLiteral("да"),
         QStringLiteral("5"), QStringLiteral("9"), QStringLiteral("не"), QStringLiteral("не"), QStringLiteral("0")},
        {QStringLiteral("компютър 3"), QStringLiteral("Вера Петрова"), QStringLiteral("0"), QString(), QStringLiteral("не"),
         QString(), QString(), QStringLiteral("да"), QStringLiteral("да"), QStringLiteral("0")},
    };
    EXPECT_EQ(records, expected) << QString::fromUtf8(bytes).toStdString();

    // The page: a row per student with the same figures in its cell.
    QFile page(top.filePath(QStringLiteral("резултат/klas.html")));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    for (std::size_t row = 1; row < expected.size(); ++row) {
        const QStringList &e = expected[row];
        EXPECT_TRUE(html.contains(QStringLiteral("<tr data-folder=\"%1\" data-name=\"%2\" data-total=\"%3\">").arg(e[0], e[1], e[2])))
            << e[0].toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("data-detail=\"o-%1-1\" data-task=\"1\" data-answered=\"%2\" data-passed=\"%3\" "
                                                 "data-tests=\"%4\" data-hint=\"%5\" data-solution=\"%6\" data-checks=\"%7\"")
                                      .arg(QString::number(row - 1), e[4], e[5], e[6], e[7], e[8], e[9])))
            << e[0].toStdString();
    }
    EXPECT_TRUE(html.contains(QStringLiteral("<td data-task=\"1\" data-answered=\"2\" data-solved=\"1\"")));
    // The answers behind the cells, with the line ends the player saves.
    for (const QString &answer : {kCorrect, kWrong})
        EXPECT_TRUE(html.contains(QString(answer).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toHtmlEscaped()));
}

} // namespace
