// The scrambled task texts: the byte rule, its inverse, and the hex form in
// which the lesson files keep a scrambled line.
#include "tasks/Scrambler.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

using tasks::kKeyModulus;
using tasks::kKeyOffset;

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (const int v : values)
        result.append(char(v));
    return result;
}

QByteArray allByteValues()
{
    QByteArray all;
    for (int v = 0; v < 256; ++v)
        all.append(char(v));
    return all;
}

std::string hex(const QByteArray &b)
{
    return b.toHex(' ').toStdString();
}

// The key the scrambled form applied to byte i (from 1) of `plain`: the
// stored form, reversed and without its filler, XOR the plain byte.
int appliedKey(const QByteArray &plain, const QByteArray &stored, qsizetype i)
{
    return uchar(plain[i - 1]) ^ uchar(stored[stored.size() - i]);
}

TEST(ScrambledBytes, EveryByteValueRoundTripsWhateverTheFiller)
{
    const QByteArray all = allByteValues();
    for (const char filler : {'\0', '\r', '\n', '\x98', '\xff'}) {
        EXPECT_EQ(tasks::unscrambleBytes(tasks::scrambleBytes(all, filler)), all) << int(uchar(filler));
        for (int v = 0; v < 256; ++v) {
            const QByteArray one(1, char(v));
            const QByteArray longer(2 * kKeyModulus + 3, char(v));
            EXPECT_EQ(tasks::unscrambleBytes(tasks::scrambleBytes(one, filler)), one) << v;
            EXPECT_EQ(tasks::unscrambleBytes(tasks::scrambleBytes(longer, filler)), longer) << v;
        }
    }
}

TEST(ScrambledBytes, UnscramblingDropsOneByte)
{
    const struct
    {
        QByteArray stored;
        qsizetype plainSize;
    } cases[] = {
        {QByteArray(), 0},
        {bytes({0x41}), 0},
        {bytes({0x0a}), 0},
        {bytes({0x41, 0x42}), 1},
        {allByteValues(), 255},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tasks::unscrambleBytes(c.stored).size(), c.plainSize) << hex(c.stored);
}

TEST(ScrambledBytes, TheFillerDoesNotChangeTheText)
{
    QByteArray stored = tasks::scrambleBytes(QByteArray("Filler test, long enough to wrap the keys."), 'x');
    const QByteArray plain = tasks::unscrambleBytes(stored);
    for (int filler = 0; filler < 256; ++filler) {
        stored[0] = char(filler);
        EXPECT_EQ(tasks::unscrambleBytes(stored), plain) << filler;
    }
}

TEST(ScrambledBytes, TheKeysRepeatWithThePeriodOfTheModulus)
{
    QByteArray plain;
    for (int i = 0; i < 4 * kKeyModulus + 5; ++i)
        plain.append(char(i * 37 + 11));
    const QByteArray stored = tasks::scrambleBytes(plain, '\x01');
    for (qsizetype i = 1; i + kKeyModulus <= plain.size(); ++i)
        EXPECT_EQ(appliedKey(plain, stored, i), appliedKey(plain, stored, i + kKeyModulus)) << "position " << i;
    // ... and not with a shorter one: the keys of one period all differ.
    QSet<int> keys;
    for (qsizetype i = 1; i <= kKeyModulus; ++i)
        keys.insert(appliedKey(plain, stored, i));
    EXPECT_EQ(keys.size(), kKeyModulus);
}

// Worked out by hand from the rule with modulus 23 and offset 7: the plain
// bytes are 24 zero bytes, so the stored form after the filler shows the keys
// 8, 9, ..., 29 (positions 1-22), 7 (position 23), 8 (position 24) in reverse.
TEST(ScrambledBytes, KnownVector)
{
    ASSERT_EQ(kKeyModulus, 23);
    ASSERT_EQ(kKeyOffset, 7);
    const QByteArray stored = QByteArray::fromHex("ff08071d1c1b1a191817161514131211100f0e0d0c0b0a0908");
    const QByteArray plain(24, '\0');
    EXPECT_EQ(hex(tasks::scrambleBytes(plain, '\xff')), hex(stored));
    EXPECT_EQ(hex(tasks::unscrambleBytes(stored)), hex(plain));
}

