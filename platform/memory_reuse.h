#pragma once
// Freed memory stays with the process for its next allocations. A page the
// process touches for the first time costs the system a fault: tens of
// microseconds on a virtual machine, so that a frame's buffers or a
// picture of tens of megabytes, given back when freed and asked for again,
// froze the window for hundreds of milliseconds each time.

// Blocks up to 32 MB come from the heap (larger ones are mapped as before),
// and up to 1 GB of free heap is kept. Call once, first thing in main().
void keepFreedMemoryForReuse();

// Gives the free heap back to the system, all of it: the 1 GB above is kept
// only at the heap's top, while a closed survey's gigabytes lie below blocks
// still in use, which no free() ever returns. Call once a survey is freed.
void giveFreedMemoryBack();
