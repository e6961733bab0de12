#pragma once

#include <map>
#include <string>

#include "BenchReport.h"

namespace orvane_bench {

using BenchSection = void (*)(BenchReport& report);

// Each bench/*.cpp adds its sections with a file-level
//   static const bool registered = orvane_bench::registerSection("name", &run);
// and main runs them all by name (or those named on the command line).
bool registerSection(const std::string& name, BenchSection run);
const std::map<std::string, BenchSection>& sections();

} // namespace orvane_bench
