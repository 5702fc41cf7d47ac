/*
 * Checks the platform layer's mount classification and file attributes. driveTypeOf maps a
 * file-system type name and a MountSource to a DriveType. mountSourceOf tells whether a mount
 * source path is a block device. makeArchiveOnly changes a file's permission bits. The
 * block-device test reads the real /sys/class/block and /dev, so its result depends on the
 * machine.
 */
#include "platform/SystemPlatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::DriveType;

TEST(DriveType, FileSystemTypesMapToDriveTypes)
{
    const platform::MountSource none;
    const platform::MountSource fixedDisk{true, false};
    const platform::MountSource stick{true, true};
    // Each row gives a type name, its source and the DriveType expected. The same name can appear
    // with different sources, so rows test the source rule as well as the name.
    const std::tuple<const char *, platform::MountSource, DriveType> cases[] = {
        {"ext4", fixedDisk, DriveType::Fixed},     {"xfs", fixedDisk, DriveType::Fixed},
        {"overlay", none, DriveType::Fixed},       {"vfat", stick, DriveType::Removable},
        {"exfat", stick, DriveType::Removable},    {"nfs4", none, DriveType::Network},
        {"cifs", none, DriveType::Network},        {"fuse.sshfs", none, DriveType::Network},
        {"iso9660", fixedDisk, DriveType::CdRom},  {"udf", stick, DriveType::CdRom},
        {"tmpfs", none, DriveType::RamDisk},       {"ramfs", none, DriveType::RamDisk},
        {"proc", none, DriveType::Unknown},        {"", none, DriveType::Unknown},
        // A type this list does not name counts by its source: a local block
        // device is a disk, anything else stays unknown.
        {"squashfs", fixedDisk, DriveType::Fixed}, {"erofs", stick, DriveType::Removable},
        {"ecryptfs", none, DriveType::Unknown},    {"virtiofs", none, DriveType::Unknown},
        {"fuse.portal", none, DriveType::Unknown}, {"fuse.gvfsd-fuse", none, DriveType::Unknown},
        // Network and memory types stay what they are, whatever their source.
        {"nfs", fixedDisk, DriveType::Network},    {"tmpfs", fixedDisk, DriveType::RamDisk},
    };
    // EXPECT_EQ keeps going after a miss, so every row is checked. The streamed type and source
    // flags name the failing row.
    for (const auto &[type, source, expected] : cases)
        EXPECT_EQ(platform::driveTypeOf(QString::fromLatin1(type), source), expected)
            << type << " block " << source.blockDevice << " removable " << source.removable;
}

TEST(DriveType, OnlyABlockDeviceIsADiskSource)
{
    // These are a file-system name, a character device, a missing path, an empty string and a
    // network export; none of them may count as a block device.
    for (const char *source : {"tmpfs", "/dev/null", "/dev/no-such-device", "", "server:/export"})
        EXPECT_FALSE(platform::mountSourceOf(source).blockDevice) << source;
    // Any block device of this machine (loop devices are on most).
    const QStringList devices = QDir(QStringLiteral("/sys/class/block")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Only the first entry that also exists under /dev is checked, and the test then returns. A
    // machine with no such entry skips rather than fails.
    for (const QString &name : devices) {
        const QByteArray path = "/dev/" + name.toLatin1();
        if (QFile::exists(QString::fromLatin1(path))) {
            EXPECT_TRUE(platform::mountSourceOf(path).blockDevice) << path.constData();
            return;
        }
    }
    GTEST_SKIP() << "no block device to look at";
}

TEST(FileAttributes, ArchiveOnlyGivesTheOwnerWriteAccess)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("X.UFG");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // No write bit is left, so the next check shows makeArchiveOnly adds owner write. The group
    // read check shows it keeps that bit.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    platform::SystemFileSystem files;
    EXPECT_TRUE(files.makeArchiveOnly(path));
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::WriteOwner);
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ReadGroup);
    // A path with no file makes it report false.
    EXPECT_FALSE(files.makeArchiveOnly(dir.filePath("missing")));
}
