#pragma once

#include <map>
#include <string>
#include <utility>

#include "BenchReport.h"

namespace orvane_bench {

using BenchSection = void (*)(BenchReport& report);

// Each bench/*.cpp adds its section with a file-level
//   static const bool registered = orvane_bench::registerSection(order, "name", &run);
// and main runs them in rising order (or those named on the command line). Start-up goes first:
// it is the one that opens the window.
bool registerSection(int order, const std::string& name, BenchSection run);
const std::map<int, std::pair<std::string, BenchSection>>& sections();

} // namespace orvane_bench
