// Shared helpers for all test executables.
#ifndef ORVANE_TEST_SUPPORT_H
#define ORVANE_TEST_SUPPORT_H

#include "raylib.h"

#include <filesystem>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/types.h>

namespace orvane_test {

// Opens the process's one hidden 1024x768 GL window if it is not open:
// kept across InitWindow/CloseWindow pairs, frame pacing off, scripted input on.
void ensureWindow();

// Pixel (x, y) of an image in any 8-bit format, as RGBA.
Color pixelAt(const Image& image, int x, int y);

// Exact colour comparison for gtest messages.
bool sameColor(Color a, Color b);

// The id of a process that has ended (forked, exited at once and reaped): a stray temporary's
// writer that is gone. -1 when no process could be made.
pid_t endedProcessId();

// The names of the entries in a folder.
std::set<std::string> namesIn(const std::filesystem::path& folder);

// Writes past `bytes` fail (EFBIG, SIGXFSZ ignored) for as long as this lives, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

} // namespace orvane_test

#endif
