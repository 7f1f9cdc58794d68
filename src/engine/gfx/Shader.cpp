/*
 * Builds a GL program on first use and sets its uniforms. If a folder is set and the driver offers
 * program binaries, Link first tries a binary kept from an earlier run and falls back to compiling
 * the sources, after which it stores the result for next time. A kept file counts only if its
 * format mark, driver, source digest and own digest all match. Use has to come before Set, because
 * uniforms are written to the program in use.
 */
#include "engine/gfx/Shader.h"

#include "engine/gfx/Gpu.h"
#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Strings.h"

#include <GLES3/gl3.h>
#include <algorithm>
#include <array>
#include <cstring>
#include <fmt/format.h>
#include <stdexcept>

namespace
{

// The version has to be the very first line of a shader. The line directive makes the driver's
// messages count from the first line of the shader's own source.
constexpr const char* kPreamble = "#version 300 es\nprecision highp float;\n#line 1\n";
constexpr GLsizei kLogSize = 2048;

void AttachStage(GLuint program, GLenum kind, const std::string& source, const std::string& name)
{
    const GLuint stage = glCreateShader(kind);
    const std::array texts = {kPreamble, source.c_str()};
    glShaderSource(stage, texts.size(), texts.data(), nullptr);
    glCompileShader(stage);
    glAttachShader(program, stage);
    // GL only marks an attached shader for deletion, so it can still be queried below and goes
    // away together with the program.
    glDeleteShader(stage);

    GLint compiled = GL_FALSE;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return;
    std::array<char, kLogSize> log{};
    glGetShaderInfoLog(stage, kLogSize, nullptr, log.data());
    // Takes the caller's program with it, including a stage attached earlier, so the caller has
    // nothing to release when this throws.
    glDeleteProgram(program);
    throw std::runtime_error(fmt::format("Shader {} does not compile: {}", name, log.data()));
}

std::filesystem::path sBinaryFolder;

// A kept program: this mark, the binary's format, the driver's name and version, the digest of the sources, the
// digest of the binary and the binary itself. Numbers are 4 bytes, least significant first.
constexpr std::string_view kBinaryMark = "LFPROGRAM1";
constexpr std::size_t kDigestSize = 32;

std::string Driver()
{
    const auto text = [](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        // glGetString may return null, for instance on an error, and a std::string must not be
        // built from that.
        return std::string(value ? value : "");
    };
    return fmt::format("{}\n{}\n{}", text(GL_VENDOR), text(GL_RENDERER), text(GL_VERSION));
}

bool IsOffered(GLenum format)
{
    GLint count = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
    // GL writes as many entries as it reported, so the list must have that size before it is
    // filled.
    std::vector<GLint> formats(static_cast<std::size_t>(std::max(count, 0)));
    if (!formats.empty())
        glGetIntegerv(GL_PROGRAM_BINARY_FORMATS, formats.data());
    return std::ranges::count(formats, static_cast<GLint>(format)) > 0;
}

bool AreBinariesOffered()
{
    // A driver may support the calls and still offer no format at all; programs are then neither
    // loaded nor kept.
    GLint count = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &count);
    return count > 0;
}

void PutNumber(std::string& out, std::uint32_t number)
{
    // For example, 258 is written as the bytes 2, 1, 0, 0.
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((number >> shift) & 0xff));
}

// Takes a number or a piece off the front; false when the bytes run out.
bool TakeNumber(std::string_view& in, std::uint32_t& number)
{
    if (in.size() < 4)
        return false;
    number = 0;
    // The step through unsigned char matters: where char is signed, a byte of 0x80 or more would
    // be extended with ones and spoil the higher bytes.
    for (int byte = 0; byte < 4; ++byte)
        number |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[byte])) << (8 * byte);
    in.remove_prefix(4);
    return true;
}

bool TakePiece(std::string_view& in, std::size_t size, std::string_view& piece)
{
    if (in.size() < size)
        return false;
    // The piece points into the caller's bytes and copies nothing, so those bytes must outlive it.
    piece = in.substr(0, size);
    in.remove_prefix(size);
    return true;
}

} // namespace

void Shader::KeepBinariesIn(std::filesystem::path folder)
{
    // Affects shaders that are linked from now on. While the folder is empty nothing is loaded or
    // kept.
    sBinaryFolder = std::move(folder);
}

// Only stores the texts and touches no GL, so a shader can be made before there is a context.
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
    // A compile or link error is thrown from here. The program number then stays 0, so the next
    // Use tries again.
    if (mProgram == 0)
        Link();
    glUseProgram(mProgram);
}

