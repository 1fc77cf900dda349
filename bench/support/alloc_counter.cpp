// SPDX-License-Identifier: MIT
#include "bench/support/alloc_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// The C library's allocator under its own names; the public names below replace it
// for the whole process (the C library routes its own allocations through them too).
extern "C" {
// The replacements below must forward to these names; calling malloc from inside malloc would
// recurse without end.
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);
void __libc_free(void*);
}

namespace {
// Both atomics are constant-initialised, so allocations made before main, while other globals are
// still being constructed, are counted correctly.
std::atomic<long> gAllocations{0};
std::atomic<bool> gWatching{false};
// Runs before the forwarded call, so a request that then fails is counted too. Relaxed order is
// enough because no other data is published through these variables. Nothing called from here may
// allocate, or it would re-enter count().
void count() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (gWatching.load(std::memory_order_relaxed)) paw::bench::allocationWatched();
}
}  // namespace

extern "C" {

void* malloc(std::size_t size) {
    count();
    return __libc_malloc(size);
}

void* calloc(std::size_t n, std::size_t size) {
    count();
    return __libc_calloc(n, size);
}

void* realloc(void* p, std::size_t size) {
    count();
    return __libc_realloc(p, size);
}

void* reallocarray(void* p, std::size_t n, std::size_t size) {
    // Rejects a product that would wrap round to a small size; p stays valid and nothing is
    // counted. Testing size first avoids dividing by zero.
    if (size && n > static_cast<std::size_t>(-1) / size) {
        errno = ENOMEM;
        return nullptr;
    }
    count();
    return __libc_realloc(p, n * size);
}

void free(void* p) { __libc_free(p); }

void* memalign(std::size_t alignment, std::size_t size) {
    count();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    // With 8-byte pointers, 12 fails the first test and 24 the second, as 24 & 23 is 16. Errors
    // are returned, and *out is left untouched.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    count();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(std::size_t size) {
    count();
    return __libc_memalign(4096, size);
}

}  // extern "C"

// A running total that is never reset and that frees do not lower; the cost of a stretch is the
// difference between two readings.
long paw::bench::allocations() { return gAllocations.load(std::memory_order_relaxed); }
void paw::bench::watchAllocations(bool on) { gWatching.store(on, std::memory_order_relaxed); }
// Being noinline with a volatile asm keeps the calls from being optimised away, so a breakpoint
// here is hit.
[[gnu::noinline]] void paw::bench::allocationWatched() { asm volatile(""); }
