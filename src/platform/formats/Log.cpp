// raylib's log: lines on standard output from the level set on, and a count of every warning for
// the tests.
#include "formats/Log.h"

#include "raylib.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace orvane_platform {
namespace {

int logLevel = LOG_INFO;
int warningCounter = 0;

// One write of the whole line to standard output. A write that fails (a closed descriptor, a pipe
// whose reader has gone, a full disk) loses the line and nothing else: it is neither retried
// nor kept, so the frame goes on.
void writeLogLine(const char* prefix, const char* text, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int textBytes = vsnprintf(nullptr, 0, text, copy);
    va_end(copy);
    if (textBytes < 0)
        return;
    std::string line(prefix);
    const size_t at = line.size();
    line.resize(at + (size_t)textBytes + 1);
    vsnprintf(&line[at], (size_t)textBytes + 1, text, args);
    line.back() = '\n';
    const ssize_t written = write(STDOUT_FILENO, line.data(), line.size());
    (void)written;
}

} // namespace

int warningsLogged()
{
    return warningCounter;
}

} // namespace orvane_platform

using namespace orvane_platform;

void SetTraceLogLevel(int logType)
{
    logLevel = logType;
}

void TraceLog(int logType, const char* text, ...)
{
    if (logType == LOG_WARNING)
        warningCounter++;
    if (logType >= logLevel && text != nullptr) {
        const char* prefix = "";
        switch (logType) {
        case LOG_TRACE: prefix = "TRACE: "; break;
        case LOG_DEBUG: prefix = "DEBUG: "; break;
        case LOG_INFO: prefix = "INFO: "; break;
        case LOG_WARNING: prefix = "WARNING: "; break;
        case LOG_ERROR: prefix = "ERROR: "; break;
        case LOG_FATAL: prefix = "FATAL: "; break;
        default: break;
        }
        va_list args;
        va_start(args, text);
        writeLogLine(prefix, text, args);
        va_end(args);
    }
}
