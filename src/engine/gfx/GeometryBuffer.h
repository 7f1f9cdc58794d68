#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// One member of a vertex. Its position in the list of attributes is its location in the shader.
struct VertexAttribute
{
    enum class Kind
    {
        Float,
        // A byte that the shader reads as 0 to 1.
        UnitByte,
        // A byte that the shader reads as 0 to 255.
        Byte
    };

    Kind Type;
    int Count;
    std::size_t Offset;
};

// Indexed triangles on the graphics device. Constructing one needs no context; uploading and drawing do.
class GeometryBuffer
{
public:
    GeometryBuffer(std::size_t vertexSize, std::vector<VertexAttribute> attributes);
    GeometryBuffer(const GeometryBuffer&) = delete;
    GeometryBuffer& operator=(const GeometryBuffer&) = delete;
    ~GeometryBuffer();

    template <class Vertex>
    void Upload(const std::vector<Vertex>& vertices, std::span<const std::uint32_t> indices)
    {
        UploadBytes(std::as_bytes(std::span(vertices)), indices);
    }

    bool IsUploaded() const { return mLayout != 0; }
    void Draw() const { Draw(0, mIndexCount); }
    void Draw(std::size_t firstIndex, std::size_t indexCount) const;

private:
    void UploadBytes(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices);
    void Create();

    std::size_t mVertexSize;
    std::vector<VertexAttribute> mAttributes;
    std::size_t mIndexCount = 0;
    unsigned mLayout = 0;
    unsigned mVertices = 0;
    unsigned mIndices = 0;
};
