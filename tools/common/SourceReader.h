#pragma once

#include <string>
#include <vector>

namespace orvane_tools {

// Reads a text source line by line. '#' starts a comment (outside quotes), blank lines are
// skipped by nextStatement, and every error names the file and line so an artist can find it.
class SourceReader {
public:
    explicit SourceReader(const std::string& path);

    // Next non-empty line split into words; "quoted words" keep their spaces. False at the end.
    bool nextStatement(std::vector<std::string>& words);
    // Next raw line (for pixel grids, where '#' is ink, not a comment). False at the end.
    bool nextRawLine(std::string& line);
    // Grid rows up to a line "end"; trailing spaces trimmed.
    std::vector<std::string> readGrid();

    [[noreturn]] void fail(const std::string& message) const;
    const std::string& path() const { return filePath; }

    static int toInt(const SourceReader& reader, const std::string& word);
    static float toFloat(const SourceReader& reader, const std::string& word);

private:
    std::string filePath;
    std::vector<std::string> lines;
    size_t nextLine = 0;
};

} // namespace orvane_tools
