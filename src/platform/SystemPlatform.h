#pragma once

#include "Platform.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class QClipboard;
class QMimeData;

namespace platform {

class SystemMessageBoxes final : public MessageBoxes
{
public:
    Answer show(QWidget *parent, const MessageRequest &request) override;
    std::optional<QString> askText(QWidget *parent, const TextRequest &request) override;
};

// How a clipboard that has been cleared once stays empty.
enum class ClipboardWatch {
    OnChange,   // also emptied as soon as Qt reports a change, between the ticks
    TicksOnly,  // only by the calls of clear() (tests prove the ticks alone suffice)
};

// Empties the system clipboard and, where the system has one (X11), the
// primary selection, whichever program put the text there.
class SystemClipboard final : public Clipboard
{
public:
    explicit SystemClipboard(ClipboardWatch watch = ClipboardWatch::OnChange) : m_watch(watch) {}

    void clear() override;

private:
    void watchChanges(QClipboard &clipboard);
    void emptyAfterChange();

    // The empty data this program last left in each mode; Qt deletes it as
    // soon as anything replaces it.
    QPointer<QMimeData> m_emptyClipboard;
    QPointer<QMimeData> m_emptySelection;

    ClipboardWatch m_watch;
    QObject m_changeReceiver;  // the connection to QClipboard::changed lives as long as this object
    bool m_watching = false;
    bool m_emptyPending = false;
    QElapsedTimer m_lastEmptiedAfterChange;
};

class SystemFileSystem final : public FileSystem
{
public:
    DriveType currentDriveType() override;
    QString labConfigFolder() override;
    bool makeArchiveOnly(const QString &path) override;
};

class SystemProgramExit final : public ProgramExit
{
public:
    void endProgram() override;
};

// The real services of the running program.
struct SystemPlatform
{
    SystemMessageBoxes messages;
    SystemClipboard clipboard;
    SystemFileSystem files;
    SystemProgramExit exit;

    Platform platform() { return Platform{messages, clipboard, files, exit}; }
};

// What a mount's source is: a local block device (a disk, a partition, a loop
// or mapped device), and whether the kernel marks that device removable.
struct MountSource
{
    bool blockDevice = false;
    bool removable = false;
};

// The source of a mount as the mount table names it ("/dev/sda1", "tmpfs",
// "server:/export"); a path that is no block device gives an empty source.
MountSource mountSourceOf(const QByteArray &device);

// Maps a file-system type name (as the kernel reports it) and the mount's
// source to a drive type.
DriveType driveTypeOf(const QString &fileSystemType, const MountSource &source);

} // namespace platform
