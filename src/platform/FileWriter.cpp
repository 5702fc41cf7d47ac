#include "FileWriter.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <utility>

namespace platform {

QString replaceFileContents(const QString &fileName, const QByteArray &bytes)
{
    const auto failure = [&](const QString &why) {
        return QStringLiteral("Файлът „%1“ не можа да бъде записан: %2").arg(fileName, why);
    };
    // QSaveFile's own words for these two are English and name no cause.
    const QFileInfo existing(fileName);
    if (existing.isDir())
        return failure(QStringLiteral("има папка с това име"));
    if (existing.exists() && !existing.isWritable())
        return failure(QStringLiteral("файлът е само за четене"));

    QSaveFile file(fileName);
    // errno is taken at once after a failed step: a write that stops short
    // (the file size limit reached in mid-write) leaves Qt without a cause.
    const auto failed = [&](int systemError) {
        const QString why = fileErrorReason(file, systemError);
        file.cancelWriting();
        return failure(why);
    };
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return failed(errno);
    if (file.write(bytes) != bytes.size())
        return failed(errno);
    // A buffered write that failed (a full disk) shows only at flush: check
    // before committing, so an empty file never replaces a good one.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return failed(errno);
    if (!file.commit())
        return failed(errno);
    return {};
}

QString fileErrorReason(const QFileDevice &file, int systemError)
{
    // Qt words a system error as qt_error_string(errno) does; comparing with
    // that finds the cause without depending on the system's language.
    static const std::pair<int, const char *> reasons[] = {
        {ENOSPC, "на диска няма свободно място"},
        {EDQUOT, "квотата на диска е изчерпана"},
        {EFBIG, "файлът надхвърля допустимия размер"},
        {EACCES, "няма разрешение за достъп"},
        {EPERM, "операцията не е разрешена"},
        {EROFS, "дискът е само за четене"},
        {ENOENT, "няма такъв файл или папка"},
        {ENOTDIR, "част от пътя не е папка"},
        {EISDIR, "има папка с това име"},
        {ENAMETOOLONG, "името е твърде дълго"},
        {EIO, "грешка при четене или запис на диска"},
        {EMFILE, "отворени са твърде много файлове"},
        {ENFILE, "отворени са твърде много файлове"},
        {EBUSY, "файлът се използва"},
        {ETXTBSY, "файлът се използва"},
    };
    const QString system = file.errorString();
    for (const auto &[code, reason] : reasons)
        if (system == qt_error_string(code))
            return QString::fromUtf8(reason);
    // Qt had no cause of its own ("Unknown error"): the system's, if known.
    for (const auto &[code, reason] : reasons)
        if (systemError == code)
            return QString::fromUtf8(reason);
    return system;
}

} // namespace platform
