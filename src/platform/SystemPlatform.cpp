#include "SystemPlatform.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QStorageInfo>

#include <cstdlib>

namespace platform {

Answer SystemMessageBoxes::show(QWidget *parent, const MessageRequest &request)
{
    QMessageBox box(request.icon == Icon::Critical ? QMessageBox::Critical : QMessageBox::NoIcon,
                    request.title, request.text, QMessageBox::NoButton, parent);
    if (request.buttons == Buttons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return Answer::Ok;
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(request.noIsDefault ? QMessageBox::No : QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

namespace {

// Empties one mode of the clipboard. `left` is the empty data this program
// left there last time.
void emptyMode(QClipboard &clipboard, QClipboard::Mode mode, QPointer<QMimeData> &left)
{
    const bool owned = mode == QClipboard::Selection ? clipboard.ownsSelection() : clipboard.ownsClipboard();

    // This runs on every timer tick. While the empty data left last time is
    // still the clipboard's, there is nothing to do, and nothing here asks the
    // X server anything: ownsClipboard() is Qt's own bookkeeping, and Qt
    // deletes our data (which clears `left`) as soon as this program puts
    // something else there or another program takes the selection over.
    if (owned && left)
        return;

    // Own the mode with no data rather than QClipboard::clear(), which leaves
    // it with no owner at all: Qt notices when an owned selection is taken
    // away (the check above relies on that), and some clipboard managers put
    // their saved copy back into a clipboard nobody owns.
    auto *data = new QMimeData;
    clipboard.setMimeData(data, mode);

    // The X server ignores a take-over stamped earlier than the other
    // program's, which happens when Qt has not yet seen that program's
    // change; Qt then warns but still counts itself the owner. Only a
    // take-over the server accepted may be skipped next time, so a refused one
    // is tried again on the next tick, by when Qt has caught up. One round
    // trip, only when something changed.
    left = clipboard.mimeData(mode) == data ? data : nullptr;
}

} // namespace

void SystemClipboard::clear()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    emptyMode(*clipboard, QClipboard::Clipboard, m_emptyClipboard);
    // On X11 text is also copied by selecting it and pasted with the middle button.
    if (clipboard->supportsSelection())
        emptyMode(*clipboard, QClipboard::Selection, m_emptySelection);
}

DriveType driveTypeOf(const QString &type, bool removableDevice)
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
    if (disk.contains(t))
        return removableDevice ? DriveType::Removable : DriveType::Fixed;
    return DriveType::Unknown;
}

namespace {

// Whether the block device behind `device` (/dev/sdb1, /dev/mmcblk0p1, ...) is
// marked removable by the kernel.
bool isRemovableDevice(const QByteArray &device)
{
    const QString path = QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath();
    if (!path.startsWith(QLatin1String("/dev/")))
        return false;
    // A partition's own sysfs entry has no "removable" flag; its disk, one level up, has.
    QString dir = QFileInfo(QStringLiteral("/sys/class/block/") + path.mid(5)).canonicalFilePath();
    for (int level = 0; level < 2 && !dir.isEmpty(); ++level) {
        QFile flag(dir + QLatin1String("/removable"));
        if (flag.open(QIODevice::ReadOnly))
            return flag.readAll().trimmed() == "1";
        dir = QFileInfo(dir).path();
    }
    return false;
}

} // namespace

DriveType SystemFileSystem::currentDriveType()
{
    const QStorageInfo storage(QDir::currentPath());
    if (!storage.isValid())
        return DriveType::Unknown;
    return driveTypeOf(QString::fromLatin1(storage.fileSystemType()), isRemovableDevice(storage.device()));
}

bool SystemFileSystem::makeArchiveOnly(const QString &path)
{
    // Linux has no archive, hidden or system attributes: clearing "read-only"
    // means giving the owner write permission.
    QFile file(path);
    return file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
}

void SystemProgramExit::endProgram()
{
    // Ends at once, as the exit menu promises: no further event is handled.
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace platform
