#pragma once

#include <QString>

namespace content {

// Writes `text` to `fileName` in Windows-1251, replacing the file as a whole:
// a failed write leaves any earlier file untouched. Line breaks are written as
// carriage return + line feed. Returns an empty string on success, otherwise a
// Bulgarian description of the failure for the user.
QString writeWindows1251File(const QString &fileName, const QString &text);

} // namespace content
