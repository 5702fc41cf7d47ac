/*
 * Registers the five fuzz targets by name for lookup by findTarget().
 */
#include "FuzzTargets.h"

#include <array>

namespace fuzz {

std::span<const Target> targets()
{
    static const std::array<Target, 5> all{{
        {"config_reader", configReader},
        {"settings_text", settingsText},
        {"settings_ufg", settingsConfigFile},
        {"scrambler", scrambler},
        {"lesson_package", lessonPackage},
    }};
    return all;
}

// Linear search over the names; nullptr when none matches.
const Target *findTarget(QStringView name)
{
    for (const Target &t : targets())
        if (name == QLatin1StringView(t.name))
            return &t;
    return nullptr;
}

} // namespace fuzz
