/*
 * Scans the arguments after the program name for "--help" or "-h".
 */
#include "CommandLine.h"

#include <cstring>

namespace platform {

bool asksForHelp(int argc, const char *const argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return true;
    return false;
}

} // namespace platform
