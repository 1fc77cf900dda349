#pragma once
// Counts heap allocations of the benchmark binary (the global allocation functions
// are replaced in alloc_counter.cpp), so a benchmark can report allocations per frame.
namespace paw::bench {

long allocations();

}  // namespace paw::bench
