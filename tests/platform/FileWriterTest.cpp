#include "platform/FileWriter.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

} // namespace

TEST(ReplaceFileContents, WritesTheBytesAndReplacesAnEarlierFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("A.UFG"));
    EXPECT_EQ(platform::replaceFileContents(path, "first"), QString());
    EXPECT_EQ(fileBytes(path), QByteArray("first"));
    EXPECT_EQ(platform::replaceFileContents(path, "2"), QString());
    EXPECT_EQ(fileBytes(path), QByteArray("2"));
}

// The write fails only when the buffered bytes reach the disk: sizes below
// QFileDevice's 16 KiB buffer are taken whole by write() and fail at flush;
// larger ones fail in write() itself. Either way the earlier file stays.
TEST(ReplaceFileContents, FailedWriteKeepsTheEarlierFileAndSaysWhyInBulgarian)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("A.TXT"));
    const QByteArray earlier(40, 'e');
    ASSERT_EQ(platform::replaceFileContents(path, earlier), QString());
    for (const int size : {600, 100000}) {
        QString error;
        {
            const FileSizeLimit limit(64);
            error = platform::replaceFileContents(path, QByteArray(size, 'x'));
        }
        EXPECT_EQ(error.toStdString(),
                  QStringLiteral("Файлът „%1“ не можа да бъде записан: файлът надхвърля допустимия размер")
                      .arg(path)
                      .toStdString())
            << size;
        EXPECT_EQ(fileBytes(path), earlier) << size;
        // No temporary file is left behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("A.TXT")}) << size;
    }
}

TEST(ReplaceFileContents, CommonCausesAreNamedInBulgarian)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    const std::pair<QString, const char *> cases[] = {
        {dir.filePath(QStringLiteral("no/such/dir/B.TXT")), "няма такъв файл или папка"},
        {dir.filePath(QStringLiteral("folder")), "има папка с това име"},
    };
    for (const auto &[path, reason] : cases)
        EXPECT_EQ(platform::replaceFileContents(path, "x").toStdString(),
                  QStringLiteral("Файлът „%1“ не можа да бъде записан: %2").arg(path, QString::fromUtf8(reason)).toStdString());
}

TEST(FileErrorReason, FullDiskIsNamedAndUnknownCausesKeepTheSystemText)
{
    // /dev/full takes an open but refuses every byte: "no space left".
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    EXPECT_EQ(full.write("x", 1), -1);
    EXPECT_EQ(platform::fileErrorReason(full).toStdString(), "на диска няма свободно място");

    QFile missing(QStringLiteral("/nonexistent/file"));
    EXPECT_FALSE(missing.open(QIODevice::ReadOnly));
    EXPECT_EQ(platform::fileErrorReason(missing).toStdString(), "няма такъв файл или папка");

    // A cause outside the table (a loop of symbolic links) is passed on as
    // the system words it.
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("b")), dir.filePath(QStringLiteral("a"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("b"))));
    QFile loop(dir.filePath(QStringLiteral("a")));
    EXPECT_FALSE(loop.open(QIODevice::ReadOnly));
    EXPECT_EQ(loop.errorString().toStdString(), qt_error_string(ELOOP).toStdString());
    EXPECT_EQ(platform::fileErrorReason(loop).toStdString(), qt_error_string(ELOOP).toStdString());
}
