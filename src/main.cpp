// The lesson player: starts the lesson window with the lesson compiled into
// the program and the configuration file of its working folder.
#include "content/LessonConfig.h"
#include "content/LessonPackage.h"
#include "content/Store.h"
#include "lesson/Dalp.h"
#include "platform/CommandLine.h"
#include "platform/FirstPaintProbe.h"
#include "platform/SystemPlatform.h"
#include "platform/Translation.h"
#include "platform/WorkingFolder.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

// The names of this lesson's player, given by the build (src/CMakeLists.txt):
// every lesson is a program of its own with its own data and working folder.
#ifndef DALP_PROGRAM
#define DALP_PROGRAM "dalp"
#endif
#ifndef DALP_INSTALLED_DATA
#define DALP_INSTALLED_DATA "../share/" DALP_PROGRAM
#endif
#ifndef DALP_WORKING_FOLDER
#define DALP_WORKING_FOLDER "Далп"
#endif

// The installed player, started from the menu in whatever folder the desktop
// chose, works in the user's lesson folder; run from the build tree or from a
// folder that holds the configuration file, it stays where it was started.
static void enterWorkingFolder(const QString &configName)
{
    const QString delivered = platform::deliveredConfigFile(QCoreApplication::applicationDirPath(),
                                                            QStringLiteral(DALP_INSTALLED_DATA), configName);
    const platform::WorkingFolder folder =
        platform::chooseWorkingFolder(delivered, QDir::currentPath(),
                                      platform::userLessonFolder(QStringLiteral(DALP_WORKING_FOLDER)));
    if (!folder.problem.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(folder.problem));
    QDir::setCurrent(folder.path);
}

// The usage text of --help, the player's only option. Anything else on the
// command line is left to Qt, which takes its own options (-platform,
// -display) and ignores the rest.
static int printUsage(const content::LessonContent &lesson)
{
    std::fputs(qPrintable(QStringLiteral(
                   "Употреба: %3 [--help]\n"
                   "\n"
                   "Показва електронния урок „%2“. Програмата няма други опции.\n"
                   "Настройките на урока се четат при стартиране от файла %1 в работната папка:\n"
                   "папката, от която е пусната програмата, ако в нея има %1; иначе\n"
                   "инсталираната програма работи в папката ~/%4.\n"
                   "Ако в компютърния кабинет има общ файл %5/%1, се чете той.\n"
                   "Файлът %1 се записва с %3-settings. Повече: man %3 и\n"
                   "ръководствата в /usr/share/doc/%3/.\n")
                   .arg(content::LessonConfigReader::configFileName(lesson), lesson.list(u"Plan_Dalp", 0).item(0),
                        QStringLiteral(DALP_PROGRAM), QStringLiteral(DALP_WORKING_FOLDER),
                        platform::SystemFileSystem().labConfigFolder())),
               stdout);
    return 0;
}

int main(int argc, char *argv[])
{
    if (platform::asksForHelp(argc, argv)) {
        // No window: the usage text needs no display.
        QCoreApplication core(argc, argv);
        const content::PackageLoad lesson = content::loadLessonPackage(QString::fromLatin1(content::kBuiltInLesson));
        return printUsage(lesson.content);
    }
    QApplication app(argc, argv);
    platform::installFirstPaintProbe(app);
    QApplication::setApplicationName(QStringLiteral("Далп"));
    // A message box of the start-up is the only window for a moment; closing it
    // must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    if (!platform::installBulgarianTranslation(app))
        std::fputs("Qt's Bulgarian translation (qt6-translations-l10n) is missing.\n", stderr);

    content::PackageLoad lesson = content::loadLessonPackage(QString::fromLatin1(content::kBuiltInLesson));
    for (const QString &problem : lesson.problems)
        std::fprintf(stderr, "%s\n", qPrintable(problem));

    enterWorkingFolder(content::LessonConfigReader::configFileName(lesson.content));
    content::Store store(std::move(lesson.content));
    platform::SystemPlatform system;
    lesson::Dalp window(store, system.platform());
    window.show();
    return QApplication::exec();
}
