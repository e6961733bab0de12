/*
 * Gathers measurements as rows of ready-formatted text and prints them as one Markdown table. The
 * section name set last is copied into each row added after it, so it has to be set before its
 * figures. A missed target or a failed measurement sets one flag, which nothing here clears, and
 * allMet() reads it.
 */
#include "BenchReport.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace orvane_bench {

namespace {

// Counts (no unit) print whole; small figures such as frame times get a second decimal.
std::string formatValue(double value, const std::string& unit)
{
    char text[64];
    if (unit.empty()) {
        std::snprintf(text, sizeof text, "%.0f", value);
    } else {
        // The size without its sign picks the format: 8.256 ms prints as "8.26 ms", 16.667 ms as
        // "16.7 ms".
        std::snprintf(text, sizeof text, std::fabs(value) < 10.0 ? "%.2f %s" : "%.1f %s", value, unit.c_str());
    }
    return text;
}

} // namespace

void BenchReport::section(const std::string& name)
{
    currentSection = name;
    // The table comes at the end; this shows the run is alive meanwhile.
    std::fprintf(stderr, "bench: %s\n", name.c_str());
}

void BenchReport::figure(const std::string& what, double value, const std::string& unit, const std::string& note)
{
    rows.push_back(Row{currentSection, what, formatValue(value, unit), "", "", note});
}

void BenchReport::target(const std::string& what, double value, double limit, const std::string& unit,
                         const std::string& note)
{
    // A NaN compares false here, so it counts as missed.
    const bool met = value <= limit;
    missed = missed || !met;
    rows.push_back(Row{currentSection, what, formatValue(value, unit), "<= " + formatValue(limit, unit),
                       met ? "ok" : "MISSED", note});
}

void BenchReport::failed(const std::string& what, const std::string& reason)
{
    missed = true;
    rows.push_back(Row{currentSection, what, "-", "", "FAILED", reason});
}

bool BenchReport::allMet() const
{
    return !missed;
}

void BenchReport::print() const
{
    const std::array<std::string, 6> header{{"Section", "Figure", "Value", "Target", "Result", "Note"}};
    std::array<std::size_t, 6> width{};
    for (std::size_t i = 0; i < header.size(); i++) {
        // Starting from the headings keeps a column wide enough when its cells are short or there
        // are no rows.
        width[i] = header[i].size();
    }
    // The order must match the header, since widths and alignment go by index.
    auto cells = [](const Row& row) {
        return std::array<std::string, 6>{{row.section, row.what, row.value, row.target, row.result, row.note}};
    };
    for (const Row& row : rows) {
        const auto cell = cells(row);
        for (std::size_t i = 0; i < cell.size(); i++) {
            width[i] = std::max(width[i], cell[i].size());
        }
    }
    auto printLine = [&width](const std::array<std::string, 6>& cell) {
        for (std::size_t i = 0; i < cell.size(); i++) {
            // Values line up on the right, words on the left.
            std::printf(i == 2 ? "| %*s " : "| %-*s ", static_cast<int>(width[i]), cell[i].c_str());
        }
        std::printf("|\n");
    };
    printLine(header);
    std::array<std::string, 6> rule;
    for (std::size_t i = 0; i < rule.size(); i++) {
        rule[i] = std::string(width[i], '-');
    }
    // The closing colon makes Markdown align the values right; the heading "Value" keeps this cell
    // at least five long, so back() has a character to replace.
    rule[2].back() = ':';
    printLine(rule);
    for (const Row& row : rows) {
        printLine(cells(row));
    }
}

} // namespace orvane_bench
