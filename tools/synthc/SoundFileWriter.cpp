/*
 * Turns mono float samples into a complete audio file held in memory, then puts it on disk in one
 * go. The ending of the path picks the encoder: one lays out a WAV header and 16-bit samples by
 * hand, the other drives libvorbis and libogg. Both gather their bytes in a vector that goes to
 * writeFile last, so a refused encoder setup throws before the output file is opened.
 */
#include "SoundFileWriter.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace orvane_tools {
namespace {

// WAV stores numbers low byte first, so 0x1234 goes out as 34 12 whatever the byte order of the
// machine running this.
void put16(std::vector<unsigned char>& out, unsigned int v)
{
    out.push_back((unsigned char)(v & 0xFF));
    out.push_back((unsigned char)(v >> 8 & 0xFF));
}

void put32(std::vector<unsigned char>& out, uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<unsigned char>& out, const char* tag)
{
    out.insert(out.end(), tag, tag + 4);
}

void writeFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr || fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || fclose(file) != 0) {
        throw std::runtime_error("cannot write " + path);
    }
}

void appendPage(std::vector<unsigned char>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

void SoundFileWriter::write(const std::string& path, const std::vector<float>& samples, int rate, float quality)
{
    // The match is case-sensitive and needs at least one character before the ending. Every other
    // name becomes a WAV, for which quality has no effect.
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0) {
        writeOgg(path, samples, rate, quality);
    } else {
        writeWav(path, samples, rate);
    }
}

void SoundFileWriter::writeWav(const std::string& path, const std::vector<float>& samples, int rate)
{
    const uint32_t dataBytes = (uint32_t)(samples.size() * 2);
    std::vector<unsigned char> out;
    putTag(out, "RIFF");
    // The RIFF size leaves out its own 8-byte start: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data chunk's header make 36. For 1000 samples that is 36 + 2000 = 2036.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, (uint32_t)rate);
    put32(out, (uint32_t)rate * 2);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    // Full scale maps to 32767 on both sides, so -1.0 becomes -32767 and is stored as the bytes 01
    // 80.
    for (float s : samples)
        put16(out, (unsigned int)(uint16_t)(int16_t)lrintf(s * 32767.0f));
    writeFile(path, out);
}

void SoundFileWriter::writeOgg(const std::string& path, const std::vector<float>& samples, int rate, float quality)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, rate, quality) != 0)
        throw std::runtime_error("vorbis encoder refused");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x0DA64);

    std::vector<unsigned char> out;
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentPacket);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // Flushing forces the three header packets out now, so the first audio packet begins on a
    // fresh page, as Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);

    const size_t chunk = 4096;
    size_t done = 0;
    bool ended = false;
    while (!ended) {
        // 10000 samples go in as 4096, 4096 and 1808; the next pass finds none left and takes the
        // else branch.
        const size_t count = samples.size() - done < chunk ? samples.size() - done : chunk;
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, (int)count);
            for (size_t i = 0; i < count; i++)
                buffer[0][i] = samples[done + i];
            vorbis_analysis_wrote(&dsp, (int)count);
            done += count;
        } else {
            // A count of zero tells libvorbis the input is over. It then marks its last packet as
            // end of stream, and the page carrying that mark is what stops the outer loop.
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                // A page comes out only once enough data has gathered or the stream ends, so many
                // packets yield none here.
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page))
                        ended = true;
                }
            }
        }
    }
    // The block goes before the dsp state it was made from, and the info goes last because the dsp
    // state refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    writeFile(path, out);
}

} // namespace orvane_tools
