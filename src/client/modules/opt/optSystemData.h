// What the system page edits: backup interval, the layout reset, the type of
// a new window and the shared-file switches at start.
#pragma once

#include <cstdint>

class CoptSystemData {
  public:
    std::int32_t m_nBackupInterval = 0;
    std::int32_t m_nResetLayout = 0;
    std::int32_t m_nNewType = 0;  // FRAME NewType minus 1
    // Kept by the system page; the manager does not transfer it.
    std::int32_t m_nPageValue = 0;
    std::int32_t m_nDownloadOnBoot = 1;
    std::int32_t m_nDLOnBootShowMsg = 1;

    bool operator==(const CoptSystemData&) const = default;
};
