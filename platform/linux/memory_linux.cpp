#include "platform/memory.h"

#include <malloc.h>

namespace platform {

void reuseLargeBlocks()
{
    // Blocks up to the largest window buffer (1200 x 1200 pixels, 5.5 MiB) come from the heap, not
    // from a mapping of their own that is returned whole when freed; and free memory at the heap's
    // top goes back to the system only beyond 32 MiB: room for the six cached sizes of the largest
    // planet (11 MiB), which a run of new sizes frees and makes again.
    constexpr int kLargestBlock = 8 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargestBlock);
    mallopt(M_TRIM_THRESHOLD, 4 * kLargestBlock);
}

} // namespace platform
