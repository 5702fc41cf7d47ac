#pragma once

#include "DriveType.h"

#include <QString>
#include <optional>

class QWidget;

// The operating-system services the windows use, behind small interfaces so
// that tests can answer a message box, see what was asked, and never end the
// test process.
namespace platform {

enum class Buttons { Ok, YesNo };
enum class Icon { None, Critical };
enum class Answer { Yes, No, Ok };

struct MessageRequest
{
    QString title;
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    bool noIsDefault = false;  // Yes/No boxes: the No button is preselected
};

// A question answered by a line of text.
struct TextRequest
{
    QString title;
    QString label;
    int maxLength = 0;  // 0: any length
};

class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box over `parent` (none: over no window) and waits for the user.
    virtual Answer show(QWidget *parent, const MessageRequest &request) = 0;
    // Asks for a line of text in a small modal window; nothing when the user
    // closes it without answering.
    virtual std::optional<QString> askText(QWidget *parent, const TextRequest &request) = 0;
};

class Clipboard
{
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
};

class FileSystem
{
public:
    virtual ~FileSystem() = default;
    // The type of the drive that holds the current directory.
    virtual DriveType currentDriveType() = 0;
    // The folder of the lab-wide configuration files, which a lab's
    // technician fills and students cannot change (/etc/dalp on Linux).
    virtual QString labConfigFolder() = 0;
    // Clears read-only (and, where the system has them, hidden and system)
    // attributes, leaving the file archive-only. Returns false when the
    // attributes could not be changed.
    virtual bool makeArchiveOnly(const QString &path) = 0;
};

class ProgramExit
{
public:
    virtual ~ProgramExit() = default;
    // Ends the program at once: no further handler runs, nothing is saved.
    virtual void endProgram() = 0;
};

struct Platform
{
    MessageBoxes &messages;
    Clipboard &clipboard;
    FileSystem &files;
    ProgramExit &exit;
};

} // namespace platform
