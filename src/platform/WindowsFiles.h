#pragma once

#include "DriveType.h"

// The drive-type and file-attribute queries on Windows, written with the
// system's own calls only: no Qt, so the file builds on its own with any
// Windows compiler (the tests build it with MinGW-w64 on Linux).
namespace platform::windows {

// The drive type for a GetDriveTypeW result (DRIVE_FIXED, DRIVE_REMOTE, ...).
DriveType driveTypeFromSystem(unsigned int systemDriveType);

// The type of the drive that holds `directory`: "C:\Уроци", "\\server\share\x",
// a folder mounted from another volume, or a relative path.
DriveType driveTypeOfDirectory(const wchar_t *directory);

// Leaves the file with the archive attribute alone: read-only, hidden and
// system are cleared. False when the file is missing or the change is refused.
bool makeArchiveOnly(const wchar_t *path);

} // namespace platform::windows
