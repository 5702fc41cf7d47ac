#pragma once

#include "LessonContent.h"

#include <QStringList>

namespace content {

// Result of reading a lesson package: the content and every problem found
// (unknown or misplaced files, unreadable pictures, text that is not UTF-8).
struct PackageLoad
{
    LessonContent content;
    QStringList problems;
};

// Reads a lesson package folder (a directory on disk, or ":/lesson" for the
// lesson compiled into the program). Files are named Name.index.kind inside one
// folder per content window; see lessons/README.md.
PackageLoad loadLessonPackage(const QString &folder);

// The lesson compiled into the program.
inline constexpr const char *kBuiltInLesson = ":/lesson";

// Splits the text of a .list file into items: one item per line, the final
// line feed ends the last item, a carriage return before a line feed is dropped.
QStringList splitListFile(const QString &fileText);

// Turns the text of a .txt file into a stored text: line breaks become carriage
// return plus line feed, one final line break is dropped.
QString storedText(const QString &fileText);

} // namespace content
