#pragma once

namespace platform {

// True when an argument asks for the usage text ("--help" or "-h"). The
// programs check this before they start Qt's GUI, so the usage text needs no
// display.
bool asksForHelp(int argc, const char *const argv[]);

} // namespace platform
