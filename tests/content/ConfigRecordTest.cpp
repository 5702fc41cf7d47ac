/*
 * Checks the fixed 100-byte form of one configuration record and the rules for its text field. The
 * bytes hold forty little-endian 16-bit values, a little-endian 32-bit count at byte 80, a length
 * byte at 84 and 15 text bytes from 85. Each text byte is the Windows-1251 code of a character
 * XORed with textKey of its 1-based position. encodeRecordText fills the record's text and reports
 * whether the text fitted, and toBytes writes the record out. fromBytes and decodeRecordText read
 * it back, and the tests here expect that trip to return the same values, count and text.
 */
#include "content/ConfigRecord.h"

#include <gtest/gtest.h>

using content::ConfigRecord;

TEST(ConfigRecord, LaysOutValuesCountLengthAndTextLittleEndian)
{
    ConfigRecord r;
    r.values[0] = 1;
    r.values[1] = -2;
    // The last value, index 39, sits at bytes 78 and 79, which is 39 × 2; the count follows it at
    // byte 80.
    r.values[39] = 0x1234;
    // Four distinct bytes, so the test shows their order: 0x04 is expected at byte 80 and 0x01 at
    // byte 83.
    r.count = 0x01020304;
    ASSERT_TRUE(content::encodeRecordText(r, QStringLiteral("AB")));
    const QByteArray b = r.toBytes();
    ASSERT_EQ(b.size(), 100);
    EXPECT_EQ(uchar(b[0]), 0x01);
    EXPECT_EQ(uchar(b[1]), 0x00);
    // -2 as a 16-bit two's-complement value is 0xFFFE, written low byte first as FE FF.
    EXPECT_EQ(uchar(b[2]), 0xFE);
    EXPECT_EQ(uchar(b[3]), 0xFF);
    EXPECT_EQ(uchar(b[78]), 0x34);
    EXPECT_EQ(uchar(b[79]), 0x12);
    EXPECT_EQ(uchar(b[80]), 0x04);
    EXPECT_EQ(uchar(b[83]), 0x01);
    // Byte 84 is the text length, 2 for "AB", in characters and not bytes.
    EXPECT_EQ(uchar(b[84]), 2);
    // Character i is its code XOR the key of position i.
    EXPECT_EQ(uchar(b[85]), uchar('A') ^ content::textKey(1));
    EXPECT_EQ(uchar(b[86]), uchar('B') ^ content::textKey(2));
    // Text bytes past the length are expected to be zero, even though the key is not applied to
    // them.
    EXPECT_EQ(uchar(b[87]), 0);

    const ConfigRecord back = ConfigRecord::fromBytes(b);
    EXPECT_EQ(back.values, r.values);
    EXPECT_EQ(back.count, r.count);
    EXPECT_EQ(content::decodeRecordText(back), QStringLiteral("AB"));
}

TEST(ConfigRecord, TextKeysFollowOffsetAndModulus)
{
    for (int i = 1; i <= 15; ++i)
        EXPECT_EQ(content::textKey(i), (i + content::kTextKeyOffset) % content::kTextKeyModulus);
    EXPECT_NE(content::textKey(1), content::textKey(2));
}

TEST(ConfigRecord, CyrillicTextRoundTripsThroughWindows1251)
{
    ConfigRecord r;
    ASSERT_TRUE(content::encodeRecordText(r, QStringLiteral("Урок_1")));
    EXPECT_EQ(r.textLength, 6);
    // "У" is 0xD3 in Windows-1251.
    EXPECT_EQ(r.text[0], 0xD3 ^ content::textKey(1));
    EXPECT_EQ(content::decodeRecordText(r), QStringLiteral("Урок_1"));
}

TEST(ConfigRecord, RejectsTextThatDoesNotFit)
{
    ConfigRecord r;
    ASSERT_TRUE(content::encodeRecordText(r, QStringLiteral("KEEP")));
    // A failing encode must leave the record's earlier text in place, as the check below "KEEP"
    // shows: sixteen characters is one too many.
    EXPECT_FALSE(content::encodeRecordText(r, QString(16, QLatin1Char('x'))));
    // These characters have no Windows-1251 code, so the encoding is refused rather than replaced.
    EXPECT_FALSE(content::encodeRecordText(r, QStringLiteral("日本")));
    EXPECT_EQ(content::decodeRecordText(r), QStringLiteral("KEEP"));
}

TEST(ConfigRecord, LengthByteAboveFifteenReadsOnlyTheField)
{
    QByteArray b(100, '\0');
    // A length of 200 is more than the field holds; decoding is expected to stop at the 15 bytes
    // of the field.
    b[84] = char(200);
    for (int i = 0; i < 15; ++i)
        b[85 + i] = char('a' ^ content::textKey(i + 1));
    const ConfigRecord r = ConfigRecord::fromBytes(b);
    EXPECT_EQ(content::decodeRecordText(r), QString(15, QLatin1Char('a')));
}

TEST(ConfigRecord, WrongSizeGivesAnEmptyRecord)
{
    // 99 bytes, one short of a record: the whole input is dropped, not only the missing tail.
    const ConfigRecord r = ConfigRecord::fromBytes(QByteArray(99, '\x7f'));
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.textLength, 0);
}

// The text field holds 15 bytes: a 15-character code fits (Cyrillic too, one
// byte each in Windows-1251), a 16th character does not.
TEST(ConfigRecord, FifteenCharactersFitSixteenDoNot)
{
    const std::pair<QString, bool> cases[] = {
        {QString(15, QLatin1Char('x')), true},
        {QStringLiteral("Урок_по_Си_2026"), true},
        {QString(14, QLatin1Char('x')), true},
        {QString(16, QLatin1Char('x')), false},
        {QStringLiteral("Урок_по_Си_2026a"), false},
    };
    for (const auto &[text, fits] : cases) {
        ConfigRecord r;
        // A refused text leaves the fresh record untouched, so it decodes as "" and keeps a length
        // of 0.
        EXPECT_EQ(content::encodeRecordText(r, text), fits) << text.toStdString();
        EXPECT_EQ(content::decodeRecordText(r).toStdString(), fits ? text.toStdString() : "");
        EXPECT_EQ(r.textLength, fits ? text.size() : 0) << text.toStdString();
    }
}
