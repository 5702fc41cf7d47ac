// The lesson player: starts the lesson window with the lesson compiled into
// the program and the configuration file of the current directory.
#include "content/LessonPackage.h"
#include "content/Store.h"
#include "lesson/Dalp.h"
#include "platform/SystemPlatform.h"
#include "platform/Translation.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Далп"));
    // A message box of the start-up is the only window for a moment; closing it
    // must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    if (!platform::installBulgarianTranslation(app))
        std::fputs("Qt's Bulgarian translation (qt6-translations-l10n) is missing.\n", stderr);

    content::PackageLoad lesson = content::loadLessonPackage(QString::fromLatin1(content::kBuiltInLesson));
    for (const QString &problem : lesson.problems)
        std::fprintf(stderr, "%s\n", qPrintable(problem));

    content::Store store(std::move(lesson.content));
    platform::SystemPlatform system;
    lesson::Dalp window(store, system.platform());
    window.show();
    return QApplication::exec();
}
