/*
 * Checks that writeWindows1251File reports a failed write with a message naming the path, and that
 * the file it would replace keeps its earlier bytes.
 */
#include "content/TextFile.h"
#include "support/FileSizeLimit.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // "(missing)" makes an unreadable file compare unequal to any real contents.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

TEST(WriteWindows1251File, ReportsAFailedWriteAndKeepsTheEarlierFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TST_01.TXT"));
    ASSERT_TRUE(content::writeWindows1251File(path, QStringLiteral("първо")).error.isEmpty());
    const QByteArray earlier = fileBytes(path);
    content::WriteResult result;
    {
        // 500 'ж' encode to 500 bytes in single-byte Windows-1251, more than the 64 set here. The
        // limit's scope ends before the file is read back.
        const FileSizeLimit limit(64);
        result = content::writeWindows1251File(path, QString(500, QChar(u'ж')));
    }
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("Файлът „%1“ не можа да бъде записан: ").arg(path)))
        << result.error.toStdString();
    EXPECT_EQ(fileBytes(path), earlier);
}
