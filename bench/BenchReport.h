#pragma once

#include <string>
#include <vector>

namespace orvane_bench {

// Collects what the sections measure and prints it as one table at the end, each target beside
// its figure. A missed target makes the bench exit non-zero.
class BenchReport {
public:
    void section(const std::string& name);
    void figure(const std::string& what, double value, const std::string& unit, const std::string& note = "");
    // Met when value <= limit.
    void target(const std::string& what, double value, double limit, const std::string& unit,
                const std::string& note = "");
    // A figure that could not be measured counts as a missed target.
    void failed(const std::string& what, const std::string& reason);
    bool allMet() const;
    // A Markdown table, readable in a terminal and ready for the README.
    void print() const;

private:
    struct Row {
        std::string section;
        std::string what;
        std::string value;
        std::string target;
        std::string result;
        std::string note;
    };

    std::string currentSection;
    std::vector<Row> rows;
    bool missed = false;
};

} // namespace orvane_bench
