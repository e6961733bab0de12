// A 64-bit hash of words and bytes, for knowing that two pictures are made alike.
#ifndef ORVANE_FINGERPRINT_H
#define ORVANE_FINGERPRINT_H

#include "PlatformOnly.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace orvane_platform {

class Fingerprint {
public:
    Fingerprint& add(uint64_t word)
    {
        // Multiply and fold: every bit of the word reaches every bit of the hash.
        hash = (hash ^ word) * 0x9e3779b97f4a7c15ull;
        hash ^= hash >> 29;
        return *this;
    }

    Fingerprint& addBytes(const void* bytes, size_t size)
    {
        const unsigned char* p = static_cast<const unsigned char*>(bytes);
        for (; size >= 8; p += 8, size -= 8) {
            uint64_t word;
            memcpy(&word, p, 8);
            add(word);
        }
        uint64_t last = size;
        for (size_t i = 0; i < size; i++)
            last = last << 8 | p[i];
        return add(last);
    }

    uint64_t value() const { return hash; }

private:
    uint64_t hash = 0x6a09e667f3bcc908ull;
};

} // namespace orvane_platform

#endif
