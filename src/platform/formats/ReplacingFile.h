// The platform's file writing for exports. A file that replaces another (ExportImage) is written
// under a name of its own beside it and renamed over it only once whole, so the path never holds a
// partly written file and a link planted there is replaced, never followed. New files (F12's
// screenshots, clips) take the next free name, created exclusively, so nothing is overwritten.
#ifndef ORVANE_REPLACING_FILE_H
#define ORVANE_REPLACING_FILE_H

#include "PlatformOnly.h"
#include "raylib.h"

#include <cstdio>
#include <string>

namespace orvane_platform {

class ReplacingFile {
public:
    ReplacingFile() = default;
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // A temporary that was not committed is removed.
    ~ReplacingFile();

    // Creates the temporary beside path ("world/island_3.png" -> "world/island_3.tmp-4711-2.png":
    // the process id and a count, so two games sharing a folder never touch each other's; the
    // extension still names the format). Until the file is committed or dropped, SIGTERM and
    // SIGINT remove it before they end the game. Temporaries left in the folder by games that
    // have ended (SIGKILL, a power cut) are removed the first time the game writes there.
    bool open(const std::string& path, std::string* reason);
    FILE* stream() const { return file; }
    const std::string& temporaryPath() const { return temporary; }
    // Closes the temporary; errno's reason of the first failed write or of the close.
    bool close(int writeError, std::string* reason);
    // Renames the closed temporary over the path.
    bool commit(std::string* reason);

private:
    void drop();

    std::string path;
    std::string temporary;
    FILE* file = nullptr;
};

// What was exported, for the warnings: each kind says the first time it fails for each reason.
enum class ExportKind { image, screenshot, clip };
void reportExportFailure(ExportKind kind, const char* fileName, const std::string& reason);

// ExportImage, its failure reported as the kind's; true when the file was written.
bool exportImageAs(Image image, const char* fileName, ExportKind kind);

// The first free name that pattern (with one %03i) gives from *next on, created empty with
// O_CREAT | O_EXCL | O_NOFOLLOW, so a name that exists (a file, a folder, a link, even one that
// points nowhere) is passed over. False with errno's reason, and the name tried, when the folder
// takes no new file.
bool createNextFree(const char* pattern, int* next, std::string* name, std::string* reason);

} // namespace orvane_platform

#endif
