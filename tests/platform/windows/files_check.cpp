// A small Windows program over WindowsFiles.cpp: built by the cross-compile
// test so the file is known to compile and link against the system's
// libraries; run on Windows (or Wine) it checks the calls themselves.
#include "WindowsFiles.h"

#include <windows.h>

#include <cstdio>

using platform::DriveType;
using platform::windows::driveTypeFromSystem;

int main()
{
    int failures = 0;
    auto expect = [&failures](bool ok, const char *what) {
        if (!ok) {
            std::printf("FAILED: %s\n", what);
            ++failures;
        }
    };

    expect(driveTypeFromSystem(DRIVE_FIXED) == DriveType::Fixed, "DRIVE_FIXED");
    expect(driveTypeFromSystem(DRIVE_REMOVABLE) == DriveType::Removable, "DRIVE_REMOVABLE");
    expect(driveTypeFromSystem(DRIVE_REMOTE) == DriveType::Network, "DRIVE_REMOTE");
    expect(driveTypeFromSystem(DRIVE_CDROM) == DriveType::CdRom, "DRIVE_CDROM");
    expect(driveTypeFromSystem(DRIVE_RAMDISK) == DriveType::RamDisk, "DRIVE_RAMDISK");
    expect(driveTypeFromSystem(DRIVE_NO_ROOT_DIR) == DriveType::Unknown, "DRIVE_NO_ROOT_DIR");
    expect(platform::windows::driveTypeOfDirectory(L".") != DriveType::Unknown, "the current folder's drive");

    // A read-only, hidden file is left archive-only; a missing one is refused.
    wchar_t folder[MAX_PATH + 1];
    wchar_t file[MAX_PATH + 1];
    expect(GetTempPathW(MAX_PATH + 1, folder) != 0 && GetTempFileNameW(folder, L"uko", 0, file) != 0, "a temporary file");
    SetFileAttributesW(file, FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN);
    expect(platform::windows::makeArchiveOnly(file), "makeArchiveOnly on a read-only hidden file");
    expect(GetFileAttributesW(file) == FILE_ATTRIBUTE_ARCHIVE, "the file is archive-only");
    DeleteFileW(file);
    expect(!platform::windows::makeArchiveOnly(file), "makeArchiveOnly refuses a missing file");

    std::printf(failures ? "%d checks failed\n" : "all checks passed\n", failures);
    return failures ? 1 : 0;
}
