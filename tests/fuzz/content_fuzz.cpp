// SPDX-License-Identifier: MIT
// libFuzzer target: the template and scene loader (see scripts/fuzz.sh).
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/support/fuzz_inputs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    paw::test::loadContentInput(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
