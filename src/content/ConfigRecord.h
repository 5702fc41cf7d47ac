#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <cstdint>

namespace content {

// The lesson configuration file CODE.UFG: six records of 100 bytes.
inline constexpr int kRecordSize = 100;
inline constexpr int kRecordCount = 6;
inline constexpr int kConfigFileSize = kRecordSize * kRecordCount;
inline constexpr int kRecordValues = 40;
inline constexpr int kRecordTextSize = 15;

// The record text is scrambled: character i (from 1) is its Windows-1251 code
// XOR ((i + offset) mod modulus). The player and the settings tool share these.
inline constexpr int kTextKeyOffset = 43;
inline constexpr int kTextKeyModulus = 97;

inline constexpr const char *kConfigSuffix = ".UFG";

// One 100-byte record: 40 signed 16-bit values, a signed 32-bit count, a text
// length byte and 15 bytes of scrambled text; integers little-endian.
struct ConfigRecord
{
    std::array<std::int16_t, kRecordValues> values{};
    std::int32_t count = 0;
    std::uint8_t textLength = 0;
    std::array<std::uint8_t, kRecordTextSize> text{};

    // `bytes` must hold exactly kRecordSize bytes.
    static ConfigRecord fromBytes(QByteArrayView bytes);
    QByteArray toBytes() const;
};

std::uint8_t textKey(int position);

// The record's text, unscrambled; a length byte above 15 reads 15 characters.
QString decodeRecordText(const ConfigRecord &record);

// Stores `text` scrambled in the record. Fails (returning false, record
// unchanged) when the text is longer than 15 characters or has a character
// outside Windows-1251.
bool encodeRecordText(ConfigRecord &record, const QString &text);

} // namespace content
