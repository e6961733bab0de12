/*
 * Loads a whole text file into memory and hands it out through one shared cursor, as split words,
 * raw lines or grid rows. Since the readers share the cursor, a caller can take a header statement
 * and then switch to the grid reader for the lines right after it. The cursor has already moved
 * past a line when its content is examined, which makes it the one-based line number that errors
 * print. The number parsers report through the same reader, so convert words before reading
 * further, or the error names a later line.
 */
#include "SourceReader.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orvane_tools {

SourceReader::SourceReader(const std::string& path) : filePath(path)
{
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error(path + ": cannot open");
    }
    std::string line;
    while (std::getline(in, line)) {
        // Text saved with CRLF can leave a '\r' here; kept, it would stop a grid's "end" line from
        // matching.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
}

bool SourceReader::nextStatement(std::vector<std::string>& words)
{
    while (nextLine < lines.size()) {
        const std::string& line = lines[nextLine++];
        words.clear();
        std::string word;
        bool quoted = false;
        bool haveWord = false;
        for (char c : line) {
            if (quoted) {
                if (c == '"') {
                    quoted = false;
                } else {
                    word += c;
                }
            } else if (c == '"') {
                quoted = true;
                // Set at the opening quote so that "" still yields an empty word. Quotes also
                // join: ab"c d"e becomes the single word abc de.
                haveWord = true;
            } else if (c == '#') {
                break;
            } else if (c == ' ' || c == '\t') {
                if (haveWord) {
                    words.push_back(word);
                    word.clear();
                    haveWord = false;
                }
            } else {
                word += c;
                haveWord = true;
            }
        }
        if (quoted) {
            fail("unterminated quote");
        }
        if (haveWord) {
            words.push_back(word);
        }
        if (!words.empty()) {
            return true;
        }
    }
    return false;
}

bool SourceReader::nextRawLine(std::string& line)
{
    if (nextLine >= lines.size()) {
        return false;
    }
    line = lines[nextLine++];
    return true;
}

std::vector<std::string> SourceReader::readGrid()
{
    std::vector<std::string> rows;
    std::string line;
    while (nextRawLine(line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
            line.pop_back();
        }
        if (line == "end") {
            return rows;
        }
        rows.push_back(line);
    }
    fail("grid without a closing \"end\"");
}

void SourceReader::fail(const std::string& message) const
{
    std::ostringstream out;
    out << filePath << ":" << nextLine << ": " << message;
    throw std::runtime_error(out.str());
}

int SourceReader::toInt(const SourceReader& reader, const std::string& word)
{
    try {
        size_t used = 0;
        // Base 0 lets the prefix pick the base: "0x1F" is 31 and "010" is 8. The length check then
        // rejects trailing text such as "12px".
        int value = std::stoi(word, &used, 0);
        if (used == word.size()) {
            return value;
        }
    } catch (const std::exception&) {
    }
    reader.fail("expected a whole number, got \"" + word + "\"");
}

float SourceReader::toFloat(const SourceReader& reader, const std::string& word)
{
    try {
        size_t used = 0;
        float value = std::stof(word, &used);
        if (used == word.size()) {
            return value;
        }
    } catch (const std::exception&) {
    }
    reader.fail("expected a number, got \"" + word + "\"");
}

} // namespace orvane_tools
