// The lesson player: starts the lesson window with the lesson compiled into
// the program and the configuration file of the current directory.
#include "content/LessonPackage.h"
#include "content/Store.h"
#include "lesson/Dalp.h"
#include "platform/SystemPlatform.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

namespace {

// Qt's own texts (message-box buttons, text-field menus) in Bulgarian.
void installBulgarianTranslation(QApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Далп"));
    // A message box of the start-up is the only window for a moment; closing it
    // must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    installBulgarianTranslation(app);

    content::PackageLoad lesson = content::loadLessonPackage(QString::fromLatin1(content::kBuiltInLesson));
    for (const QString &problem : lesson.problems)
        std::fprintf(stderr, "%s\n", qPrintable(problem));

    content::Store store(std::move(lesson.content));
    platform::SystemPlatform system;
    lesson::Dalp window(store, system.platform());
    window.show();
    return QApplication::exec();
}
