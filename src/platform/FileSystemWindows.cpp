// The drive type and file attributes on Windows: Qt's paths handed to the
// system calls in WindowsFiles.cpp.
#include "SystemPlatform.h"
#include "WindowsFiles.h"

#include <QDir>

namespace platform {

QString SystemFileSystem::labConfigFolder()
{
    // The folder for all users' program data, which only administrators change.
    return qEnvironmentVariable("ProgramData") + QStringLiteral("/Dalp");
}

DriveType SystemFileSystem::currentDriveType()
{
    const std::wstring directory = QDir::toNativeSeparators(QDir::currentPath()).toStdWString();
    return windows::driveTypeOfDirectory(directory.c_str());
}

bool SystemFileSystem::makeArchiveOnly(const QString &path)
{
    const std::wstring file = QDir::toNativeSeparators(path).toStdWString();
    return windows::makeArchiveOnly(file.c_str());
}

} // namespace platform
