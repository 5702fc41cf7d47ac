// The two ways a text becomes Windows-1251 bytes: as well as the page allows
// (what the student typed, saved), or exactly or not at all (a lesson code, a
// scrambled task text, which must read back unchanged).
#include "content/TextFile.h"

#include <gtest/gtest.h>

namespace {

struct CodePageCase
{
    const char *text;
    const char *replacing;  // toWindows1251Replacing's bytes
    bool replaced;
    bool exact;             // whether toWindows1251Exactly gives the same bytes, else nothing
};

const CodePageCase kCases[] = {
    {"", "", false, true},
    {"Код_1-а", "\xca\xee\xe4_1-\xe0", false, true},
    {"ѝ", "\xe8", true, false},                  // a letter the page lacks: its base letter
    {"\xd0\xb8\xcc\x86", "\xe9", false, false},  // "и" + combining breve: composed into "й"
    {"a😀b", "a?b", true, false},
    {"\r\n", "\r\n", false, true},
};

TEST(CodePage, ReplacingSavesWhatItCanAndExactlyRefusesWhatItWouldChange)
{
    for (const CodePageCase &c : kCases) {
        const QString text = QString::fromUtf8(c.text);
        bool replaced = !c.replaced;
        EXPECT_EQ(content::toWindows1251Replacing(text, &replaced), QByteArray(c.replacing)) << c.text;
        EXPECT_EQ(replaced, c.replaced) << c.text;
        const std::optional<QByteArray> exact = content::toWindows1251Exactly(text);
        EXPECT_EQ(exact.has_value(), c.exact) << c.text;
        if (exact)
            EXPECT_EQ(*exact, QByteArray(c.replacing)) << c.text;
    }
}

} // namespace
