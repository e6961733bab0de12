#include "BenchReport.h"

#include <cstdio>

namespace orvane_bench {

void BenchReport::section(const std::string& name)
{
    std::printf("\n[%s]\n", name.c_str());
}

void BenchReport::figure(const std::string& what, double value, const std::string& unit, const std::string& note)
{
    // Counts (no unit) print whole.
    std::printf(unit.empty() ? "  %-44s %8.0f   %-3s %s\n" : "  %-44s %10.1f %-3s %s\n", what.c_str(), value, unit.c_str(),
                note.c_str());
}

void BenchReport::target(const std::string& what, double value, double limit, const std::string& unit,
                         const std::string& note)
{
    const bool met = value <= limit;
    missed = missed || !met;
    std::printf("  %-44s %10.1f %-3s target <= %.1f %-3s %-6s %s\n", what.c_str(), value, unit.c_str(), limit,
                unit.c_str(), met ? "ok" : "MISSED", note.c_str());
}

bool BenchReport::allMet() const
{
    return !missed;
}

} // namespace orvane_bench
