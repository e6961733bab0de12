// OpenAL Soft's wave writer as a microphone for tests: what the game plays, recorded in real time.
#ifndef ORVANE_WAVE_RECORDER_H
#define ORVANE_WAVE_RECORDER_H

#include <string>
#include <vector>

namespace orvane_test {

// Made before the audio device opens, it points OpenAL Soft at its wave writer for the rest of the
// process (ctest's null output is set aside), recording into a folder of its own that it removes.
// OpenAL reads its configuration once, on the first device opened in a process.
class WaveRecorder {
public:
    WaveRecorder();
    ~WaveRecorder();
    WaveRecorder(const WaveRecorder&) = delete;
    WaveRecorder& operator=(const WaveRecorder&) = delete;

    // Whether the writer has made its file and written its header.
    bool started() const;
    // Seconds recorded so far, read from the file's size: the writer's clock.
    double seconds() const;
    // The first channel of what is recorded so far (32-bit float, as the writer writes by default).
    std::vector<float> firstChannel() const;
    int rate() const { return sampleRate; }

private:
    // Reads the format once the header is there; false while it is not (or not float samples).
    bool readFormat() const;

    std::string folder;
    std::string file;
    mutable int sampleRate = 0;
    mutable int channels = 0;
    mutable size_t dataStart = 0;
};

} // namespace orvane_test

#endif
