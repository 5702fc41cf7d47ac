// dalp-settings: writes a lesson configuration file (CODE.UFG) from a readable
// settings file, and prints an existing configuration file in that form.
#include "LessonSettings.h"


#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>

namespace {

int usage()
{
    std::fputs("Употреба:\n"
               "  dalp-settings write НАСТРОЙКИ.txt ФАЙЛ.UFG   записва конфигурационния файл на урока\n"
               "  dalp-settings print ФАЙЛ.UFG                 показва конфигурационен файл като настройки\n",
               stderr);
    return 2;
}

int fail(const QString &message)
{
    std::fprintf(stderr, "dalp-settings: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("write")) {
        QFile in(args[1]);
        if (!in.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("%1: %2").arg(args[1], in.errorString()));
        const settings::ParseResult parsed = settings::parseSettings(QString::fromUtf8(in.readAll()));
        if (!parsed.settings)
            return fail(QStringLiteral("%1: %2").arg(args[1], parsed.error));
        QSaveFile out(args[2]);
        const QByteArray bytes = settings::toConfigFile(*parsed.settings);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush()
            || out.error() != QFileDevice::NoError || !out.commit())
            return fail(QStringLiteral("%1: %2").arg(args[2], out.errorString()));
        return 0;
    }
    if (args.size() == 2 && args[0] == QLatin1String("print")) {
        QFile in(args[1]);
        if (!in.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("%1: %2").arg(args[1], in.errorString()));
        const settings::ParseResult parsed = settings::fromConfigFile(in.readAll());
        if (!parsed.settings)
            return fail(QStringLiteral("%1: %2").arg(args[1], parsed.error));
        std::fputs(settings::formatSettings(*parsed.settings).toUtf8().constData(), stdout);
        return 0;
    }
    return usage();
}
