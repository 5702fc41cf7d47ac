#include "WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

namespace {

// Copies `from` to `to` through a save file, so a half-written copy never
// takes the place of the configuration file. Returns the error, or empty.
QString copyFile(const QString &from, const QString &to)
{
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly))
        return source.errorString();
    const QByteArray bytes = source.readAll();
    QSaveFile target(to);
    if (!target.open(QIODevice::WriteOnly))
        return target.errorString();
    if (target.write(bytes) != bytes.size() || !target.flush() || target.error() != QFileDevice::NoError) {
        const QString error = target.errorString();
        target.cancelWriting();
        return error;
    }
    if (!target.commit())
        return target.errorString();
    return {};
}

} // namespace

QString deliveredConfigFile(const QString &applicationDir, const QString &dataDir, const QString &fileName)
{
    const QString path = QDir::cleanPath(applicationDir + QLatin1Char('/') + dataDir + QLatin1Char('/') + fileName);
    return QFileInfo(path).isFile() ? path : QString();
}

QString userLessonFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + QStringLiteral("/Далп");
}

WorkingFolder chooseWorkingFolder(const QString &deliveredConfig, const QString &current,
                                  const QString &lessonFolder)
{
    const QString fileName = QFileInfo(deliveredConfig).fileName();
    if (deliveredConfig.isEmpty() || QFileInfo(QDir(current).filePath(fileName)).isFile())
        return {current, {}};

    if (!QDir().mkpath(lessonFolder) || !QFileInfo(lessonFolder).isDir())
        return {current, QStringLiteral("Папката на урока %1 не може да бъде създадена.").arg(lessonFolder)};
    const QString config = QDir(lessonFolder).filePath(fileName);
    if (!QFileInfo::exists(config)) {
        const QString error = copyFile(deliveredConfig, config);
        if (!error.isEmpty())
            return {lessonFolder, QStringLiteral("Конфигурационният файл %1 не може да бъде записан: %2").arg(config, error)};
    }
    return {lessonFolder, {}};
}

} // namespace platform
