/*
 * Multiplies the page count that sysconf reports by the page size; a failed or nonpositive answer
 * gives 0.
 */
#include "platform/system_memory.h"

#include <unistd.h>

std::uint64_t physicalMemoryBytes()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0)
        return 0;
    return std::uint64_t(pages) * std::uint64_t(pageSize);
}
