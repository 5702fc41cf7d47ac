// The drive type and file attributes on Linux: the kernel's file-system type
// of the mount, whether its source is a local block device and that device's
// removable flag; permissions stand for the attributes Linux does not have.
#include "SystemPlatform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <sys/stat.h>

namespace platform {

DriveType driveTypeOf(const QString &type, const MountSource &source)
{
    static const QStringList network{"nfs", "nfs4", "cifs", "smb", "smb3", "smbfs", "ncpfs", "afs",
                                     "ceph", "9p", "fuse.sshfs", "sshfs", "davfs", "fuse.davfs2",
                                     "glusterfs", "fuse.glusterfs", "lustre", "gfs2", "ocfs2"};
    static const QStringList optical{"iso9660", "udf"};
    static const QStringList ram{"tmpfs", "ramfs", "devtmpfs", "shm"};
    static const QStringList disk{"ext2", "ext3", "ext4", "xfs", "btrfs", "f2fs", "jfs", "reiserfs",
                                  "vfat", "fat", "msdos", "exfat", "ntfs", "ntfs3", "fuseblk",
                                  "zfs", "overlay", "hfsplus", "apfs", "nilfs2", "bcachefs"};
    const QString t = type.toLower();
    if (network.contains(t))
        return DriveType::Network;
    if (optical.contains(t))
        return DriveType::CdRom;
    if (ram.contains(t))
        return DriveType::RamDisk;
    // A type not named here still lies on a disk when its source is a local
    // block device (squashfs, erofs, a new disk file system); one without such
    // a source (ecryptfs, virtiofs, fuse.*) may be anything and stays unknown.
    if (disk.contains(t) || source.blockDevice)
        return source.removable ? DriveType::Removable : DriveType::Fixed;
    return DriveType::Unknown;
}

namespace {

// Whether the block device `path` (/dev/sdb1, /dev/mmcblk0p1, ...) is marked
// removable by the kernel.
bool isRemovableDevice(const QString &path)
{
    // A partition's own sysfs entry has no "removable" flag; its disk, one level up, has.
    QString dir = QFileInfo(QStringLiteral("/sys/class/block/") + QFileInfo(path).fileName()).canonicalFilePath();
    for (int level = 0; level < 2 && !dir.isEmpty(); ++level) {
        QFile flag(dir + QLatin1String("/removable"));
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
        dir = QFileInfo(dir).path();
    }
    return false;
}

} // namespace

MountSource mountSourceOf(const QByteArray &device)
{
    // Sources that are no path ("tmpfs", "server:/export") name no device.
    if (!device.startsWith('/'))
        return {};
    const QString path = QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath();
    struct stat info{};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISBLK(info.st_mode))
        return {};
    return {true, isRemovableDevice(path)};
}

QString SystemFileSystem::labConfigFolder()
{
    return QStringLiteral(DALP_LAB_CONFIG_FOLDER);
}

DriveType SystemFileSystem::currentDriveType()
{
    const QStorageInfo storage(QDir::currentPath());
    if (!storage.isValid())
        return DriveType::Unknown;
    return driveTypeOf(QString::fromLatin1(storage.fileSystemType()), mountSourceOf(storage.device()));
}

bool SystemFileSystem::makeArchiveOnly(const QString &path)
{
    // Linux has no archive, hidden or system attributes: clearing "read-only"
    // means giving the owner write permission.
    QFile file(path);
    return file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
}

} // namespace platform
