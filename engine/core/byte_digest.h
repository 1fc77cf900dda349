// SPDX-License-Identifier: MIT
#pragma once
// A fast 128-bit digest of bytes: multiply-rotate mixing of 8-byte words, the bulk of
// the input in four independent lanes so that the processor works on them side by side
// (a megabyte in about a tenth of a millisecond). Two 64-bit results, wide enough that
// changed bytes are never taken for the same ones by chance. Not meant to resist
// forgery: whoever can write the cache can write the content too.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace paw {

class ByteDigest {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        word(n);  // the length first, so concatenations cannot collide
        if (n >= 32) {
            std::uint64_t lanes[4] = {a_ + kPrime1 + kPrime2, a_ + kPrime2, b_, b_ - kPrime1};
            for (; n >= 32; p += 32, n -= 32) {
                for (int i = 0; i < 4; ++i) lanes[i] = round(lanes[i], load(p + 8 * i));
            }
            for (std::uint64_t lane : lanes) word(lane);
        }
        for (; n >= 8; p += 8, n -= 8) word(load(p));
        std::uint64_t tail = 0;
        std::memcpy(&tail, p, n);
        word(tail);
    }
    void text(std::string_view s) { bytes(s.data(), s.size()); }
    void word(std::uint64_t w) {
        a_ = round(a_, w);
        b_ = round(b_ ^ a_, w ^ 0x94D049BB133111EBull);
    }
    /// 32 hex digits.
    std::string hex() const {
        char out[33];
        std::snprintf(out, sizeof out, "%016llx%016llx", static_cast<unsigned long long>(finish(a_)),
                      static_cast<unsigned long long>(finish(b_ ^ a_)));
        return out;
    }
    /// One 64-bit word of the result: a checksum.
    std::uint64_t value() const { return finish(a_) ^ (finish(b_ ^ a_) * kPrime1); }

    static std::uint64_t of(const void* data, std::size_t n) {
        ByteDigest d;
        d.bytes(data, n);
        return d.value();
    }

private:
    static constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull, kPrime2 = 0xC2B2AE3D27D4EB4Full;
    std::uint64_t a_ = 0x243F6A8885A308D3ull, b_ = 0x13198A2E03707344ull;
    static std::uint64_t rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
    static std::uint64_t round(std::uint64_t acc, std::uint64_t w) { return rotl(acc + w * kPrime2, 31) * kPrime1; }
    static std::uint64_t load(const unsigned char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    }
    static std::uint64_t finish(std::uint64_t x) {
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDull;
        x ^= x >> 33;
        return x;
    }
};

}  // namespace paw
