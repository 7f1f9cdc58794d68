#pragma once

#include "engine/runtime/Math.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A GLSL ES 3.00 program, compiled when first used. Sources leave out the version and precision lines, and place
// their attributes with layout(location = N).
class Shader
{
public:
    Shader(std::string name, std::string vertexSource, std::string fragmentSource);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;
    ~Shader();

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
    int Location(std::string_view uniform);

    std::string mName;
    std::string mVertexSource;
    std::string mFragmentSource;
    unsigned mProgram = 0;
    std::vector<std::pair<std::string, int>> mLocations;
};
