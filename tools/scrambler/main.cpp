// dalp-scramble: copies a lesson package and scrambles the texts of its tasks
// in the copy, so that they cannot be read in the lesson files. The player
// shows them when the lesson's flag 31 is on.
#include "content/LessonPackage.h"
#include "content/Numbers.h"
#include "platform/CommandLine.h"
#include "tasks/Scrambler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>

namespace {

// The lesson files, by their path relative to the lesson folder.
using LessonFiles = QMap<QString, QByteArray>;

const QStringList kWindowFolders = {QStringLiteral("Dalp_Dis"), QStringLiteral("Dalp_Glos"),
                                    QStringLiteral("Dalp_Zad"), QStringLiteral("Dalp_Gra")};

#ifndef DALP_PROGRAM
#define DALP_PROGRAM "dalp"
#endif
// This tool's name: the package of every lesson installs its own copy.
constexpr const char *kToolName = DALP_PROGRAM "-scramble";

void printUsage(std::FILE *to)
{
    std::fputs(qPrintable(QStringLiteral(
                   "Употреба:\n"
                   "  %1 ИЗХОДЕН_УРОК НОВ_УРОК   копира урока и кодира текстовете на задачите в копието\n"
                   "  %1 --help                  показва този текст\n"
                   "НОВ_УРОК не трябва да съществува или трябва да е празна папка. Повече: man %1.\n")
                   .arg(QLatin1StringView(kToolName))),
               to);
}

int fail(const QString &message)
{
    std::fprintf(stderr, "%s: %s\n", kToolName, qPrintable(message));
    return 1;
}

// The task number k of "Dalp_Zad/Uslowie_L.k.list" for k >= 1, otherwise 0.
int taskOfFile(const QString &relativePath)
{
    static const QRegularExpression pattern(QStringLiteral("^Dalp_Zad/Uslowie_L\\.(\\d+)\\.list$"));
    const auto match = pattern.match(relativePath);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Every file of the lesson as it is: the files of the four content folders
// and the files beside them (the settings and the spelling list).
bool readLessonFiles(const QString &folder, LessonFiles *files, QString *error)
{
    const QDir root(folder);
    QStringList relativePaths = root.entryList(QDir::Files, QDir::Name);
    for (const QString &window : kWindowFolders)
        for (const QString &name : QDir(root.filePath(window)).entryList(QDir::Files, QDir::Name))
            relativePaths.append(window + QLatin1Char('/') + name);
    for (const QString &relative : relativePaths) {
        QFile file(root.filePath(relative));
        if (!file.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("„%1“ не може да бъде прочетен: %2").arg(file.fileName(), file.errorString());
            return false;
        }
        files->insert(relative, file.readAll());
    }
    return true;
}

// One task list with its texts scrambled: item 1 the scrambled hint, every
// item from `firstCondition` on scrambled. Item 0, the plain hint, is emptied:
// the player does not show it when the texts are scrambled, and it must not
// stay readable in the file. Each text that Windows-1251 cannot hold adds a
// problem naming the file and the line (item k is on line k + 1).
QStringList scrambledTask(QStringList items, int firstCondition, const QString &file, QStringList *problems)
{
    const auto scrambled = [&](int item, int line) {
        const std::optional<QString> stored = tasks::scrambleLine(items.value(item));
        if (!stored)
            problems->append(QStringLiteral("%1, ред %2: знакът „%3“ не може да се запише в Windows-1251")
                                 .arg(file)
                                 .arg(line)
                                 .arg(tasks::firstCharacterOutsideWindows1251(items.value(item))));
        return stored.value_or(QString());
    };
    const QString hint = scrambled(0, 1);
    while (items.size() < 2)
        items.append(QString());
    for (int i = firstCondition; i < items.size(); ++i)
        items[i] = scrambled(i, i + 1);
    items[0].clear();
    items[1] = hint;
    return items;
}

QByteArray listFileBytes(const QStringList &items)
{
    return items.isEmpty() ? QByteArray() : (items.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

// Replaces every task list of `files` by its scrambled form. Returns the
// problems that keep the lesson from being scrambled.
QStringList scrambleTasks(const content::LessonContent &lesson, LessonFiles *files)
{
    QStringList problems;
    const content::List &firstConditions = lesson.list(u"Redowe_L", 1);
    for (auto it = files->begin(); it != files->end(); ++it) {
        const int k = taskOfFile(it.key());
        if (k < 1)
            continue;
        const int firstCondition = int(content::leadingNumber(firstConditions.item(k)));
        if (firstCondition < 2) {
            problems.append(QStringLiteral("Dalp_Zad/Redowe_L.1.list, ред %1: за задача %2 трябва номерът на първия "
                                           "елемент на условието (2 или повече), а не „%3“")
                                .arg(k + 1)
                                .arg(k)
                                .arg(firstConditions.item(k)));
            continue;
        }
        const QStringList items = lesson.list(u"Uslowie_L", k).items();
        it.value() = listFileBytes(scrambledTask(items, firstCondition, it.key(), &problems));
    }
    return problems;
}

bool writeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly)
        || file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError
        || !file.commit()) {
        *error = QStringLiteral("„%1“ не може да бъде записан: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool isAbsentOrEmptyFolder(const QString &path)
{
    const QFileInfo info(path);
    return !info.exists()
           || (info.isDir() && QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}

// Writes the lesson into a new folder beside `target` and then renames that
// folder to `target`, so a failure never leaves a half-written lesson there.
bool writeLesson(const LessonFiles &files, const QString &target, QString *error)
{
    const QFileInfo targetInfo(target);
    if (!QDir().mkpath(targetInfo.absolutePath())) {
        *error = QStringLiteral("папката „%1“ не може да бъде създадена").arg(targetInfo.absolutePath());
        return false;
    }
    QTemporaryDir staging(targetInfo.absolutePath() + QStringLiteral("/.dalp-scramble-XXXXXX"));
    if (!staging.isValid()) {
        *error = QStringLiteral("в „%1“ не може да се пише: %2").arg(targetInfo.absolutePath(), staging.errorString());
        return false;
    }
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        if (!writeFile(staging.filePath(it.key()), it.value(), error))
            return false;
    // A temporary folder is private to its owner; the lesson folder is not.
    QFile::setPermissions(staging.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                              | QFileDevice::ReadOther | QFileDevice::ExeOther);
    std::error_code failure;
    // rename() also takes the place of an empty folder.
    std::filesystem::rename(QFile::encodeName(staging.path()).toStdString(),
                            QFile::encodeName(targetInfo.absoluteFilePath()).toStdString(), failure);
    if (failure) {
        *error = QStringLiteral("„%1“ не може да бъде създаден: %2")
                     .arg(target, QString::fromLocal8Bit(failure.message()));
        return false;
    }
    staging.setAutoRemove(false);
    return true;
}

int scrambleLesson(const QString &source, const QString &target)
{
    if (!QFileInfo(source).isDir())
        return fail(QStringLiteral("„%1“ не е папка с урок").arg(source));
    if (!isAbsentOrEmptyFolder(target))
        return fail(QStringLiteral("„%1“ вече съществува и не е празна папка; посочете нова папка").arg(target));

    // Each problem of the loader begins with the file it is about.
    const content::PackageLoad load = content::loadLessonPackage(source);
    QStringList faultyFiles;
    for (const QString &problem : load.problems)
        faultyFiles.append(problem.section(QStringLiteral(": "), 0, 0));
    if (!faultyFiles.isEmpty())
        return fail(QStringLiteral("урокът в „%1“ има файлове, които плейърът не приема "
                                   "(грешно име, място или съдържание):\n  %2")
                        .arg(source, faultyFiles.join(QStringLiteral("\n  "))));
    LessonFiles files;
    QString error;
    if (!readLessonFiles(source, &files, &error))
        return fail(error);
    const QStringList problems = scrambleTasks(load.content, &files);
    if (!problems.isEmpty())
        return fail(QStringLiteral("урокът в „%1“ не е кодиран, нищо не е записано:\n  %2")
                        .arg(source, problems.join(QStringLiteral("\n  "))));
    if (!writeLesson(files, target, &error))
        return fail(error);

    std::printf("%s\n", qPrintable(QStringLiteral(
        "Урокът е копиран в „%1“; текстовете на задачите в копието са кодирани.\n"
        "Упътването на всяка задача е кодирано в ред 2 на Dalp_Zad/Uslowie_L.k.list, а ред 1 е изпразнен.\n"
        "Плейърът показва кодираните текстове само с включен флаг 31: в настройките на урока\n"
        "(%2.settings) сменете реда „flag.31 = 0“ на „flag.31 = 1“ и запишете %2.UFG отново.\n"
        "Променяйте задачите в изходния урок и после го кодирайте отново.").arg(target, load.content.lessonCode())));
    return 0;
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
    if (args.size() != 2) {
        printUsage(stderr);
        return 2;
    }
    return scrambleLesson(args[0], args[1]);
}
