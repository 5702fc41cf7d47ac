// dalp-klas: the teacher's view of a class. Reads a folder with one subfolder
// per student (each with that student's working files of the lesson),
// re-checks every answer with the judge, and writes klas.html and klas.csv.
#include "ClassFolder.h"
#include "ClassPage.h"
#include "Summary.h"

#include "content/LessonPackage.h"
#include "platform/CommandLine.h"
#include "platform/FileWriter.h"
#include "platform/Sandbox.h"
#include "tasks/ProgramCheck.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <cstdio>
#include <unistd.h>

#ifndef DALP_PROGRAM
// Used only when the build gives no program name, so the tool is called "dalp-klas"; another name
// "x" would make it "x-klas".
#define DALP_PROGRAM "dalp"
#endif

namespace {

// This tool's name: the package of every lesson installs its own copy.
constexpr const char *kToolName = DALP_PROGRAM "-klas";

// Every "%1" in the text takes the tool's name from the single arg() call, and the result is
// written as UTF-8 so the Cyrillic text reaches the stream as the terminal expects it.
void printUsage(std::FILE *to)
{
    std::fputs(QStringLiteral(
                   "Употреба:\n"
                   "  %1 ПАПКА [-o ИЗХОД]   обобщава работата на класа\n"
                   "  %1 --help            показва този текст\n"
                   "ПАПКА съдържа по една подпапка за всеки ученик с работните му файлове от урока\n"
                   "(записите на задачите, отчета при изход и дневника). Всеки отговор се проверява\n"
                   "отново с всички тестове на задачата. В папката ИЗХОД (по подразбиране текущата)\n"
                   "се записват klas.html (таблица за преглед в браузър) и klas.csv (за дневник в\n"
                   "електронна таблица). ИЗХОД не може да е в ПАПКА: там нищо не се записва.\n"
                   "Повече: man %1.\n")
                   .arg(QLatin1StringView(kToolName))
                   .toUtf8()
                   .constData(),
               to);
}

// Each message goes to stderr on one line, prefixed with the tool's name, so it stays apart from
// the summary printed on stdout.
void warn(const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", kToolName, message.toUtf8().constData());
}

// Warns and hands back the exit code, so main can end with "return fail(...)". Usage and place
// errors pass 2; the rest take the default 1.
int fail(const QString &message, int code = 1)
{
    warn(message);
    return code;
}

// A bar on the terminal while the answers are checked; nothing when stderr
// goes elsewhere.
void showProgress(int done, int all)
{
    // When stderr is a file or pipe, the carriage returns of the bar would pile up in it, so
    // nothing is drawn there.
    if (!::isatty(STDERR_FILENO))
        return;
    constexpr int width = 30;
    // Integer share of 30 marks: 7 of 20 programs gives 7 * 30 / 20 = 10 marks and 20 dots. When
    // all is 0 the bar is shown full rather than dividing by zero.
    const int filled = all > 0 ? done * width / all : width;
    const QString bar = QString(filled, QLatin1Char('#')) + QString(width - filled, QLatin1Char('.'));
    // The leading "\r" returns to the start of the line, so each call overwrites the previous bar.
    // The line is ended only once done reaches all.
    std::fprintf(stderr, "\rПроверка: [%s] %d от %d програми", bar.toUtf8().constData(), done, all);
    if (done == all)
        std::fputs("\n", stderr);
    // The bar is written without a newline, so it is flushed to make it show at once.
    std::fflush(stderr);
}

struct Arguments
{
    QString classFolder;
    // Without "-o" the files go to the current folder.
    QString output = QStringLiteral(".");
};

// Takes the arguments without the program name. "-o X" sets the output, and a later one wins. The
// first argument not starting with "-" is the class folder. A second folder, any other option, or
// a trailing "-o" with no value makes the whole command line invalid. So does a missing folder.
std::optional<Arguments> parseArguments(const QStringList &args)
{
    Arguments parsed;
    bool folderGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-o") && i + 1 < args.size())
            parsed.output = args[++i];
        else if (!folderGiven && !args[i].startsWith(QLatin1Char('-'))) {
            parsed.classFolder = args[i];
            folderGiven = true;
        } else {
            return std::nullopt;
        }
    }
    if (!folderGiven)
        return std::nullopt;
    return parsed;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Help is answered before parsing, because parseArguments rejects every option except "-o".
    if (platform::asksForHelp(argc, argv)) {
        printUsage(stdout);
        return 0;
    }
    const std::optional<Arguments> args = parseArguments(QCoreApplication::arguments().mid(1));
    // A bad command line prints the usage to stderr and exits with 2, which is apart from the 1 of
    // run-time errors.
    if (!args) {
        printUsage(stderr);
        return 2;
    }
    // Tested before the output folder is created, so nothing at all is made inside the class
    // folder when the two overlap.
    if (klas::liesInside(args->output, args->classFolder))
        return fail(QStringLiteral("Папката за резултата „%1“ е в папката на класа „%2“. Инструментът не записва нищо "
                                   "в папката на класа; посочете друга с -o.")
                        .arg(args->output, args->classFolder),
                    2);
    // The lesson is the one built into the tool. Its code is passed on to readClassFolder.
    const klas::LessonTasks lesson(content::loadLessonPackage(QString::fromLatin1(content::kBuiltInLesson)).content);
    const klas::ClassRead read = klas::readClassFolder(args->classFolder, lesson.code());
    if (!read.error.isEmpty())
        return fail(read.error);
    // mkpath also creates missing parent folders, and succeeds when the folder is already there.
    if (!QDir().mkpath(args->output))
        return fail(QStringLiteral("Папката за резултата „%1“ не може да бъде създадена.").arg(args->output));

