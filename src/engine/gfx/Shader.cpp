#include "engine/gfx/Shader.h"

#include "engine/gfx/Gpu.h"

#include <GLES3/gl3.h>
#include <array>
#include <fmt/format.h>
#include <stdexcept>

namespace
{

constexpr const char* kPreamble = "#version 300 es\nprecision highp float;\n#line 1\n";
constexpr GLsizei kLogSize = 2048;

void AttachStage(GLuint program, GLenum kind, const std::string& source, const std::string& name)
{
    const GLuint stage = glCreateShader(kind);
    const std::array texts = {kPreamble, source.c_str()};
    glShaderSource(stage, texts.size(), texts.data(), nullptr);
    glCompileShader(stage);
    glAttachShader(program, stage);
    glDeleteShader(stage);

    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return;
    std::array<char, kLogSize> log{};
    glGetShaderInfoLog(stage, kLogSize, nullptr, log.data());
    glDeleteProgram(program);
    throw std::runtime_error(fmt::format("Shader {} does not compile: {}", name, log.data()));
}

} // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : mName(std::move(name)), mVertexSource(std::move(vertexSource)), mFragmentSource(std::move(fragmentSource))
{
}

Shader::~Shader()
{
    if (mProgram != 0 && Gpu::HasContext())
        glDeleteProgram(mProgram);
}

void Shader::Use()
{
    if (mProgram == 0)
        Link();
    glUseProgram(mProgram);
}

void Shader::Link()
{
    const GLuint program = glCreateProgram();
    AttachStage(program, GL_VERTEX_SHADER, mVertexSource, mName);
    AttachStage(program, GL_FRAGMENT_SHADER, mFragmentSource, mName);
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        std::array<char, kLogSize> log{};
        glGetProgramInfoLog(program, kLogSize, nullptr, log.data());
        glDeleteProgram(program);
        throw std::runtime_error(fmt::format("Shader {} does not link: {}", mName, log.data()));
    }
    mProgram = program;
}

int Shader::Location(std::string_view uniform)
{
    for (const auto& [name, location] : mLocations)
        if (name == uniform)
            return location;
    std::string name(uniform);
    const int location = glGetUniformLocation(mProgram, name.c_str());
    mLocations.emplace_back(std::move(name), location);
    return location;
}

void Shader::Set(std::string_view uniform, int value)
{
    glUniform1i(Location(uniform), value);
}

void Shader::Set(std::string_view uniform, float value)
{
    glUniform1f(Location(uniform), value);
}

void Shader::Set(std::string_view uniform, Vec2 value)
{
    glUniform2f(Location(uniform), value.x, value.y);
}

void Shader::Set(std::string_view uniform, Vec3 value)
{
    glUniform3f(Location(uniform), value.x, value.y, value.z);
}

void Shader::Set(std::string_view uniform, Vec4 value)
{
    glUniform4f(Location(uniform), value.x, value.y, value.z, value.w);
}

void Shader::Set(std::string_view uniform, const Color& value)
{
    glUniform4f(Location(uniform), value.R, value.G, value.B, value.A);
}

void Shader::Set(std::string_view uniform, const Mat4& value)
{
    Set(uniform, std::span(&value, 1));
}

void Shader::Set(std::string_view uniform, std::span<const Mat4> values)
{
    glUniformMatrix4fv(Location(uniform), static_cast<GLsizei>(values.size()), GL_FALSE,
                       reinterpret_cast<const float*>(values.data()));
}
