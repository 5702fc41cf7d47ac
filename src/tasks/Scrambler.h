#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace tasks {

// A lesson may keep the texts of its tasks scrambled (flag 31 of the lesson
// configuration), so that they cannot be read in the lesson files. A scrambled
// line is its Windows-1251 bytes, XORed with a key stream, reversed and led by
// one filler byte; in the .list files it is written as the hex text of those
// bytes, since the bytes may be any value (line feeds included).
//
// Byte i (from 1) of the plain text is XORed with the key
// (i mod kKeyModulus) + kKeyOffset. The player and the authoring tool
// (dalp-scramble) share these two numbers.
inline constexpr int kKeyModulus = 23;
inline constexpr int kKeyOffset = 7;
static_assert(kKeyModulus > 0 && kKeyOffset > 0 && kKeyModulus + kKeyOffset <= 256,
              "every key must fit in one byte");

// The plain bytes of a scrambled byte string: one byte shorter than `stored`
// (the filler is dropped); an empty string gives an empty string.
QByteArray unscrambleBytes(QByteArrayView stored);

// The scrambled form of `plain`, led by `filler`; unscrambleBytes gives
// `plain` back whatever the filler.
QByteArray scrambleBytes(QByteArrayView plain, char filler);

// The text of a stored line. A hex line (even length, only 0-9, a-f, A-F) holds
// the scrambled bytes; any other line is taken as written, its Windows-1251
// bytes unscrambled by the same rule, so that a lesson whose task texts were
// never scrambled still shows text in a lesson configured as scrambled. An
// empty line is the empty text.
QString unscrambleLine(const QString &stored);

// The stored (lower-case hex) form of `plain`, or nullopt when the text has a
// character that Windows-1251 cannot hold. The same text always gives the same
// stored form: the filler is derived from the text.
std::optional<QString> scrambleLine(const QString &plain);

// The first character of `text` that Windows-1251 cannot hold (a surrogate
// pair counts as one character), or the empty string when it can hold them all.
QString firstCharacterOutsideWindows1251(const QString &text);

} // namespace tasks
