#pragma once

#include "Platform.h"

#include <QPointer>

class QMimeData;

namespace platform {

class SystemMessageBoxes final : public MessageBoxes
{
public:
    Answer show(QWidget *parent, const MessageRequest &request) override;
};

// Empties the system clipboard and, where the system has one (X11), the
// primary selection, whichever program put the text there.
class SystemClipboard final : public Clipboard
{
public:
    void clear() override;

private:
    // The empty data this program last left in each mode; Qt deletes it as
    // soon as anything replaces it.
    QPointer<QMimeData> m_emptyClipboard;
    QPointer<QMimeData> m_emptySelection;
};

class SystemFileSystem final : public FileSystem
{
public:
    DriveType currentDriveType() override;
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

// Maps a file-system type name (as the kernel reports it) and the removable
// flag of its block device to a drive type.
DriveType driveTypeOf(const QString &fileSystemType, bool removableDevice);

} // namespace platform
