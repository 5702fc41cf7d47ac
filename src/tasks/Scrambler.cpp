#include "Scrambler.h"

#include "content/TextFile.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace tasks {

namespace {

// The key of byte `position` (from 1) of the plain text.
char key(qsizetype position)
{
    return char(position % kKeyModulus + kKeyOffset);
}

// XORs byte i (from 1) with key i, in place; applying it twice restores the bytes.
void applyKeys(QByteArray &bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(bytes[i] ^ key(i + 1));
}

bool isHexText(const QString &text)
{
    // Anchored to the very end: "$" would also match before a final line feed.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("(?:[0-9A-Fa-f]{2})*")));
    return pattern.match(text).hasMatch();
}

} // namespace

QByteArray unscrambleBytes(QByteArrayView stored)
{
    QByteArray bytes = stored.toByteArray();
    std::reverse(bytes.begin(), bytes.end());
    bytes.chop(1);  // the filler, first in the stored form
    applyKeys(bytes);
    return bytes;
}

QByteArray scrambleBytes(QByteArrayView plain, char filler)
{
    QByteArray bytes = plain.toByteArray();
    applyKeys(bytes);
    bytes.append(filler);
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

QString unscrambleLine(const QString &stored)
{
    const QByteArray bytes = isHexText(stored) ? QByteArray::fromHex(stored.toLatin1())
                                               : QStringEncoder("windows-1251").encode(stored);
    return QStringDecoder("windows-1251").decode(unscrambleBytes(bytes));
}

std::optional<QString> scrambleLine(const QString &plain)
{
    const std::optional<QByteArray> bytes = content::toWindows1251Exactly(plain);
    if (!bytes)
        return std::nullopt;
    if (bytes->isEmpty())
        return QString();  // an empty line stays empty: it has no filler
    const char filler = char(qChecksum(*bytes));
    return QString::fromLatin1(scrambleBytes(*bytes, filler).toHex());
}

QString firstCharacterOutsideWindows1251(const QString &text)
{
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!content::toWindows1251Exactly(character))
            return character;
        i += length;
    }
    return {};
}

} // namespace tasks
