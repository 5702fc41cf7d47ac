#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

namespace platform {

// Replaces `fileName` with `bytes` as a whole: the bytes go to a temporary file
// that takes the file's place only once every byte is on the disk, so a failed
// write (a full disk, a file size limit) leaves any earlier file untouched.
// Returns the message for the user, empty on success:
// "Файлът „NAME“ не можа да бъде записан: REASON" (see fileErrorReason).
QString replaceFileContents(const QString &fileName, const QByteArray &bytes);

// Why `file` could not be opened, read or written, for the user: the usual
// causes in Bulgarian (a full disk, a file too large, no permission, a
// read-only disk, no such file or folder, ...); any other cause in the
// system's own words, which are better than none. `systemError` is errno
// taken right after the failed call, for when Qt gives no cause itself.
QString fileErrorReason(const QFileDevice &file, int systemError = 0);

} // namespace platform
