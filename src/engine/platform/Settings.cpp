#include "engine/platform/Settings.h"

#include "engine/io/Files.h"
#include "engine/platform/BuildPaths.h"
#include "engine/platform/Profile.h"
#include "engine/runtime/Format.h"
#include "engine/runtime/Strings.h"

#include <map>
#include <stdexcept>

namespace
{
using Values = std::map<std::string, std::string, std::less<>>;

constexpr int kMaxReferences = 16;

Values sOverrides;

void ReadInto(Values& values, const std::filesystem::path& file, std::string_view text)
{
    std::string section;
    int number = 0;
    for (const std::string& raw : Strings::Split(text, '\n'))
    {
        ++number;
        const std::string line = Strings::Trim(raw);
        if (line.empty() || line.starts_with('#'))
            continue;
        if (line.starts_with('[') && line.ends_with(']'))
            section = line.substr(1, line.size() - 2) + ".";
        else if (const size_t equals = line.find('='); equals != std::string::npos)
            values[section + Strings::Trim(line.substr(0, equals))] = Strings::Trim(line.substr(equals + 1));
        else
            throw std::runtime_error(Format("{0}:{1}: expected [section] or name = value", file.string(), number));
    }
}

const Values& FileValues()
{
    static Values sValues;
    static std::filesystem::path sProfileFile;
    if (const auto profileFile = Profile::SettingsFile(); profileFile != sProfileFile)
    {
        const auto defaults = BuildPaths::Source() / "settings.ini";
        sValues.clear();
        ReadInto(sValues, defaults, Files::Read(defaults));
        ReadInto(sValues, profileFile, Files::TryRead(profileFile).value_or(""));
        sProfileFile = profileFile;
    }
    return sValues;
}

const std::string* FindRaw(std::string_view key)
{
    if (const auto found = sOverrides.find(key); found != sOverrides.end())
        return &found->second;
    const Values& values = FileValues();
    const auto found = values.find(key);
    return found != values.end() ? &found->second : nullptr;
}
} // namespace

std::optional<std::string> Settings::Find(std::string_view key)
{
    const std::string* raw = FindRaw(key);
    if (!raw)
        return std::nullopt;
    std::string value = *raw;
    int references = 0;
    for (size_t open = 0; (open = value.find("${")) != std::string::npos;)
    {
        const size_t close = value.find('}', open);
        const std::string* other = FindRaw(value.substr(open + 2, close - open - 2));
        if (close == std::string::npos || !other || ++references > kMaxReferences)
            throw std::runtime_error(Format("The setting {0} holds a broken reference", key));
        value.replace(open, close - open + 1, *other);
    }
    return value;
}

std::string Settings::Get(std::string_view key)
{
    auto value = Find(key);
    if (!value)
        throw std::out_of_range(Format("settings.ini has no {0}", key));
    return std::move(*value);
}

void Settings::Set(std::string_view key, std::string value)
{
    sOverrides[std::string(key)] = std::move(value);
}
