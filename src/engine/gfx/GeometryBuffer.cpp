/*
 * Owns a vertex array with its vertex and index buffers, and draws ranges of triangles from them.
 * The device objects are made by the first upload rather than by the constructor, and later
 * uploads replace the whole contents. A layout of 0 stands for not yet created.
 */
#include "engine/gfx/GeometryBuffer.h"

#include "engine/gfx/Gpu.h"

#include <GLES3/gl3.h>

GeometryBuffer::GeometryBuffer(std::size_t vertexSize, std::vector<VertexAttribute> attributes)
    : mVertexSize(vertexSize), mAttributes(std::move(attributes))
{
}

GeometryBuffer::~GeometryBuffer()
{
    // Deleting calls into OpenGL, which needs a context.
    if (mLayout == 0 || !Gpu::HasContext())
        return;
    glDeleteVertexArrays(1, &mLayout);
    glDeleteBuffers(1, &mVertices);
    glDeleteBuffers(1, &mIndices);
}

void GeometryBuffer::Create()
{
    glGenVertexArrays(1, &mLayout);
    glGenBuffers(1, &mVertices);
    glGenBuffers(1, &mIndices);
    // Comes first, because the vertex array records the index buffer and the attribute pointers
    // that are set after it.
    glBindVertexArray(mLayout);
    glBindBuffer(GL_ARRAY_BUFFER, mVertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndices);

    GLuint location = 0;
    for (const VertexAttribute& attribute : mAttributes)
    {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, attribute.Count,
                              attribute.Type == VertexAttribute::Kind::Float ? GL_FLOAT : GL_UNSIGNED_BYTE,
                              attribute.Type == VertexAttribute::Kind::UnitByte, static_cast<GLsizei>(mVertexSize),
                              reinterpret_cast<const void*>(attribute.Offset));
    }
}

void GeometryBuffer::UploadBytes(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices)
{
    // Chosen before Create makes IsUploaded true: data uploaded a second time is expected to
    // change again.
    const GLenum usage = IsUploaded() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    if (!IsUploaded())
        Create();
    glBindVertexArray(mLayout);
    // Unlike the index buffer, this binding does not come back with the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, mVertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), usage);
    mIndexCount = indices.size();
}

void GeometryBuffer::Draw(std::size_t firstIndex, std::size_t indexCount) const
{
    // A range that reaches past the uploaded indices is dropped whole, not shortened.
    if (indexCount == 0 || firstIndex + indexCount > mIndexCount)
        return;
    glBindVertexArray(mLayout);
    // With an index buffer bound, the pointer argument is an offset in bytes: index 6 is at byte
    // 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
    ++Gpu::FrameStatistics().DrawCalls;
    Gpu::FrameStatistics().Triangles += static_cast<int>(indexCount / 3);
}
