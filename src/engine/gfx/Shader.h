#pragma once

#include "engine/runtime/Math.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A GLSL ES 3.00 program, compiled when first used. Sources leave out the version and precision lines, and place
// their attributes with layout(location = N).
// Where a folder is given and the driver hands out linked programs, each is kept there once linked, and later taken
// from its file in place of compiling: only if the file is whole and was made from the same sources by the same
// driver, in a format that it still offers. Any other file is ignored and written again.
class Shader
{
public:
    Shader(std::string name, std::string vertexSource, std::string fragmentSource);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

    // Empty keeps none, as at first.
    static void KeepBinariesIn(std::filesystem::path folder);
    // Linked from a kept file rather than compiled.
    bool IsFromBinary() const { return mIsFromBinary; }

    // Makes it the current program; throws with the compiler's log when it is broken.
    void Use();

    // These need the program to be current. A uniform that it does not have is ignored.
    void Set(std::string_view uniform, int value);
    void Set(std::string_view uniform, float value);
    void Set(std::string_view uniform, Vec2 value);
    void Set(std::string_view uniform, Vec3 value);
    void Set(std::string_view uniform, Vec4 value);
    void Set(std::string_view uniform, const Color& value);
    void Set(std::string_view uniform, const Mat4& value);
    void Set(std::string_view uniform, std::span<const Mat4> values);

private:
    void Link();
    bool LinkKept(const std::filesystem::path& file, std::string_view sourceDigest);
    void Keep(const std::filesystem::path& file, std::string_view sourceDigest) const;
    int Location(std::string_view uniform);

    std::string mName;
    std::string mVertexSource;
    std::string mFragmentSource;
    unsigned mProgram = 0;
    bool mIsFromBinary = false;
    std::vector<std::pair<std::string, int>> mLocations;
};
