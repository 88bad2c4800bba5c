#pragma once
// How the process's heap treats large blocks.

namespace platform {

// Pictures and window buffers of a few megabytes come and go with every new size of the planet.
// Kept in the heap when freed, the next one reuses memory the process already has, instead of
// fresh pages the system must hand out one by one (a large share of a resize step on some
// machines). Called once at start, before anything large is allocated.
void reuseLargeBlocks();

} // namespace platform
