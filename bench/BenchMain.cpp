// The speed and memory bench: runs every registered section headless, unpaced, and prints one
// table with each figure beside its target. Exit status 1 when a target is missed, 2 for an
// unknown section name or a missing run folder.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "BenchRegistry.h"
#include "platform_testing.h"
#include "raylib.h"

namespace orvane_bench {

namespace {

std::map<int, std::pair<std::string, BenchSection>>& registry()
{
    static std::map<int, std::pair<std::string, BenchSection>> ordered;
    return ordered;
}

} // namespace

bool registerSection(int order, const std::string& name, BenchSection run)
{
    // Two sections with one order would silently drop one of them.
    const bool added = registry().emplace(order, std::make_pair(name, run)).second;
    if (!added)
        std::fprintf(stderr, "bench: section \"%s\" has the order of another and is not run\n", name.c_str());
    return added;
}

const std::map<int, std::pair<std::string, BenchSection>>& sections()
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
        bool known = false;
        for (const auto& section : orvane_bench::sections()) {
            known = known || section.second.first == name;
        }
        if (!known) {
            std::fprintf(stderr, "unknown bench section: %s\n", name.c_str());
            return 2;
        }
    }

    // The targets are set for the 2-core machine type, where Mesa's software rasteriser runs two
    // threads; on a machine with more cores each draw's hand-off to many idle threads costs more than
    // drawing a 64x64 canvas. An explicit setting by the user wins.
    setenv("LP_NUM_THREADS", "2", 0);
    std::printf("Mesa software rasteriser threads (LP_NUM_THREADS): %s\n\n", std::getenv("LP_NUM_THREADS"));

    // OpenAL Soft's null output mixes as for a sound card, unheard and the same on every machine.
    setenv("ALSOFT_DRIVERS", "null", 0);

    // The first game's InitWindow opens the window; every later game reuses it.
    platform_testing::setKeepWindowOnClose(true);
    platform_testing::setFramePacing(false);
    platform_testing::setScriptedInput(true);

    orvane_bench::BenchReport report;
    for (const auto& section : orvane_bench::sections()) {
        if (wanted.empty() || wanted.count(section.second.first) > 0) {
            report.section(section.second.first);
            section.second.second(report);
        }
    }
    platform_testing::setKeepWindowOnClose(false);
    CloseWindow();

    report.print();
    std::printf("\n%s\n", report.allMet() ? "all targets met" : "TARGETS MISSED");
    return report.allMet() ? 0 : 1;
}
