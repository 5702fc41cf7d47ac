// dalp-settings: writes a lesson configuration file (CODE.UFG) from a readable
// settings file, and prints an existing configuration file in that form.
#include "LessonSettings.h"

#include "content/LessonPackage.h"
#include "platform/FileWriter.h"
#include "platform/CommandLine.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <optional>

#ifndef DALP_PROGRAM
#define DALP_PROGRAM "dalp"
#endif

namespace {

// The player this tool writes for, and the tool's own name: the package of
// every lesson installs its own pair.
constexpr const char *kPlayer = DALP_PROGRAM;
constexpr const char *kToolName = DALP_PROGRAM "-settings";

// The code of the lesson compiled into the program, whose player this tool
// writes for: the player reads only CODE.UFG, and a file of another code
// leaves every feature of the lesson off.
QString builtInLessonCode()
{
    return content::loadLessonPackage(QString::fromLatin1(content::kBuiltInLesson)).content.lessonCode();
}

void printUsage(std::FILE *to)
{
    std::fputs(qPrintable(QStringLiteral(
                   "Употреба:\n"
                   "  %2 write НАСТРОЙКИ ФАЙЛ.UFG   записва конфигурационния файл на урока\n"
                   "  %2 print ФАЙЛ.UFG            показва конфигурационен файл като настройки\n"
                   "  %2 --help                    показва този текст\n"
                   "Кодът на урока в настройките (code) трябва да е „%1“; плейърът %3 чете файла %1.UFG.\n"
                   "Доставените настройки: /usr/share/%3/%1.settings. Повече: man %2.\n")
                   .arg(builtInLessonCode(), QLatin1StringView(kToolName), QLatin1StringView(kPlayer))),
               to);
}

int fail(const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", kToolName, message.toUtf8().constData());
    return 1;
}

// The whole of `path`, or nullopt after telling why it cannot be read.
std::optional<QByteArray> readWhole(const QString &path)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("Файлът „%1“ не може да бъде прочетен: %2").arg(path, platform::fileErrorReason(in)));
        return std::nullopt;
    }
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        fail(QStringLiteral("Файлът „%1“ не може да бъде прочетен: %2").arg(path, platform::fileErrorReason(in)));
        return std::nullopt;
    }
    return bytes;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (platform::asksForHelp(argc, argv)) {
        printUsage(stdout);
        return 0;
    }
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("write")) {
        const std::optional<QByteArray> text = readWhole(args[1]);
        if (!text)
            return 1;
        const settings::ParseResult parsed = settings::parseSettings(QString::fromUtf8(*text));
        if (!parsed.settings)
            return fail(QStringLiteral("%1: %2").arg(args[1], parsed.error));
        const QString lessonCode = builtInLessonCode();
        if (parsed.settings->code != lessonCode)
            return fail(QStringLiteral("%1: кодът на урока е „%2“, а трябва да е „%3“ — кодът на урока в "
                                       "програмата. С друг код плейърът не приема файла и урокът тръгва с всички "
                                       "възможности изключени. Нищо не е записано; сменете реда „code = %2“ с "
                                       "„code = %3“.")
                            .arg(args[1], parsed.settings->code, lessonCode));
        // An earlier file of that name stays as it was when the write fails.
        const QString error = platform::replaceFileContents(args[2], settings::toConfigFile(*parsed.settings));
        if (!error.isEmpty())
            return fail(error);
        return 0;
    }
    if (args.size() == 2 && args[0] == QLatin1String("print")) {
        const std::optional<QByteArray> bytes = readWhole(args[1]);
        if (!bytes)
            return 1;
        // The file may come from anywhere: fromConfigFile refuses every value
        // the settings could not hold, so what is printed can be written back.
        const settings::ParseResult parsed = settings::fromConfigFile(*bytes);
        if (!parsed.settings)
            return fail(QStringLiteral("%1: %2").arg(args[1], parsed.error));
        std::fputs(settings::formatSettings(*parsed.settings).toUtf8().constData(), stdout);
        return 0;
    }
    printUsage(stderr);
    return 2;
}
