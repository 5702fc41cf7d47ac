/*
 * Tests deliveredConfigFile, chooseWorkingFolder and userLessonFolder against a temporary tree.
 * The fixture builds an installed prefix holding the delivered file, a folder the program was
 * started in, and a home folder. Each test calls chooseWorkingFolder with the delivered path (or
 * none), the started folder and a lesson folder under home. It then checks the chosen path, the
 * problem text and which file ends up where on disk.
 */
#include "platform/WorkingFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A machine with an installed player (prefix/bin, prefix/share/dalp/UKO.UFG),
// a folder the desktop starts programs in and a home directory.
class WorkingFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath("prefix/bin"));
        ASSERT_TRUE(QDir(root.path()).mkpath("prefix/share/dalp"));
        ASSERT_TRUE(QDir(root.path()).mkpath("started"));
        ASSERT_TRUE(QDir(root.path()).mkpath("home"));
        // The delivered file is 600 'd' bytes. Other tests write 't' or 'c' copies, so read()
        // shows which file ended up where.
        write(path("prefix/share/dalp/UKO.UFG"), delivered);
    }

    QString path(const QString &relative) const { return root.filePath(relative); }

    // An ASSERT here returns from this helper only. The calling test still records the failure but
    // goes on.
    static void write(const QString &file, const QByteArray &bytes)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    static QByteArray read(const QString &file)
    {
        QFile f(file);
        // An absent file reads as "<missing>", which no expected content equals.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir root;
    const QByteArray delivered = QByteArray(600, 'd');
};

TEST_F(WorkingFolderTest, TheDeliveredFileIsFoundNextToTheInstalledProgramOnly)
{
    // The relative folder is taken from the program's bin folder, giving prefix/share/dalp.
    EXPECT_EQ(platform::deliveredConfigFile(path("prefix/bin"), "../share/dalp", "UKO.UFG"),
              path("prefix/share/dalp/UKO.UFG"));
    // A build tree has no share/dalp beside it; another lesson's file is not ours.
    EXPECT_EQ(platform::deliveredConfigFile(path("started"), "../share/dalp", "UKO.UFG"), QString());
    EXPECT_EQ(platform::deliveredConfigFile(path("prefix/bin"), "../share/dalp", "ABC.UFG"), QString());
}

TEST_F(WorkingFolderTest, WithoutADeliveredFileThePlayerStaysWhereItWasStarted)
{
    // An empty delivered path stands for no delivered file found.
    const auto folder = platform::chooseWorkingFolder(QString(), path("started"), path("home/Далп"));
    EXPECT_EQ(folder.path, path("started"));
    EXPECT_TRUE(folder.problem.isEmpty());
    // The lesson folder is not made when there is nothing to copy into it.
    EXPECT_FALSE(QDir(path("home/Далп")).exists());
}

TEST_F(WorkingFolderTest, AFolderThatHoldsTheConfigurationFileIsKept)
{
    write(path("started/UKO.UFG"), QByteArray(600, 't'));
    const auto folder =
        platform::chooseWorkingFolder(path("prefix/share/dalp/UKO.UFG"), path("started"), path("home/Далп"));
    EXPECT_EQ(folder.path, path("started"));
    EXPECT_FALSE(QDir(path("home/Далп")).exists());
    // The started folder's own file is not overwritten by the delivered one.
    EXPECT_EQ(read(path("started/UKO.UFG")), QByteArray(600, 't'));
}

TEST_F(WorkingFolderTest, FirstStartCreatesTheLessonFolderWithTheDeliveredFile)
{
    const auto folder =
        platform::chooseWorkingFolder(path("prefix/share/dalp/UKO.UFG"), path("started"), path("home/Далп"));
    EXPECT_EQ(folder.path, path("home/Далп"));
    EXPECT_TRUE(folder.problem.isEmpty()) << folder.problem.toStdString();
    EXPECT_EQ(read(path("home/Далп/UKO.UFG")), delivered);
    // The copy must be writable by its owner.
    EXPECT_TRUE(QFile::permissions(path("home/Далп/UKO.UFG")) & QFileDevice::WriteOwner);
    // Nothing is copied into the started folder.
    EXPECT_FALSE(QFile::exists(path("started/UKO.UFG")));
}

TEST_F(WorkingFolderTest, LaterStartsKeepTheTeachersChangedFile)
{
    ASSERT_TRUE(QDir(root.path()).mkpath("home/Далп"));
    write(path("home/Далп/UKO.UFG"), QByteArray(600, 'c'));
    const auto folder =
        platform::chooseWorkingFolder(path("prefix/share/dalp/UKO.UFG"), path("started"), path("home/Далп"));
    EXPECT_EQ(folder.path, path("home/Далп"));
    EXPECT_EQ(read(path("home/Далп/UKO.UFG")), QByteArray(600, 'c'));
}

TEST_F(WorkingFolderTest, ALessonFolderThatCannotBeMadeLeavesThePlayerWhereItWasStarted)
{
    // A plain file sits at the lesson folder's path, so the folder cannot be created.
    write(path("home/Далп"), "a file where the folder should be");
    const auto folder =
        platform::chooseWorkingFolder(path("prefix/share/dalp/UKO.UFG"), path("started"), path("home/Далп"));
    EXPECT_EQ(folder.path, path("started"));
    // The problem text names the folder that could not be made.
    EXPECT_TRUE(folder.problem.contains(path("home/Далп"))) << folder.problem.toStdString();
}

} // namespace

// Each lesson's player has a lesson folder of its own in the home folder, so
// two lessons installed side by side keep their files apart.
TEST(UserLessonFolder, IsTheNamedFolderInTheHomeFolder)
{
    // Built from QDir::homePath, so the expectation holds for whichever user runs the tests.
    const QString home = QDir::homePath();
    EXPECT_EQ(platform::userLessonFolder(QStringLiteral("Далп")), home + QStringLiteral("/Далп"));
    EXPECT_EQ(platform::userLessonFolder(QStringLiteral("Далп-Цикли")), home + QStringLiteral("/Далп-Цикли"));
}
