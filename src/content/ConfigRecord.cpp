/*
 * Converts a 100-byte configuration record between raw bytes and the ConfigRecord struct, and
 * scrambles or unscrambles its text field. fromBytes and toBytes place the fields at fixed
 * little-endian offsets. decodeRecordText and encodeRecordText XOR each text byte with textKey of
 * its 1-based position, so applying the same key twice gives back the original byte.
 */
#include "ConfigRecord.h"

#include "TextFile.h"

#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>

namespace content {

namespace {
// The 40 16-bit values fill bytes 0 to 79, so the count starts right after them. The static_assert
// below stops the build if these offsets and the 15 text bytes do not add up to 100.
constexpr int kCountOffset = kRecordValues * 2;      // 80
constexpr int kLengthOffset = kCountOffset + 4;      // 84
constexpr int kTextOffset = kLengthOffset + 1;       // 85
static_assert(kTextOffset + kRecordTextSize == kRecordSize);
} // namespace

ConfigRecord ConfigRecord::fromBytes(QByteArrayView bytes)
{
    ConfigRecord r;
    // Any other size yields an all-zero record, and nothing is read from the view.
    if (bytes.size() != kRecordSize)
        return r;
    const auto *data = reinterpret_cast<const uchar *>(bytes.data());
    for (int c = 0; c < kRecordValues; ++c)
        r.values[c] = qFromLittleEndian<std::int16_t>(data + 2 * c);
    r.count = qFromLittleEndian<std::int32_t>(data + kCountOffset);
    r.textLength = data[kLengthOffset];
    std::copy_n(data + kTextOffset, kRecordTextSize, r.text.begin());
    return r;
}

QByteArray ConfigRecord::toBytes() const
{
    QByteArray bytes(kRecordSize, '\0');
    auto *data = reinterpret_cast<uchar *>(bytes.data());
    for (int c = 0; c < kRecordValues; ++c)
        qToLittleEndian<std::int16_t>(values[c], data + 2 * c);
    qToLittleEndian<std::int32_t>(count, data + kCountOffset);
    data[kLengthOffset] = textLength;
    std::copy(text.begin(), text.end(), data + kTextOffset);
    return bytes;
}

std::uint8_t textKey(int position)
{
    // Example: position 1 gives (1 + 43) % 97 = 44, and position 15 gives 58.
    return std::uint8_t((position + kTextKeyOffset) % kTextKeyModulus);
}

QString decodeRecordText(const ConfigRecord &record)
{
    const int n = std::min<int>(record.textLength, kRecordTextSize);
    QByteArray plain(n, '\0');
    // Positions count from 1, so text[0] is keyed with textKey(1).
    for (int i = 1; i <= n; ++i)
        plain[i - 1] = char(record.text[i - 1] ^ textKey(i));
    return QStringDecoder("windows-1251").decode(plain);
}

bool encodeRecordText(ConfigRecord &record, const QString &text)
{
    const std::optional<QByteArray> encoded = toWindows1251Exactly(text);
    // Both checks return before the record is touched, which keeps it unchanged on failure.
    if (!encoded)
        return false;
    const QByteArray &plain = *encoded;
    if (plain.size() > kRecordTextSize)
        return false;
    // Clearing first keeps the bytes past the new length at zero, instead of leaving scrambled
    // characters from an earlier, longer text.
    record.text.fill(0);
    record.textLength = std::uint8_t(plain.size());
    for (int i = 1; i <= plain.size(); ++i)
        record.text[i - 1] = std::uint8_t(uchar(plain[i - 1]) ^ textKey(i));
    return true;
}

} // namespace content
