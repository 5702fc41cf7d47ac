#pragma once

// Drive types, without Qt, so that the system-specific file-system code can
// use them on its own.
namespace platform {

// Drive types with the usual numbering of the file-system query.
enum class DriveType : unsigned char { Unknown = 0, Removable = 1, Fixed = 2, Network = 3, CdRom = 4, RamDisk = 5 };

} // namespace platform
