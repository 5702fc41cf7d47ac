// Writing fails for real — a read-only folder, a read-only earlier file, a
// full disk, a folder in the file's place — while the student saves a task or leaves the lesson. Nothing
// may be lost: the student is told which file and why, in Bulgarian; an
// earlier file of that name stays as it was; the answers stay in the windows;
// and the same command succeeds once the fault is gone.
#include "WriteFaults.h"
#include "content/TextFile.h"
#include "lesson/SessionReport.h"
#include "platform/ControlTable.h"
#include "platform/SystemPlatform.h"
#include "support/LessonWindowFixture.h"

#include <QAction>
#include <QPlainTextEdit>
#include <functional>

namespace {

using platform::Answer;

enum class Fault { ReadOnlyDirectory, ReadOnlyFile, FullDisk, FolderInTheWay };
// The three save commands of the tasks window (by their menu index) and the
// session report written at exit.
enum class Command { ConditionAndAnswer = 1, AnswerOnly = 2, AuthorSolution = 3, SessionReport = 4 };

std::unique_ptr<WriteFault> makeFault(Fault fault)
{
    switch (fault) {
    case Fault::ReadOnlyDirectory:
        return std::make_unique<ReadOnlyDirectory>();
    case Fault::ReadOnlyFile:
        return std::make_unique<ReadOnlyFile>();
    case Fault::FullDisk:
        return std::make_unique<FullDisk>();
    case Fault::FolderInTheWay:
        break;
    }
    return std::make_unique<FolderInTheWay>();
}

const char *faultName(Fault f)
{
    switch (f) {
    case Fault::ReadOnlyDirectory:
        return "ReadOnlyDirectory";
    case Fault::ReadOnlyFile:
        return "ReadOnlyFile";
    case Fault::FullDisk:
        return "FullDisk";
    case Fault::FolderInTheWay:
        break;
    }
    return "FolderInTheWay";
}

const char *commandName(Command c)
{
    switch (c) {
    case Command::ConditionAndAnswer:
        return "ConditionAndAnswer";
    case Command::AnswerOnly:
        return "AnswerOnly";
    case Command::AuthorSolution:
        return "AuthorSolution";
    case Command::SessionReport:
        break;
    }
    return "SessionReport";
}

void PrintTo(Fault f, std::ostream *os)
{
    *os << faultName(f);
}

void PrintTo(Command c, std::ostream *os)
{
    *os << commandName(c);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

const QString kFirstAnswer = QStringLiteral("ако x > 0 – първи отговор");
const QString kSecondAnswer = QStringLiteral("#if DEBUG\nвтори отговор\n#endif");

class SavingFault : public LessonWindowTest, public ::testing::WithParamInterface<std::tuple<Fault, Command>>
{
protected:
    std::unique_ptr<WriteFault> fault = makeFault(std::get<0>(GetParam()));
    Command command = std::get<1>(GetParam());
    platform::SystemFileSystem realFiles;

    SavingFault()
    {
        // Task 1 with a condition, an example and the author's solution, 20 s to work.
        auto &task = store.content().list(u"Uslowie_L", 1);
        for (const char *line : {"Упътване 1", "", "Условие 1", "Пример: 1", "", "int main() {}", "// решение 1"})
            task.add(QString::fromUtf8(line));
        store.content().list(u"Redowe_L", 1).setItem(1, QStringLiteral("2"));
        store.content().list(u"Redowe_L", 2).setItem(1, QStringLiteral("5"));
        config.records[2].values[0] = 5;   // hint time
        config.records[3].values[0] = 20;  // task time
    }
    // The window goes first: it holds the fault's drive-type query.
    ~SavingFault() override { window.reset(); }

    QString fileName() const
    {
        return command == Command::SessionReport ? QString::fromLatin1(lesson::kReportNamePlain)
                                                 : QStringLiteral("TST_01.TXT");
    }
    QString filePath() const { return fault->directory() + QLatin1Char('/') + fileName(); }

    // Starts the lesson in the fault's directory and opens task 1.
    void openTaskOne()
    {
        QDir::setCurrent(fault->directory());
        QFile configFile(QStringLiteral("TST.UFG"));
        ASSERT_TRUE(configFile.open(QIODevice::WriteOnly));
        configFile.write(config.bytes());
        configFile.close();
        // On the ext4 image the real drive-type query decides whether the
        // player writes at all; elsewhere the seam reports a fixed disk.
        auto *full = dynamic_cast<FullDisk *>(fault.get());
        if (full && full->isRealDisk()) {
            ASSERT_EQ(realFiles.currentDriveType(), platform::DriveType::Fixed);
            window = std::make_unique<lesson::Dalp>(store, platform::Platform{fake.messages, fake.clipboard, realFiles,
                                                                              fake.exit});
        } else {
            start();
        }
        window->mnu_Wyprosi->trigger();
    }
    void type(const QString &answer) { tasks().Text_Dn[0]->setPlainText(answer); }
    void taskTicks(int n)
    {
        for (int t = 0; t < n; ++t)
            tasks().Timer_n_Timer();
    }
    // Gives the command as the student does: from the tasks window's menu, or
    // back in the lesson window, "Изход" answered "Да".
    void run(Command c)
    {
        if (c != Command::SessionReport) {
            tasks().mnu_ZapReshen[int(c)]->trigger();
            return;
        }
        tasks().mnu_IzhodN->trigger();
        fake.messages.answers.push_back(Answer::Yes);
        window->Izhod->trigger();
        window->mnu_Wyprosi->trigger();  // the test's exit only counts: back to the task
    }
    // What the command writes now, as the file must hold it.
    QByteArray expectedBytes()
    {
        if (command == Command::SessionReport)
            return content::toWindows1251Replacing(lesson::sessionReportText(store));
        QString text = command == Command::AuthorSolution ? platform::fieldText(tasks().Text_Dn[3])
                                                          : platform::fieldText(tasks().Text_Dn[0]);
        if (command == Command::ConditionAndAnswer)
            text = QStringLiteral("Условие на задачата:\r\n") + platform::fieldText(tasks().Text_Dn[2])
                   + QStringLiteral("Представено решение:\r\n") + text;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return content::toWindows1251Replacing(text);
    }
    // The messages with only an OK button: the exit question is no error.
    QStringList errors() const
    {
        QStringList texts;
        for (const auto &r : fake.messages.shown)
            if (r.buttons == platform::Buttons::Ok)
                texts << r.text;
        return texts;
    }
    QStringList filesInDirectory() const
    {
        return QDir(fault->directory()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

TEST_P(SavingFault, TheStudentIsToldWhyAndNothingIsLost)
{
    if (!fault->unavailable().isEmpty())
        GTEST_SKIP() << fault->unavailable().toStdString();
    openTaskOne();
    ASSERT_TRUE(tasks().isVisible());

    // An earlier file of the same name, from the same command (the author's
    // solution waits for the end of the task's time, so its file holds an
    // answer saved before).
    type(kFirstAnswer);
    if (command == Command::AuthorSolution) {
        taskTicks(201);
        ASSERT_FALSE(platform::fieldText(tasks().Text_Dn[3]).isEmpty());
    }
    run(command == Command::AuthorSolution ? Command::AnswerOnly : command);
    const QByteArray earlier = fileBytes(filePath());
    ASSERT_TRUE(earlier.contains(content::toWindows1251Replacing(QStringLiteral("първи отговор"))));
    ASSERT_EQ(errors(), QStringList());

    if (command != Command::AuthorSolution)
        type(kSecondAnswer);
    fault->set(fileName());
    if (!fault->unavailable().isEmpty())
        GTEST_SKIP() << fault->unavailable().toStdString();
    const QStringList filesBefore = filesInDirectory();
    run(command);

    ASSERT_EQ(errors().size(), 1) << errors().join(u'\n').toStdString();
    EXPECT_EQ(errors()[0].toStdString(),
              QStringLiteral("Файлът „%1“ не можа да бъде записан: %2").arg(fileName(), fault->reason()).toStdString());
    EXPECT_EQ(fake.messages.shown.back().icon, platform::Icon::Critical);
    if (fault->keepsEarlierFile())
        EXPECT_EQ(fileBytes(filePath()), earlier);
    else
        EXPECT_TRUE(QFileInfo(filePath()).isDir() && QDir(filePath()).isEmpty())
            << "the folder in the file's place is left as it was";
    EXPECT_EQ(filesInDirectory(), filesBefore) << "no half-written or temporary file is left";

    // The answer is still in the answer field, and in the answers list once
    // the student goes back to the lesson.
    const QString answer = command == Command::AuthorSolution ? kFirstAnswer : kSecondAnswer;
    EXPECT_EQ(tasks().Text_Dn[0]->toPlainText(), answer);
    tasks().mnu_IzhodN->trigger();
    EXPECT_EQ(store.answers().item(1), platform::fieldText(tasks().Text_Dn[0]));
    window->mnu_Wyprosi->trigger();

    fault->lift();
    run(command);
    EXPECT_EQ(errors().size(), 1) << errors().join(u'\n').toStdString();
    EXPECT_EQ(fileBytes(filePath()), expectedBytes());
    EXPECT_NE(fileBytes(filePath()), earlier);
}

INSTANTIATE_TEST_SUITE_P(
    AllCommands, SavingFault,
    ::testing::Combine(::testing::Values(Fault::ReadOnlyDirectory, Fault::ReadOnlyFile, Fault::FullDisk,
                                                         Fault::FolderInTheWay),
                       ::testing::Values(Command::ConditionAndAnswer, Command::AnswerOnly, Command::AuthorSolution,
                                         Command::SessionReport)),
    [](const ::testing::TestParamInfo<std::tuple<Fault, Command>> &info) {
        return std::string(faultName(std::get<0>(info.param))) + "_" + commandName(std::get<1>(info.param));
    });

} // namespace
