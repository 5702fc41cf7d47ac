#include "TextFile.h"

#include <QSaveFile>
#include <QStringEncoder>

namespace content {

QString writeWindows1251File(const QString &fileName, const QString &text)
{
    QString crlf = text;
    crlf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.encode(crlf);

    QSaveFile file(fileName);
    const auto failure = [&](const QString &why) {
        file.cancelWriting();
        return QStringLiteral("Файлът „%1“ не можа да бъде записан: %2").arg(fileName, why);
    };
    if (!file.open(QIODevice::WriteOnly))
        return failure(file.errorString());
    if (file.write(bytes) != bytes.size())
        return failure(file.errorString());
    // A buffered write that failed (a full disk) shows only at flush: check
    // before committing, so an empty file never replaces a good one.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return failure(file.errorString());
    if (!file.commit())
        return failure(file.errorString());
    return {};
}

} // namespace content
