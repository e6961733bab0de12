// raylib's log: lines on standard output from the level set on, and a count of every warning for
// the tests.
#include "formats/Log.h"

#include "raylib.h"

#include <cstdarg>
#include <cstdio>

namespace orvane_platform {
namespace {

int logLevel = LOG_INFO;
int warningCounter = 0;

} // namespace

int warningsLogged() { return warningCounter; }

} // namespace orvane_platform

using namespace orvane_platform;

void SetTraceLogLevel(int logType) { logLevel = logType; }

void TraceLog(int logType, const char *text, ...)
{
    if (logType == LOG_WARNING) warningCounter++;
    if (logType >= logLevel && text != nullptr) {
        const char *prefix = "";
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
        fputs(prefix, stdout);
        vfprintf(stdout, text, args);
        fputc('\n', stdout);
        fflush(stdout);
        va_end(args);
    }
}
