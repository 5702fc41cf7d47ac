/*
 * Finds a flag number in kFlagMeanings by linear search and returns its UTF-8 description, or the
 * fixed "not used" text when no row matches.
 */
#include "FeatureFlags.h"

#include <algorithm>

namespace content {

QString flagMeaning(int k)
{
    const auto *row = std::find_if(std::begin(kFlagMeanings), std::end(kFlagMeanings),
                                   [k](const FlagMeaning &m) { return int(m.flag) == k; });
    return row != std::end(kFlagMeanings) ? QString::fromUtf8(row->meaning) : QStringLiteral("(не се използва)");
}

} // namespace content
