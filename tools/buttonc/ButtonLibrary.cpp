/*
 * Loads frames, icons and looks into maps by name and hands them out by reference. The constructor
 * reads all three files and nothing is added later, so references stay valid as long as the
 * library does. Look values are stored as text; ButtonComposer turns them into colours when it
 * paints.
 */
#include "ButtonLibrary.h"

#include "SourceReader.h"

#include <stdexcept>

namespace orvane_tools {

namespace {

void readGrids(const std::string& path, const char* word, std::map<std::string, PixelGrid>& into)
{
    SourceReader reader(path);
    std::vector<std::string> words;
    while (reader.nextStatement(words)) {
        if (words.size() < 2 || words[0] != word) {
            reader.fail(std::string("expected: ") + word + " <name>, grid rows, end");
        }
        if (into.count(words[1])) {
            reader.fail("\"" + words[1] + "\" defined twice");
        }
        into[words[1]] = PixelGrid(reader.readGrid());
    }
}

} // namespace

ButtonLibrary::ButtonLibrary(const std::string& framesPath, const std::string& iconsPath, const std::string& looksPath)
{
    readGrids(framesPath, "frame", frames);
    readGrids(iconsPath, "icon", icons);
    SourceReader reader(looksPath);
    std::vector<std::string> words;
    while (reader.nextStatement(words)) {
        if (words.size() < 2 || words[0] != "look") {
            reader.fail("expected: look <name> <key>=<colour> ...");
        }
        // A repeated look adds to the first one and later values win, whereas a repeated frame or
        // icon is an error.
        Look& look = looks[words[1]];
        applySettings(look, words, 2, reader);
    }
}

// Adds settings on top of what the look already holds, starting at words[first]. ButtonComposer
// also calls it on a scratch look to test words.
void ButtonLibrary::applySettings(Look& look, const std::vector<std::string>& words, size_t first,
                                  const SourceReader& reader)
{
    for (size_t i = first; i < words.size(); i++) {
        // Splits at the first "=": "a=@ink" gives key "a" and value "@ink".
        size_t equals = words[i].find('=');
        if (equals == std::string::npos) {
            reader.fail("expected key=value, got \"" + words[i] + "\"");
        }
        std::string key = words[i].substr(0, equals);
        std::string value = words[i].substr(equals + 1);
        // Besides shift, a colour key is one character other than ".", which grids never paint. An
        // icon setting passes without effect here, as ButtonComposer handles it.
        if (key == "shift") {
            look.shift = SourceReader::toInt(reader, value);
        } else if (key.size() == 1 && key != ".") {
            look.colours[key[0]] = value;
        } else if (key != "icon") {
            reader.fail("unknown look setting \"" + key + "\"");
        }
    }
}

const PixelGrid& ButtonLibrary::frame(const std::string& name) const
{
    auto found = frames.find(name);
    if (found == frames.end())
        throw std::runtime_error("unknown frame \"" + name + "\"");
    return found->second;
}

const PixelGrid& ButtonLibrary::icon(const std::string& name) const
{
    auto found = icons.find(name);
    if (found == icons.end())
        throw std::runtime_error("unknown icon \"" + name + "\"");
    return found->second;
}

const ButtonLibrary::Look& ButtonLibrary::look(const std::string& name) const
{
    auto found = looks.find(name);
    if (found == looks.end())
        throw std::runtime_error("unknown look \"" + name + "\"");
    return found->second;
}

} // namespace orvane_tools
