// The speed and memory bench: runs every registered section headless, unpaced, and prints each
// figure beside its target. Exit status 1 when a target is missed, 2 for an unknown section name.

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "BenchRegistry.h"
#include "platform_testing.h"
#include "raylib.h"

namespace orvane_bench {

namespace {

std::map<std::string, BenchSection>& registry()
{
    static std::map<std::string, BenchSection> named;
    return named;
}

} // namespace

bool registerSection(const std::string& name, BenchSection run)
{
    registry()[name] = run;
    return true;
}

const std::map<std::string, BenchSection>& sections()
{
    return registry();
}

} // namespace orvane_bench

int main(int argc, char** argv)
{
    // The game reads its art relative to the working directory: run from the build's run folder
    // (beside this executable) unless started in a folder that has the art.
    std::error_code error;
    if (!std::filesystem::exists("meshes")) {
        std::filesystem::current_path(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "run", error);
    }
    if (error || !std::filesystem::exists("meshes")) {
        std::fprintf(stderr, "run the bench from the build's run folder (no ./meshes here)\n");
        return 2;
    }
    std::set<std::string> wanted(argv + 1, argv + argc);
    for (const std::string& name : wanted) {
        if (orvane_bench::sections().count(name) == 0) {
            std::fprintf(stderr, "unknown bench section: %s\n", name.c_str());
            return 2;
        }
    }

    // One hidden window for the whole run; the game's own InitWindow reuses it.
    platform_testing::setKeepWindowOnClose(true);
    platform_testing::setFramePacing(false);
    platform_testing::setScriptedInput(true);
    SetTraceLogLevel(LOG_WARNING);
    SetConfigFlags(FLAG_WINDOW_HIDDEN);
    InitWindow(1024, 768, "orvane64 bench");

    orvane_bench::BenchReport report;
    for (const auto& section : orvane_bench::sections()) {
        if (wanted.empty() || wanted.count(section.first) > 0) {
            report.section(section.first);
            section.second(report);
        }
    }
    std::printf("\n%s\n", report.allMet() ? "all targets met" : "TARGETS MISSED");
    return report.allMet() ? 0 : 1;
}
