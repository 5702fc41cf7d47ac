#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace content {

// The text in Windows-1251, the lesson's code page. Each character the page
// cannot hold is replaced:
// - a letter by its base letter, when the page holds that: "ѝ" by "и", "Ѝ" by
//   "И", "é" by "e";
// - a combining mark (an accent typed after its letter) is dropped: the
//   character it belongs to has been written already;
// - anything else by one "?" (an emoji is one character, though two UTF-16 units).
// Text that only needs composing into a character of the page ("и" followed by
// a combining breve is "й") is written as that character, which is no
// replacement. `replaced`, if given, says whether any character was replaced.
// Line breaks are left as they are. For what the student wrote, which is saved
// as well as the page allows.
QByteArray toWindows1251Replacing(const QString &text, bool *replaced = nullptr);

// The text in Windows-1251 exactly as it stands, or nothing when the page
// cannot hold one of its characters (nothing is composed or replaced). For
// values that must read back unchanged: a lesson code, a scrambled task text.
std::optional<QByteArray> toWindows1251Exactly(const QString &text);

struct WriteResult
{
    QString error;                    // for the user, in Bulgarian; empty on success
    bool charactersReplaced = false;  // see toWindows1251Replacing
};

// Writes `text` to `fileName` in Windows-1251 (see toWindows1251Replacing),
// replacing the file as a whole (platform::replaceFileContents): a failed write
// leaves any earlier file untouched. Line breaks are written as carriage
// return + line feed.
WriteResult writeWindows1251File(const QString &fileName, const QString &text);

// The sentence for the user after a save that replaced characters; shown once
// per save. The constant is UTF-8.
extern const char *const kCharactersReplacedNotice;
inline QString charactersReplacedNotice()
{
    return QString::fromUtf8(kCharactersReplacedNotice);
}

} // namespace content
