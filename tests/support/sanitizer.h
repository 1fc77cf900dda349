// SPDX-License-Identifier: MIT
#pragma once
// Whether this build is instrumented by AddressSanitizer (GCC and Clang say it differently).
#if defined(__SANITIZE_ADDRESS__)
#define PAW_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PAW_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef PAW_ADDRESS_SANITIZER
#define PAW_ADDRESS_SANITIZER 0
#endif
