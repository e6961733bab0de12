// Small damaged or hostile art files, made from nothing or from our own art with one field
// changed, for the tests that feed them to the loaders and to the whole game.
#ifndef ORVANE_HOSTILE_FILES_H
#define ORVANE_HOSTILE_FILES_H

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace orvane_test {

// A glTF binary with its JSON chunk edited and its binary chunk kept.
std::string editedGlb(const std::string& glb, const std::function<void(nlohmann::json&)>& edit);

// A glTF binary with its JSON chunk replaced by the text and its binary chunk kept.
std::string glbWithJson(const std::string& glb, std::string json);

// A glTF binary whose asset.extras holds `levels` arrays nested in each other.
std::string deeplyNestedGlb(const std::string& glb, int levels);

// A 176-byte run-length TGA whose header claims the size (19536x17748 decodes to about 1 GB).
std::string runLengthTga(unsigned width, unsigned height);

// A 25-byte GIF whose screen and only frame are 10240x10240 (about 420 MB decoded).
std::string gifBomb();

// A genuine PNG of the given size as far as its header goes: signature, IHDR and IEND, with
// correct checksums but no image data, so only a check made before decoding can tell its size.
std::string pngHeader(uint32_t width, uint32_t height);

// Our own PNG with the first chunk after the header claiming `length` bytes, and, as an extra
// chunk, an empty image data chunk in front when `length` is 0.
std::string pngWithChunkLength(const std::string& png, uint32_t length);

// A PCM WAV header declaring `declaredBytes` of samples, followed by `presentBytes` of silence.
std::string wavFile(unsigned channels, unsigned rate, unsigned bits, uint32_t declaredBytes, uint32_t presentBytes);

// The start of an Ogg file up to its last page, which is left out (a download that stopped between
// two pages).
std::string oggWithoutLastPage(const std::string& ogg);

// An Ogg file with its last page's granule position replaced and that page's checksum made anew.
std::string oggWithLastGranule(const std::string& ogg, int64_t granule);

std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);

} // namespace orvane_test

#endif
