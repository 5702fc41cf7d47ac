// The player as main.cpp starts it, for the benchmarks that need more than the
// shipped program offers: a lesson package from a folder (the capacity lesson)
// and, after the first paint, the lesson driven as a student would drive it.
//
//   bench_player [--lesson FOLDER] [--tasks | --read | --summary]
//
//   --lesson FOLDER  load this package instead of the compiled-in lesson
//   --tasks          then "Задачи/Речник": the tasks window with task 1's countdown
//   --read           then select the first plan point: its reading countdown runs
//   --summary        print how many plan points, tasks and terms the windows list, and end
#include "content/LessonPackage.h"
#include "content/Store.h"
#include "lesson/Dalp.h"
#include "platform/FirstPaintProbe.h"
#include "platform/SystemPlatform.h"
#include "platform/Translation.h"
#include "tasks/Dalp_n.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::installFirstPaintProbe(app);
    QString folder = QString::fromLatin1(content::kBuiltInLesson);
    enum class Drive { None, Tasks, Read, Summary } drive = Drive::None;
    const QStringList args = QCoreApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--lesson") && i + 1 < args.size())
            folder = args[++i];
        else if (args[i] == QLatin1String("--tasks"))
            drive = Drive::Tasks;
        else if (args[i] == QLatin1String("--read"))
            drive = Drive::Read;
        else if (args[i] == QLatin1String("--summary"))
            drive = Drive::Summary;
        else {
            std::fprintf(stderr, "usage: bench_player [--lesson FOLDER] [--tasks | --read | --summary]\n");
            return 2;
        }
    }

    // From here on as in main.cpp, but for its choice of a working folder: the
    // benchmarks start this in the folder that holds the configuration file,
    // where main.cpp stays as well.
    QApplication::setApplicationName(QStringLiteral("Далп"));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installBulgarianTranslation(app);
    content::PackageLoad lesson = content::loadLessonPackage(folder);
    for (const QString &problem : lesson.problems)
        std::fprintf(stderr, "%s\n", qPrintable(problem));
    content::Store store(std::move(lesson.content));
    platform::SystemPlatform system;
    lesson::Dalp window(store, system.platform());
    if (drive == Drive::Summary) {
        tasks::Dalp_n &t = window.tasksWindow();
        std::printf("%d plan points, %d tasks listed, %d terms\n", window.List_Da[0]->count(), t.List_Dn[1]->count(),
                    t.List_Dn[0]->count());
        return 0;
    }
    window.show();

    // What the student does, a moment after the window is on the screen.
    QTimer::singleShot(500, &window, [&] {
        if (drive == Drive::Tasks)
            window.mnu_Wyprosi_Click();
        else if (drive == Drive::Read)
            window.List_Da[0]->setCurrentRow(0);
    });
    return QApplication::exec();
}
