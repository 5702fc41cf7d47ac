/*
 * Sets Bulgarian as the default locale, then loads Qt's own "qtbase" translation from Qt's
 * translations folder and installs it on the application, which becomes the translator's parent.
 */
#include "Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform {

bool installBulgarianTranslation(QCoreApplication &app)
{
    const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
    QLocale::setDefault(bulgarian);
    auto *translator = new QTranslator(&app);
    if (!translator->load(bulgarian, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // The default locale stays Bulgarian even when the translation is missing.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace platform
