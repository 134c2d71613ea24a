/*
 * Sets glibc's malloc thresholds through mallopt and trims the heap on request; where those
 * options are not defined, both functions do nothing.
 */
#include "platform/memory_reuse.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

void keepFreedMemoryForReuse()
{
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);  // the largest glibc takes
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
#endif
}

void giveFreedMemoryBack()
{
#ifdef M_MMAP_THRESHOLD
    malloc_trim(0);
#endif
}
