/*
 * Writes a file under a temporary name and renames it over its target once it is complete. A
 * caller goes through open, stream, close and commit in that order; a failure or the destructor
 * leads to drop, which deletes what was begun. One process-wide record of the temporary lets a
 * signal handler delete it too, so only one ReplacingFile may be open at a time. The rest limits
 * repeated export warnings and claims unused numbered names.
 */
#include "formats/ReplacingFile.h"

#include "raylib.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace orvane_platform {
namespace {

std::string temporaryPathFor(const std::string& path)
{
    static unsigned long writes = 0;
    const std::string tag = ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++writes);
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/file" becomes "a.b/file.tmp-4711-1",
    // with the tag at the end.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + tag;
    return path.substr(0, dot) + tag + path.substr(dot);
}

// "island_3.tmp-4711-2.png" -> 4711; 0 for any other name.
pid_t writerOf(const std::string& name)
{
    // Each search starts only if the previous one succeeded, so a single test for npos on dot
    // covers all three. The 5 is the length of ".tmp-".
    const size_t tag = name.rfind(".tmp-");
    const size_t dash = tag == std::string::npos ? tag : name.find('-', tag + 5);
    const size_t dot = dash == std::string::npos ? dash : name.find('.', dash + 1);
    if (dot == std::string::npos || name.compare(dot, std::string::npos, ".png") != 0 || dash == tag + 5 ||
        dot == dash + 1) {
        return 0;
    }
    const std::string pid = name.substr(tag + 5, dash - tag - 5);
    const std::string count = name.substr(dash + 1, dot - dash - 1);
    // Nine digits at most keep the number within an int and stol from throwing.
    if (pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos ||
        count.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    return (pid_t)std::stol(pid);
}

// The temporaries in the folder whose game has ended; another live game's are never touched.
void removeStrayTemporaries(const std::string& folder)
{
    // The error_code overloads make an unreadable folder end the loop quietly instead of throwing.
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const pid_t writer = writerOf(entry->path().filename().string());
        // kill with signal 0 only asks whether the process exists.
        if (writer > 0 && writer != getpid() && kill(writer, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

void sweepOnce(const std::string& path)
{
    static std::set<std::string> swept;
    const size_t slash = path.find_last_of('/');
    // "a.png" gives ".", "/a.png" gives "/", "world/a.png" gives "world".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (swept.insert(folder).second)
        removeStrayTemporaries(folder);
}

// The temporary being written, for the handler below; `writing` is set only while it is whole.
char temporaryBeingWritten[4096];
// The type a signal handler may portably share with the code it interrupts.
volatile std::sig_atomic_t writing = 0;
const int stopSignals[] = {SIGTERM, SIGINT};
struct sigaction previousActions[2];

// SIGTERM or SIGINT while a temporary is written: remove it, then end as the signal would have.
extern "C" void removeTemporaryAndStop(int signal)
{
    if (writing != 0)
        unlink(temporaryBeingWritten);
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigaction(signal, &action, nullptr);
    // The signal is blocked while its handler runs, so this one takes effect, with the default
    // action, as soon as the handler returns.
    raise(signal);
}

// Until stopWriting, a stop signal removes the temporary first. A signal that was ignored stays so.
void startWriting(const std::string& temporary)
{
    if (temporary.size() >= sizeof(temporaryBeingWritten))
        return;
    // The name is copied before the flag is set, and the handlers come last, so the handler cannot
    // see half a name.
    memcpy(temporaryBeingWritten, temporary.c_str(), temporary.size() + 1);
    writing = 1;
    struct sigaction action = {};
    action.sa_handler = removeTemporaryAndStop;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 2; i++) {
        sigaction(stopSignals[i], nullptr, &previousActions[i]);
        if (previousActions[i].sa_handler != SIG_IGN)
            sigaction(stopSignals[i], &action, nullptr);
    }
}

void stopWriting()
{
    // drop calls this even when nothing was opened; without the test it would install actions that
    // were never saved.
    if (writing == 0)
        return;
    for (int i = 0; i < 2; i++)
        sigaction(stopSignals[i], &previousActions[i], nullptr);
    writing = 0;
}

const int newFileFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

} // namespace

ReplacingFile::~ReplacingFile()
{
    drop();
}

bool ReplacingFile::open(const std::string& target, std::string* reason)
{
    // Reusing the object abandons a temporary that was not committed.
    drop();
    sweepOnce(target);
    path = target;
    temporary = temporaryPathFor(target);
    const int fd = ::open(temporary.c_str(), newFileFlags, 0644);
    if (fd < 0) {
        *reason = strerror(errno);
        // Cleared so that drop cannot delete a file this object did not create.
        temporary.clear();
        return false;
    }
    startWriting(temporary);
    file = fdopen(fd, "wb");
    if (file == nullptr) {
        *reason = strerror(errno);
        ::close(fd);
        // Without a stream the descriptor had to be closed by hand; drop then removes the file and
        // restores the signal actions.
        drop();
        return false;
    }
    return true;
}

bool ReplacingFile::close(int writeError, std::string* reason)
{
    if (file == nullptr)
        return false;
    // A full disk often shows only when the last buffered bytes are written out.
    const int closeError = fclose(file) != 0 ? (errno != 0 ? errno : EIO) : 0;
    // fclose ends the stream even when it fails, so drop must not close it again.
    file = nullptr;
    const int error = writeError != 0 ? writeError : closeError;
    if (error != 0)
        *reason = strerror(error);
    return error == 0;
}

bool ReplacingFile::commit(std::string* reason)
{
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        *reason = errno == EISDIR ? "a folder is in its place" : strerror(errno);
        drop();
        return false;
    }
    // Forgets the name, which no longer exists after the rename, so the destructor has nothing to
    // remove.
    temporary.clear();
    stopWriting();
    return true;
}

void ReplacingFile::drop()
{
    if (file != nullptr)
        fclose(file);
    file = nullptr;
    if (!temporary.empty())
        unlink(temporary.c_str());
    temporary.clear();
    stopWriting();
}

void reportExportFailure(ExportKind kind, const char* fileName, const std::string& reason)
{
    static std::set<std::pair<ExportKind, std::string>> reported;
    // The key leaves out the file name, so the same reason for another file stays quiet.
    if (!reported.insert({kind, reason}).second)
        return;
    const char* what = kind == ExportKind::screenshot ? "screenshot" : kind == ExportKind::clip ? "GIF clip" : "image";
    TraceLog(LOG_WARNING, "IMAGE: [%s] Failed to export %s: %s (later %ss failing alike are not reported)", fileName,
             what, reason.c_str(), what);
}

bool createNextFree(const char* pattern, int* next, std::string* name, std::string* reason)
{
    // Past a million names, something else fills the folder.
    for (int tries = 0; tries < 1000000; tries++) {
        char candidate[64];
        // The number moves on even when the name is taken: from 3, with 3 and 4 in use, 5 is
        // created and *next is left at 6.
        snprintf(candidate, sizeof candidate, pattern, (*next)++);
        const int fd = ::open(candidate, newFileFlags, 0644);
        *name = candidate;
        if (fd >= 0) {
            ::close(fd);
            return true;
        }
        if (errno != EEXIST) {
            *reason = strerror(errno);
            return false;
        }
    }
    *reason = "no free name";
    return false;
}

} // namespace orvane_platform
