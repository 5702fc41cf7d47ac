#include "FuzzTargets.h"

#include "content/LessonPackage.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

// The input is a lesson folder written as text. A line that begins with "@"
// starts a file; the rest of that line is the file's path inside the folder,
// and the bytes after it, up to the "@" of the next such line (or the end),
// are its contents:
//
//   @Dalp_Dis/Plan_Dalp.0.list
//   Тема
//   001 1. Точка
//   @Dalp_Gra/Grafika_G.1.gif
//   GIF89a...
//
// A path keeps only letters, digits, "_", "-" and "." in at most three parts;
// "." and ".." parts are dropped, so nothing is written outside the folder.
// Bytes before the first "@" line are ignored. At most kMostFiles files.

namespace fuzz {

namespace {

constexpr int kMostFiles = 32;

struct PackageFile
{
    QString path;
    QByteArrayView contents;
};

QString safePath(QByteArrayView header)
{
    QStringList parts;
    for (const QByteArray &part : header.toByteArray().split('/')) {
        QString kept;
        for (char ch : part)
            if ((uchar(ch) < 0x80 && QChar::isLetterOrNumber(uchar(ch))) || ch == '_' || ch == '-' || ch == '.')
                kept += QLatin1Char(ch);
        if (!kept.isEmpty() && kept != QLatin1String(".") && kept != QLatin1String(".."))
            parts.append(kept);
    }
    return parts.size() <= 3 ? parts.join(QLatin1Char('/')) : QString();
}

QList<PackageFile> packageFiles(QByteArrayView input)
{
    QList<qsizetype> starts;  // every "@" that begins a line
    for (qsizetype i = 0; i < input.size(); ++i)
        if (input[i] == '@' && (i == 0 || input[i - 1] == '\n'))
            starts.append(i);
    QList<PackageFile> files;
    for (qsizetype n = 0; n < starts.size() && files.size() < kMostFiles; ++n) {
        const qsizetype at = starts[n];
        const qsizetype end = n + 1 < starts.size() ? starts[n + 1] : input.size();
        qsizetype headerEnd = at;
        while (headerEnd < end && input[headerEnd] != '\n')
            ++headerEnd;
        const qsizetype start = std::min(headerEnd + 1, end);
        const QString path = safePath(input.sliced(at + 1, headerEnd - at - 1));
        if (!path.isEmpty())
            files.append({path, input.sliced(start, end - start)});
    }
    return files;
}

// A fresh, empty folder for each input, on a RAM disk where there is one.
QString freshFolder()
{
    static QTemporaryDir base(QDir(QStringLiteral("/dev/shm")).exists()
                                  ? QStringLiteral("/dev/shm/dalp-fuzz-XXXXXX")
                                  : QDir::tempPath() + QStringLiteral("/dalp-fuzz-XXXXXX"));
    const QString folder = base.path() + QStringLiteral("/lesson");
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

} // namespace

QString lessonPackage(QByteArrayView input)
{
    const QString folder = freshFolder();
    const QDir root(folder);
    for (const PackageFile &f : packageFiles(input)) {
        const QString path = root.filePath(f.path);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))  // a path taken by a folder stays one
            file.write(f.contents.data(), f.contents.size());
    }
    const content::PackageLoad load = content::loadLessonPackage(folder);
    for (const QString &problem : load.problems)
        if (!problem.startsWith(folder + QLatin1Char('/')) || problem.size() <= folder.size() + 1)
            return QStringLiteral("a problem that names no file of the folder: ") + problem;
    return {};
}

} // namespace fuzz
