#include "support/Recordings.h"

#include <filesystem>

#include "platform_testing.h"
#include "raylib.h"

namespace orvane_test {

std::set<std::string> recordingsInWorkingDirectory()
{
    std::set<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("screenrec", 0) == 0 && entry.path().extension() == ".gif") names.insert(name);
    }
    return names;
}

void pressCtrlF12()
{
    platform_testing::scriptKey(KEY_LEFT_CONTROL, true);
    platform_testing::scriptKey(KEY_F12, true);
    platform_testing::scriptKey(KEY_F12, false);
    platform_testing::scriptKey(KEY_LEFT_CONTROL, false);
}

} // namespace orvane_test
