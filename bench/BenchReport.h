#pragma once

#include <string>

namespace orvane_bench {

// What a bench section prints: plain figures, and figures with a target beside them.
// A missed target makes the bench exit non-zero.
class BenchReport {
public:
    void section(const std::string& name);
    void figure(const std::string& what, double value, const std::string& unit, const std::string& note = "");
    // Met when value <= limit.
    void target(const std::string& what, double value, double limit, const std::string& unit, const std::string& note = "");
    bool allMet() const;

private:
    bool missed = false;
};

} // namespace orvane_bench
