// The GIF recordings (screenrecNNN.gif) a test makes, and Ctrl+F12 as scripted input.
#ifndef ORVANE_RECORDINGS_H
#define ORVANE_RECORDINGS_H

#include <filesystem>
#include <string>
#include <vector>

namespace orvane_test {

// While it lives, the working directory is an empty folder of this process's own, so that tests
// recording in parallel never see or remove each other's clips; the previous one comes back
// afterwards. Art the game loaded before stays loaded.
class RecordingFolder {
public:
    RecordingFolder();
    ~RecordingFolder();
    RecordingFolder(const RecordingFolder&) = delete;
    RecordingFolder& operator=(const RecordingFolder&) = delete;

private:
    std::filesystem::path previous;
    std::filesystem::path folder;
};

// The recordings in the working directory, sorted by name.
std::vector<std::string> recordingsInWorkingDirectory();

// Ctrl+F12 pressed and released.
void pressCtrlF12();

} // namespace orvane_test

#endif
