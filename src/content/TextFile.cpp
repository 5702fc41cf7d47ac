#include "TextFile.h"

#include "platform/FileWriter.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>

namespace content {

const char *const kCharactersReplacedNotice =
    "Някои знаци не могат да бъдат записани в кодовата таблица на урока (Windows-1251) и са заменени: "
    "буквите – с най-близката буква (например „ѝ“ с „и“), а останалите знаци – с „?“.";

namespace {

// Every character of the code page and its byte. The page is taken from the
// decoder rather than copied by hand; a byte the page leaves undefined decodes
// to the replacement character and is not entered.
const QHash<char32_t, char> &codePage()
{
    static const QHash<char32_t, char> page = [] {
        QHash<char32_t, char> bytes;
        QStringDecoder decoder("windows-1251", QStringDecoder::Flag::Stateless);
        for (int b = 0; b <= 0xFF; ++b) {
            const QString decoded = decoder.decode(QByteArray(1, char(b)));
            if (decoded.size() != 1 || decoded.front() == QChar::ReplacementCharacter)
                continue;
            if (!bytes.contains(decoded.front().unicode()))  // the lowest byte wins a shared character
                bytes.insert(decoded.front().unicode(), char(b));
        }
        return bytes;
    }();
    return page;
}

std::optional<char> pageByte(char32_t c)
{
    const auto &page = codePage();
    const auto found = page.constFind(c);
    return found != page.cend() ? std::optional<char>(*found) : std::nullopt;
}

// The byte of the letter `c` without its accents: its canonical decomposition
// must be a letter the page holds followed only by combining marks. "≠" also
// decomposes ("=" and a stroke) but is no letter, so it gets no base.
std::optional<char> baseLetterByte(char32_t c)
{
    if (!QChar::isLetter(c))
        return std::nullopt;
    const QList<uint> parts = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D).toUcs4();
    if (parts.size() < 2 || !QChar::isLetter(parts.front())
        || !std::all_of(parts.cbegin() + 1, parts.cend(), [](uint p) { return QChar::isMark(p); }))
        return std::nullopt;
    return pageByte(parts.front());
}

} // namespace

QByteArray toWindows1251Replacing(const QString &text, bool *replaced)
{
    // Composed first, so that a letter typed as base + accent that the page
    // holds whole ("й") is written as itself.
    const QList<uint> characters = text.normalized(QString::NormalizationForm_C).toUcs4();
    QByteArray bytes;
    bytes.reserve(characters.size());
    bool any = false;
    for (const uint c : characters) {
        if (const auto byte = pageByte(c)) {
            bytes += *byte;
            continue;
        }
        any = true;
        // A combining mark belongs to the character before it, which has been
        // written already (as itself, its base letter or "?"). This also keeps
        // an emoji with a variation selector at one "?".
        if (QChar::isMark(c))
            continue;
        bytes += baseLetterByte(c).value_or('?');
    }
    if (replaced)
        *replaced = any;
    return bytes;
}

std::optional<QByteArray> toWindows1251Exactly(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.encode(text);
    // The encoder may write a substitute for a character it has no code for;
    // decoding again catches what hasError() does not.
    if (encoder.hasError() || QStringDecoder("windows-1251").decode(bytes) != text)
        return std::nullopt;
    return bytes;
}

WriteResult writeWindows1251File(const QString &fileName, const QString &text)
{
    QString crlf = text;
    crlf.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    WriteResult result;
    const QByteArray bytes = toWindows1251Replacing(crlf, &result.charactersReplaced);
    result.error = platform::replaceFileContents(fileName, bytes);
    return result;
}

} // namespace content
