/*
 * Gives a test a private working directory, lists the clips found in the current one and scripts
 * the Ctrl+F12 keys. The listing reads whatever directory is current, so a RecordingFolder must
 * still be alive when it is called.
 */
#include "support/Recordings.h"

#include <unistd.h>

#include <algorithm>

#include "platform_testing.h"
#include "raylib.h"

namespace fs = std::filesystem;

namespace orvane_test {

RecordingFolder::RecordingFolder()
    : previous(fs::current_path()),
      folder(fs::temp_directory_path() / ("orvane_recordings_" + std::to_string(getpid())))
{
    // Process ids are reused, so a folder left by an earlier run could otherwise add old clips.
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::current_path(folder);
}

RecordingFolder::~RecordingFolder()
{
    fs::current_path(previous);
    // With an error code the removal reports failure instead of throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

std::vector<std::string> recordingsInWorkingDirectory()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("screenrec", 0) == 0 && entry.path().extension() == ".gif")
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void pressCtrlF12()
{
    // Control goes down first and up last, so it is held for the whole F12 press.
    platform_testing::scriptKey(KEY_LEFT_CONTROL, true);
    platform_testing::scriptKey(KEY_F12, true);
    platform_testing::scriptKey(KEY_F12, false);
    platform_testing::scriptKey(KEY_LEFT_CONTROL, false);
}

} // namespace orvane_test
