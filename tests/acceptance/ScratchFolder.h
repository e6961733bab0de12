// A working folder of one test process: the run folder's art linked in, an empty world/ for the
// game to write into. Parallel test processes then never share the files the game writes.
#ifndef ORVANE_SCRATCH_FOLDER_H
#define ORVANE_SCRATCH_FOLDER_H

#include <filesystem>
#include <string>
#include <vector>

namespace orvane_acceptance {

class ScratchFolder {
public:
    // Every art file of the run folder below images/, meshes/ and fonts/, relative to it, sorted.
    static std::vector<std::string> artFiles(const std::filesystem::path& runFolder);

    // Creates the folder and makes it the working directory. With linkWholeFolders the three art
    // folders are single links; otherwise each art file gets its own link, so that tests can take
    // one away or put a broken copy in its place.
    ScratchFolder(const std::string& name, bool linkWholeFolders);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    void remove(const std::string& relative);
    // Replaces the link by a copy of the first bytes of the real file.
    void truncate(const std::string& relative, std::size_t keptBytes);
    // Replaces the link by a copy of the real file with a stretch of bytes overwritten.
    void scramble(const std::string& relative, std::size_t offset, std::size_t length);
    // Replaces the link by a file holding the bytes.
    void replace(const std::string& relative, const std::string& bytes);
    // Replaces the link by an empty folder of the same name.
    void replaceWithFolder(const std::string& relative);

private:
    std::string readArt(const std::string& relative) const;
    void writeInPlace(const std::string& relative, const std::string& bytes);

    std::filesystem::path run;
    std::filesystem::path root;
};

} // namespace orvane_acceptance

#endif
