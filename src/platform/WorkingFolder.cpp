/*
 * Decides which folder the player works in. It finds the configuration file shipped beside an
 * installed program and names a per-user lesson folder under the home directory. It then picks
 * either the current folder or that lesson folder, copying the shipped file into the lesson folder
 * only when it is not there yet.
 */
#include "WorkingFolder.h"

#include "FileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString deliveredConfigFile(const QString &applicationDir, const QString &dataDir, const QString &fileName)
{
    // cleanPath folds a relative dataDir such as "../share/dalp" into a plain path.
    const QString path = QDir::cleanPath(applicationDir + QLatin1Char('/') + dataDir + QLatin1Char('/') + fileName);
    return QFileInfo(path).isFile() ? path : QString();
}

QString userLessonFolder(const QString &name)
{
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + QLatin1Char('/') + name;
}

WorkingFolder chooseWorkingFolder(const QString &deliveredConfig, const QString &current,
                                  const QString &lessonFolder)
{
    const QString fileName = QFileInfo(deliveredConfig).fileName();
    // Only the file name is checked, so a current folder holding any file of that name is kept.
    if (deliveredConfig.isEmpty() || QFileInfo(QDir(current).filePath(fileName)).isFile())
        return {current, {}};

    if (!QDir().mkpath(lessonFolder) || !QFileInfo(lessonFolder).isDir())
        return {current, QStringLiteral("Папката на урока %1 не може да бъде създадена.").arg(lessonFolder)};
    const QString config = QDir(lessonFolder).filePath(fileName);
    if (!QFileInfo::exists(config)) {
        // Written whole or not at all, so a half copy never stands in its place.
        QFile source(deliveredConfig);
        const QString error = source.open(QIODevice::ReadOnly)
                                  ? replaceFileContents(config, source.readAll())
                                  : QStringLiteral("Файлът „%1“ не може да бъде прочетен: %2")
                                        .arg(deliveredConfig, fileErrorReason(source));
        // A failed copy still returns the lesson folder, with the error in `problem`.
        if (!error.isEmpty())
            return {lessonFolder, error};
    }
    return {lessonFolder, {}};
}

} // namespace platform
