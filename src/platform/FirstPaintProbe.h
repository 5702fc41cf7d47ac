#pragma once

class QCoreApplication;

namespace platform {

// For the start-up benchmark (bench/): when the environment variable
// DALP_FIRST_PAINT_LOG names a file, the moment the program's first window has
// been painted and handed to the window system is written there once, as
// nanoseconds of the monotonic clock followed by a line feed. Without the
// variable nothing is installed, so the player pays one environment look-up.
void installFirstPaintProbe(QCoreApplication &app);

} // namespace platform
