// Memory whose size comes from a file or can be large. Each request is checked for overflow and
// may fail (the browser's heap is finite); the caller then takes its own fallback (an empty
// image, the default cube, the default font). The memory comes from RL_CALLOC, zeroed, so game
// code may RL_FREE it as it frees whatever raylib hands out.
#ifndef ORVANE_ALLOCATION_H
#define ORVANE_ALLOCATION_H

#include "PlatformOnly.h"
#include "raylib.h"

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>

namespace orvane_platform {

// count elements of elementBytes (at least one byte), or nullptr with *failure saying why.
void* allocate(size_t count, size_t elementBytes, std::string* failure);
// The same, the failure logged as one warning naming what the memory was for.
void* allocate(size_t count, size_t elementBytes, const char* what);

template <typename T>
T* allocateArray(size_t count, const char* what)
{
    return static_cast<T*>(allocate(count, sizeof(T), what));
}

struct FreeDeleter {
    void operator()(void* memory) const { RL_FREE(memory); }
};
// An allocation freed when it goes out of scope.
using Allocated = std::unique_ptr<unsigned char, FreeDeleter>;

} // namespace orvane_platform

#endif
