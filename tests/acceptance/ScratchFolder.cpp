/*
 * Builds a temporary folder that looks like the run folder to the game, makes it the working
 * directory and undoes both at the end. Art is linked, not copied, until a test changes a file;
 * then the link gives way to a real file made from the original's bytes. The methods that change
 * art need the per-file links: through a whole-folder link they would reach the original files.
 */
#include "acceptance/ScratchFolder.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace orvane_acceptance {

namespace {

// Both the listing and the links go by this list.
const char* const artFolders[] = {"images", "meshes", "fonts", "icon", "sounds"};

// One folder name of letters, digits and underscores, whatever the test is called.
std::string folderName(std::string name)
{
    // The cast matters because isalnum() is undefined for negative char values.
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    // "Parts/0" in process 1234 gives "orvane_Parts_0_1234".
    return "orvane_" + name + "_" + std::to_string(getpid());
}

} // namespace

std::vector<std::string> ScratchFolder::artFiles(const fs::path& runFolder)
{
    std::vector<std::string> files;
    for (const char* folder : artFolders) {
        std::error_code error;
        // A folder that is absent or cannot be read sets the error and is skipped without an
        // exception.
        for (fs::recursive_directory_iterator it(runFolder / folder, error), end; !error && it != end;
             it.increment(error)) {
            if (it->is_regular_file()) {
                files.push_back(fs::relative(it->path(), runFolder).generic_string());
            }
        }
    }
    // Directory iteration has no fixed order; sorting gives the same list on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// The run folder is remembered before the working directory changes, as the links and readArt()
// need it.
ScratchFolder::ScratchFolder(const std::string& name, bool linkWholeFolders)
    : run(fs::current_path()),
      root(fs::temp_directory_path() / folderName(name))
{
    // Clears what an earlier process with the same name and id left; links are removed without
    // touching their targets.
    fs::remove_all(root);
    fs::create_directories(root / "world");
    if (linkWholeFolders) {
        for (const char* folder : artFolders) {
            fs::create_directory_symlink(run / folder, root / folder);
        }
    } else {
        for (const std::string& file : artFiles(run)) {
            fs::create_directories((root / file).parent_path());
            fs::create_symlink(run / file, root / file);
        }
    }
    fs::current_path(root);
}

ScratchFolder::~ScratchFolder()
{
    // Errors are ignored because an exception leaving a destructor would end the process.
    std::error_code ignored;
    fs::current_path(run, ignored);
    // A test may have left world/ unwritable; the owner can always open it up again.
    fs::permissions(root / "world", fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root, ignored);
}

void ScratchFolder::remove(const std::string& relative)
{
    fs::remove(root / relative);
}

void ScratchFolder::truncate(const std::string& relative, std::size_t keptBytes)
{
    const std::string bytes = readArt(relative);
    writeInPlace(relative, bytes.substr(0, std::min(keptBytes, bytes.size())));
}

void ScratchFolder::scramble(const std::string& relative, std::size_t offset, std::size_t length)
{
    std::string bytes = readArt(relative);
    for (std::size_t i = offset; i < offset + length && i < bytes.size(); ++i) {
        // The value depends only on the position, so the damage is repeatable: byte 0 becomes
        // 0xA5, byte 1 becomes 0x80.
        bytes[i] = static_cast<char>(0xA5 ^ (i * 37));
    }
    writeInPlace(relative, bytes);
}

void ScratchFolder::replace(const std::string& relative, const std::string& bytes)
{
    writeInPlace(relative, bytes);
}

void ScratchFolder::replaceWithFolder(const std::string& relative)
{
    fs::remove(root / relative);
    fs::create_directory(root / relative);
}

// Reads from the run folder, so changes made earlier in the scratch folder do not add up.
std::string ScratchFolder::readArt(const std::string& relative) const
{
    std::ifstream in(run / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ScratchFolder::writeInPlace(const std::string& relative, const std::string& bytes)
{
    // Without this the stream would follow the link and overwrite the original art.
    fs::remove(root / relative);
    std::ofstream(root / relative, std::ios::binary) << bytes;
}

} // namespace orvane_acceptance