    // Neither a missing compiler nor a missing sandbox stops the run: the summary is still
    // written, with the checks as recheck leaves them.
    if (tasks::ProgramCheck::compiler().isEmpty())
        warn(QStringLiteral("Няма C++ компилатор (g++ или clang++): отговорите не могат да бъдат проверени."));
    else if (const platform::SandboxStatus sandbox = platform::sandboxStatus(); !sandbox.available)
        warn(QStringLiteral("Програмите на учениците ще се изпълнят без изолация: %1.").arg(sandbox.reason));

    // The time is read only when the summary line is printed, so it covers reading the rows, the
    // checks and writing both files.
    QElapsedTimer clock;
    clock.start();
    klas::ClassSummary summary = klas::summarise(read.students, lesson);
    // The processor count is only an upper limit: recheck clamps it to between 1 and the number of
    // different programs.
    klas::recheck(summary, lesson, QThread::idealThreadCount(), showProgress);
    const QDir out(args->output);
    // The page and the table are written in this order, each replacing the whole file. The first
    // error ends the run, so a failed klas.html leaves klas.csv unwritten.
    for (const auto &[name, bytes] : {std::pair{QStringLiteral("klas.html"), klas::htmlPage(summary, QDateTime::currentDateTime())},
                                      std::pair{QStringLiteral("klas.csv"), klas::csvText(summary)}}) {
        if (const QString error = platform::replaceFileContents(out.filePath(name), bytes); !error.isEmpty())
            return fail(error);
    }

    // problems counts students with anything unread, not the files themselves. answers counts
    // every cell that has an answer.
    int answers = 0, problems = 0;
    for (const klas::StudentRow &row : summary.students) {
        problems += !row.problems.isEmpty();
        for (const auto &[task, cell] : row.cells)
            answers += cell.answered();
    }
    // elapsed() is in milliseconds, shown as seconds with one decimal: 2345 ms is printed as
    // "2.3".
    std::printf("%s\n", QStringLiteral("Ученици: %1 (с непрочетени файлове: %2), задачи: %3, отговори: %4, различни "
                                       "програми: %5, проверени за %6 с. Записани: %7 и %8.")
                            .arg(QString::number(summary.students.size()), QString::number(problems),
                                 QString::number(summary.tasks.size()), QString::number(answers),
                                 QString::number(summary.programs), QString::number(clock.elapsed() / 1000.0, 'f', 1),
                                 out.filePath(QStringLiteral("klas.html")), out.filePath(QStringLiteral("klas.csv")))
                            .toUtf8()
                            .constData());
    return 0;
}
