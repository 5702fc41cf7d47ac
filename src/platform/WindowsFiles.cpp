#include "WindowsFiles.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace platform::windows {

DriveType driveTypeFromSystem(unsigned int systemDriveType)
{
    switch (systemDriveType) {
    case DRIVE_REMOVABLE: return DriveType::Removable;
    case DRIVE_FIXED: return DriveType::Fixed;
    case DRIVE_REMOTE: return DriveType::Network;
    case DRIVE_CDROM: return DriveType::CdRom;
    case DRIVE_RAMDISK: return DriveType::RamDisk;
    default: return DriveType::Unknown;  // DRIVE_UNKNOWN, DRIVE_NO_ROOT_DIR
    }
}

DriveType driveTypeOfDirectory(const wchar_t *directory)
{
    // GetDriveTypeW answers for the root of a volume only ("C:\", "\\server\share\",
    // a mounted folder), so the volume that holds the directory is found first.
    // Its path is never longer than the directory's own plus a backslash.
    std::vector<wchar_t> root(std::wcslen(directory) + MAX_PATH + 2, L'\0');
    if (!GetVolumePathNameW(directory, root.data(), static_cast<DWORD>(root.size())))
        return DriveType::Unknown;
    return driveTypeFromSystem(GetDriveTypeW(root.data()));
}

bool makeArchiveOnly(const wchar_t *path)
{
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    if (attributes == FILE_ATTRIBUTE_ARCHIVE)
        return true;
    return SetFileAttributesW(path, FILE_ATTRIBUTE_ARCHIVE) != 0;
}

} // namespace platform::windows
