/*
 * Checks a count times an element size for overflow and against a limit that tests can set, takes
 * the block zeroed from RL_CALLOC, and turns a failure into a text that the caller receives or
 * that is logged as a warning.
 */
#include "formats/Allocation.h"

#include "platform_testing.h"
#include "raylib.h"

#include <string>

namespace orvane_platform {
namespace {

// Test hook: requests past this many bytes fail as if the heap were full (0: no limit).
size_t allocationLimit = 0;

} // namespace

void* allocate(size_t count, size_t elementBytes, std::string* failure)
{
    size_t bytes = 0;
    if (__builtin_mul_overflow(count, elementBytes, &bytes)) {
        *failure = "a size past the address space";
        return nullptr;
    }
    // A request for nothing becomes one byte, so a null result can only mean failure.
    if (bytes == 0)
        bytes = 1;
    void* memory = allocationLimit != 0 && bytes > allocationLimit ? nullptr : RL_CALLOC(bytes, 1);
    if (memory == nullptr)
        *failure = "no memory for " + std::to_string(bytes) + " bytes";
    return memory;
}

void* allocate(size_t count, size_t elementBytes, const char* what)
{
    std::string failure;
    void* memory = allocate(count, elementBytes, &failure);
    if (memory == nullptr)
        TraceLog(LOG_WARNING, "MEMORY: %s: %s", what, failure.c_str());
    return memory;
}

} // namespace orvane_platform

void platform_testing::limitAllocations(size_t bytes)
{
    orvane_platform::allocationLimit = bytes;
}
