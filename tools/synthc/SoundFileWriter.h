#pragma once

#include <string>
#include <vector>

namespace orvane_tools {

// Writes mono samples (-1..1) as a 16-bit PCM WAV or, for a name ending ".ogg", as OGG Vorbis.
// Both are the same bytes for the same samples: the OGG stream's serial number is fixed.
class SoundFileWriter {
public:
    static void write(const std::string& path, const std::vector<float>& samples, int rate, float quality);

private:
    static void writeWav(const std::string& path, const std::vector<float>& samples, int rate);
    static void writeOgg(const std::string& path, const std::vector<float>& samples, int rate, float quality);
};

} // namespace orvane_tools
