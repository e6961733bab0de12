// The GIF recordings (screenrecNNN.gif) in the working directory, and Ctrl+F12 as scripted input.
#ifndef ORVANE_RECORDINGS_H
#define ORVANE_RECORDINGS_H

#include <set>
#include <string>

namespace orvane_test {

std::set<std::string> recordingsInWorkingDirectory();

// Ctrl+F12 pressed and released.
void pressCtrlF12();

} // namespace orvane_test

#endif
