/*
 * Loads a regular file into one heap buffer and answers path questions for raylib's file
 * functions. In the loader a single ok flag carries the outcome through the checks, the allocation
 * and the read loop, so every path after a successful open reaches the one close. Failures leave a
 * reason, a null buffer and size 0.
 */
#include "formats/FileReading.h"

#include "raylib.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <strings.h>

namespace orvane_platform {

bool readFileBytes(const char* fileName, size_t largest, Allocated* bytes, size_t* size, std::string* reason)
{
    bytes->reset();
    *size = 0;
    // Opened without blocking, so a FIFO or device is refused at once instead of waiting for a
    // writer; the size is taken from the open file, so it is the one read below.
    const int fd = open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = strerror(errno);
        return false;
    }
    struct stat st;
    bool ok = fstat(fd, &st) == 0;
    if (!ok) {
        *reason = strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        ok = false;
        *reason = S_ISDIR(st.st_mode) ? "a directory, not a file" : "not a regular file";
    } else if (st.st_size < 0 || (unsigned long long)st.st_size > largest) {
        ok = false;
        *reason = "larger than " + std::to_string(largest >> 20) + " MB";
    } else {
        // Clears only O_NONBLOCK and keeps the other status flags; the loop below treats EAGAIN as
        // a failure.
        ok = fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) == 0;
        if (!ok)
            *reason = strerror(errno);
    }
    if (ok) {
        bytes->reset(static_cast<unsigned char*>(allocate((size_t)st.st_size, 1, reason)));
        ok = *bytes != nullptr;
    }
    size_t done = 0;
    // A read may return fewer bytes than asked, so each pass continues at done. Zero bytes before
    // the end means the file shrank after fstat.
    while (ok && done < (size_t)st.st_size) {
        const ssize_t got = read(fd, bytes->get() + done, (size_t)st.st_size - done);
        if (got < 0 && errno == EINTR)
            continue;
        ok = got > 0;
        if (!ok)
            *reason = got < 0 ? strerror(errno) : "shorter than its size";
        if (ok)
            done += (size_t)got;
    }
    close(fd);
    if (ok) {
        *size = done;
    } else {
        bytes->reset();
    }
    return ok;
}

} // namespace orvane_platform

using namespace orvane_platform;

bool FileExists(const char* fileName)
{
    struct stat st;
    // Directories count as existing too.
    return fileName != nullptr && stat(fileName, &st) == 0;
}

bool IsFileExtension(const char* fileName, const char* ext)
{
    if (fileName == nullptr || ext == nullptr)
        return false;
    // Only the last dot counts: "a.tar.gz" gives ".gz", so ext must include its dot.
    const char* dot = strrchr(fileName, '.');
    return dot != nullptr && strcasecmp(dot, ext) == 0;
}