void Shader::Link()
{
    const bool keeps = !sBinaryFolder.empty() && AreBinariesOffered();
    std::string digest;
    std::filesystem::path file;
    if (keeps)
    {
        // The zero byte marks where one source ends: without it, "ab" with "c" and "a" with "bc"
        // would give the same digest.
        digest = Crypto::Sha256(fmt::format("{}{}{}{}", kPreamble, mVertexSource, '\0', mFragmentSource));
        // The name uses 16 of the 32 digest bytes, which makes 32 hex digits; the full digest is
        // compared inside the file.
        file = sBinaryFolder / (Strings::ToHex(digest.substr(0, 16)) + ".program");
        if (LinkKept(file, digest))
            return;
    }

    const GLuint program = glCreateProgram();
    AttachStage(program, GL_VERTEX_SHADER, mVertexSource, mName);
    AttachStage(program, GL_FRAGMENT_SHADER, mFragmentSource, mName);
    // The hint works only if it is set before linking.
    if (keeps)
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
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
    // Set only after success, and needed before Keep, which reads the binary from this program.
    mProgram = program;
    if (keeps)
        Keep(file, digest);
}

bool Shader::LinkKept(const std::filesystem::path& file, std::string_view sourceDigest)
{
    const std::optional<std::string> bytes = Files::TryRead(file);
    if (!bytes)
        return false;
    std::string_view in = *bytes;
    std::string_view mark, driver, sources, binaryDigest, binary;
    std::uint32_t format = 0;
    std::uint32_t driverSize = 0;
    std::uint32_t binarySize = 0;
    // Reads the fields in the order in which Keep writes them, and each size is checked against
    // the bytes left before it is used. A new driver version, a cut-off file, extra bytes at the
    // end or a damaged binary all lead to a plain false, and Link then compiles.
    if (!TakePiece(in, kBinaryMark.size(), mark) || mark != kBinaryMark || !TakeNumber(in, format) ||
        !TakeNumber(in, driverSize) || !TakePiece(in, driverSize, driver) || driver != Driver() ||
        !TakePiece(in, kDigestSize, sources) || sources != sourceDigest || !TakePiece(in, kDigestSize, binaryDigest) ||
        !TakeNumber(in, binarySize) || !TakePiece(in, binarySize, binary) || !in.empty() ||
        Crypto::Sha256(binary) != binaryDigest || !IsOffered(format))
        return false;

    const GLuint program = glCreateProgram();
    glProgramBinary(program, format, binary.data(), static_cast<GLsizei>(binary.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    // A driver may refuse a binary even in a format it offers. Link then compiles the sources and
    // writes over the file.
    if (linked != GL_TRUE)
    {
        glDeleteProgram(program);
        return false;
    }
    mProgram = program;
    mIsFromBinary = true;
    return true;
}

void Shader::Keep(const std::filesystem::path& file, std::string_view sourceDigest) const
{
    GLint size = 0;
    glGetProgramiv(mProgram, GL_PROGRAM_BINARY_LENGTH, &size);
    // A length of 0 means the driver has no binary to give; the call below is then skipped and
    // nothing is kept.
    std::string binary(static_cast<std::size_t>(std::max(size, 0)), '\0');
    GLenum format = 0;
    GLsizei written = 0;
    if (!binary.empty())
        glGetProgramBinary(mProgram, size, &written, &format, binary.data());
    if (written <= 0)
        return;
    // The driver may write less than it announced, and both the size and the digest must describe
    // the real bytes.
    binary.resize(static_cast<std::size_t>(written));

    const std::string driver = Driver();
    std::string out(kBinaryMark);
    // LinkKept expects exactly this order. A changed layout needs a new mark, or old files would
    // be read by the new rules.
    PutNumber(out, format);
    PutNumber(out, static_cast<std::uint32_t>(driver.size()));
    out += driver;
    out += sourceDigest;
    out += Crypto::Sha256(binary);
    PutNumber(out, static_cast<std::uint32_t>(binary.size()));
    out += binary;
    try
    {
        Files::WriteAtomically(file, out);
    }
    catch (const std::exception& error)
    {
        // It is compiled again next time; one warning tells of them all.
        static bool sIsTold = false;
        if (!std::exchange(sIsTold, true))
            Log::Warning(error.what());
    }
}

int Shader::Location(std::string_view uniform)
{
    // Locations stay valid because the program is linked only once. A name the program lacks is
    // stored as -1, and GL ignores writes to that location, so an unused uniform does no harm.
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
    // GL_FALSE means that the matrices already lie column by column, as GL expects. For an array
    // the name leads to its first element, and the span's size says how many are filled from
    // there.
    glUniformMatrix4fv(Location(uniform), static_cast<GLsizei>(values.size()), GL_FALSE,
                       reinterpret_cast<const float*>(values.data()));
}
