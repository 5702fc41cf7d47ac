#include "platform/SystemPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::DriveType;

TEST(DriveType, FileSystemTypesMapToDriveTypes)
{
    const std::tuple<const char *, bool, DriveType> cases[] = {
        {"ext4", false, DriveType::Fixed},    {"xfs", false, DriveType::Fixed},
        {"overlay", false, DriveType::Fixed}, {"vfat", true, DriveType::Removable},
        {"exfat", true, DriveType::Removable}, {"nfs4", false, DriveType::Network},
        {"cifs", false, DriveType::Network},  {"fuse.sshfs", false, DriveType::Network},
        {"iso9660", false, DriveType::CdRom}, {"udf", true, DriveType::CdRom},
        {"tmpfs", false, DriveType::RamDisk}, {"ramfs", false, DriveType::RamDisk},
        {"proc", false, DriveType::Unknown},  {"", false, DriveType::Unknown},
    };
    for (const auto &[type, removable, expected] : cases)
        EXPECT_EQ(platform::driveTypeOf(QString::fromLatin1(type), removable), expected) << type;
}

TEST(FileAttributes, ArchiveOnlyGivesTheOwnerWriteAccess)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("X.UFG");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    platform::SystemFileSystem files;
    EXPECT_TRUE(files.makeArchiveOnly(path));
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ReadGroup);
    EXPECT_FALSE(files.makeArchiveOnly(dir.filePath("missing")));
}
