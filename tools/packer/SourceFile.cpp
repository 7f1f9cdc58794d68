/*
 * Reads authored files and turns places in them into text for messages.
 */
#include "tools/packer/SourceFile.h"

#include "engine/io/Files.h"

#include <iterator>
#include <sstream>

std::string SourceLine::Text() const
{
    return Line > 0 ? File + ':' + std::to_string(Line) : File;
}

std::string SourceFile::Read() const
{
    return Files::Read(FullPath);
}

std::vector<WordLine> SourceFile::ReadWordLines() const
{
    std::vector<WordLine> lines;
    std::istringstream text(Read());
    int number = 0;
    for (std::string line; std::getline(text, line);)
    {
        std::istringstream words(line);
        // `number` also counts the lines left out, so places match the file. Only a leading '#'
        // hides a line; a later one stays a word.
        WordLine split{At(++number), {std::istream_iterator<std::string>(words), {}}};
        if (!split.Words.empty() && !split.Words.front().starts_with('#'))
            lines.push_back(std::move(split));
    }
    return lines;
}
