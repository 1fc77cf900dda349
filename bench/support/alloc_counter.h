// SPDX-License-Identifier: MIT
#pragma once
// Counts heap allocations of the benchmark binary at the C allocator: malloc, calloc,
// realloc and the aligned allocators are replaced in alloc_counter.cpp (forwarding to
// the C library's own), so every allocation is counted whoever makes it: operator
// new, SDL, SQLite, the font and image libraries, on any thread.
namespace paw::bench {

long allocations();
/// While on, every allocation calls allocationWatched(): a debugger's breakpoint there
/// shows who allocates (PAW_WATCH_ALLOCATIONS=1 turns it on in the measured frames).
void watchAllocations(bool on);
void allocationWatched();

}  // namespace paw::bench
