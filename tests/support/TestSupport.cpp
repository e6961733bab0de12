/*
 * Independent helpers for tests that draw or deal with the operating system: a hidden window
 * opened on first need, pixel reads, an ended process id, a folder listing and a file size limit
 * tied to an object's lifetime.
 */
#include "TestSupport.h"

#include "platform_testing.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace orvane_test {

void ensureWindow()
{
    if (IsWindowReady())
        return;
    platform_testing::setKeepWindowOnClose(true);
    platform_testing::setFramePacing(false);
    platform_testing::setScriptedInput(true);
    // Has to precede InitWindow, which applies the flags while creating the window.
    SetConfigFlags(FLAG_WINDOW_HIDDEN);
    InitWindow(1024, 768, "orvane64 tests");
}

Color pixelAt(const Image& image, int x, int y)
{
    Color c = {0, 0, 0, 0};
    if (image.data == nullptr || x < 0 || y < 0 || x >= image.width || y >= image.height)
        return c;
    const unsigned char* p = static_cast<const unsigned char*>(image.data);
    // Counts pixels, not bytes: at x 3, y 2 in an RGBA image 10 wide, i is 23 and the bytes are 92
    // to 95.
    const int i = y * image.width + x;
    switch (image.format) {
    case UNCOMPRESSED_GRAYSCALE: return Color{p[i], p[i], p[i], 255};
    case UNCOMPRESSED_GRAY_ALPHA: return Color{p[2 * i], p[2 * i], p[2 * i], p[2 * i + 1]};
    case UNCOMPRESSED_R8G8B8: return Color{p[3 * i], p[3 * i + 1], p[3 * i + 2], 255};
    case UNCOMPRESSED_R8G8B8A8: return Color{p[4 * i], p[4 * i + 1], p[4 * i + 2], p[4 * i + 3]};
    default: return c;
    }
}

bool sameColor(Color a, Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

pid_t endedProcessId()
{
    const pid_t ended = fork();
    if (ended == 0) {
        // Unlike exit, this skips the exit handlers and buffered output the child inherited from
        // the test process.
        _exit(0);
    }
    // Waiting reaps the child, so not even a zombie keeps the id; a failed fork or wait gives -1.
    return ended > 0 && waitpid(ended, nullptr, 0) == ended ? ended : -1;
}

std::set<std::string> namesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &previous);
    // By default this signal ends the process when a write passes the limit; ignored, the write
    // fails with an error instead.
    previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = previous;
    // The hard limit stays as it was, so the destructor can raise the soft one again without
    // privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);
}

} // namespace orvane_test