// "Да" is C4 E0 in Windows-1251; with the keys 8 and 9 that is CC E9, stored
// reversed after the filler 33.
TEST(ScrambledLine, KnownVectorInEitherCase)
{
    EXPECT_EQ(tasks::unscrambleLine(QStringLiteral("33e9cc")), QStringLiteral("Да"));
    EXPECT_EQ(tasks::unscrambleLine(QStringLiteral("33E9CC")), QStringLiteral("Да"));
    EXPECT_EQ(tasks::unscrambleLine(QStringLiteral("fFe9Cc")), QStringLiteral("Да"));
    const std::optional<QString> stored = tasks::scrambleLine(QStringLiteral("Да"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->size(), 6);
    EXPECT_EQ(stored->mid(2), QStringLiteral("e9cc"));
}

TEST(ScrambledLine, EmptyAndFillerOnlyLinesAreTheEmptyText)
{
    EXPECT_EQ(tasks::unscrambleLine(QString()), QString());
    EXPECT_EQ(tasks::unscrambleLine(QStringLiteral("7f")), QString());
    EXPECT_EQ(tasks::scrambleLine(QString()), QString());
}

// A line that is not hex text was never scrambled by the authoring tool: its
// own Windows-1251 bytes go through the rule, so the student sees its
// characters' count less the filler instead of an empty condition.
TEST(ScrambledLine, ALineThatIsNotHexIsUnscrambledAsItsOwnBytes)
{
    const QString valid = *tasks::scrambleLine(QStringLiteral("Пример: 2 -5"));
    const QString notHex[] = {
        QStringLiteral("33e9c"),                        // odd length
        QStringLiteral("33e9cg"),                       // not a hex digit
        QStringLiteral("33 e9 cc"),                     // spaces
        QStringLiteral("0x33e9cc"),
        QStringLiteral(" ") + valid,
        valid + QStringLiteral("\r"),
        valid + QStringLiteral("\n"),                  // "$" alone would let it through
        QStringLiteral("Пример: 2 -5"),                 // a plain line
        QStringLiteral("ааbb"),                         // Cyrillic letters
    };
    for (const QString &line : notHex) {
        const QByteArray bytes = QStringEncoder("windows-1251").encode(line);
        const QString expected = QStringDecoder("windows-1251").decode(tasks::unscrambleBytes(bytes));
        EXPECT_EQ(tasks::unscrambleLine(line), expected) << line.toStdString();
        EXPECT_EQ(tasks::unscrambleLine(line).size(), line.size() - 1) << line.toStdString();
    }
    // A plain line scrambled as its own bytes: the filler first, then the
    // keyed bytes reversed; "xДа" gives "Да" back.
    const QByteArray plainStored = tasks::scrambleBytes(QByteArray("\xC4\xE0"), 'x');
    EXPECT_EQ(tasks::unscrambleLine(QStringDecoder("windows-1251").decode(plainStored)), QStringLiteral("Да"));
    EXPECT_EQ(tasks::unscrambleLine(valid), QStringLiteral("Пример: 2 -5"));
}

TEST(ScrambledLine, EveryWindows1251CharacterRoundTripsAsLowerCaseHex)
{
    static const QRegularExpression lowerHex(QStringLiteral("^[0-9a-f]*$"));
    const QString everyCharacter = QStringDecoder("windows-1251").decode(allByteValues());
    ASSERT_EQ(everyCharacter.size(), 256);
    const QString texts[] = {
        everyCharacter,
        QStringLiteral("\r\n"),
        QString(QChar(0x98)),
        QStringLiteral("при a != 0 – „x = “ и корена…"),
        QStringLiteral("    cout << \"няма решение\" << endl;"),
        QStringLiteral(" "),
    };
    for (const QString &text : texts) {
        const std::optional<QString> stored = tasks::scrambleLine(text);
        ASSERT_TRUE(stored) << text.toStdString();
        EXPECT_TRUE(lowerHex.match(*stored).hasMatch()) << stored->toStdString();
        EXPECT_EQ(stored->size(), 2 * (text.size() + 1));
        EXPECT_EQ(tasks::unscrambleLine(*stored), text);
        EXPECT_EQ(tasks::unscrambleLine(stored->toUpper()), text);
        EXPECT_EQ(tasks::scrambleLine(text), stored) << "the same text gives the same stored form";
    }
}

TEST(ScrambledLine, TextsOutsideWindows1251AreRefusedNamingTheCharacter)
{
    const struct
    {
        QString text;
        QString outside;  // the first character Windows-1251 cannot hold
    } cases[] = {
        {QStringLiteral("при a ≠ 0"), QStringLiteral("≠")},
        {QStringLiteral("ax² + bx ≠ 0"), QStringLiteral("²")},
        {QStringLiteral("усмивка \U0001F600"), QStringLiteral("\U0001F600")},
        {QStringLiteral("x") + QChar(0xD800), QString(QChar(0xD800))},  // a lone surrogate
    };
    for (const auto &c : cases) {
        EXPECT_FALSE(tasks::scrambleLine(c.text)) << c.text.toStdString();
        EXPECT_EQ(tasks::firstCharacterOutsideWindows1251(c.text), c.outside) << c.text.toStdString();
    }
    EXPECT_EQ(tasks::firstCharacterOutsideWindows1251(QStringLiteral("Всичко – „наред“… №5")), QString());
    EXPECT_EQ(tasks::firstCharacterOutsideWindows1251(QString()), QString());
}

} // namespace
