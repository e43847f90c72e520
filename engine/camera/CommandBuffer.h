#pragma once
// A list of rendering commands recorded now and run later: at once (Graphics::ExecuteCommandBuffer) or
// each time a camera it is attached to renders (Camera::AddCommandBuffer). Nothing is drawn: running a
// buffer applies what has state (global values and keywords, buffer uploads) and logs a copy of the
// commands, which tests read (Graphics::commandBufferExecutions).
//
// Every command checks its arguments as it is recorded: a bad one throws and is not added. Objects are
// kept by handle; one destroyed before the buffer runs is logged as null and its effect skipped.
//
// Made with `new` and owned by nobody; Release() ends it at once, and cameras drop it.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderPropertySheet.h"

namespace Engine {

enum class RenderCommandKind {
    SetRenderTarget, ClearRenderTarget, SetViewProjectionMatrices, DrawRenderer, DrawMesh, Blit,
    SetGlobal, EnableKeyword, DisableKeyword, SetBufferData
};

struct RenderCommand {
    RenderCommandKind kind = RenderCommandKind::SetRenderTarget;
    // SetRenderTarget: colour targets (one, or several at once) and depth; null is the camera's own target.
    std::vector<Handle<RenderTexture>> colorTargets;
    Handle<RenderTexture> depthTarget;
    // ClearRenderTarget.
    bool clearDepth = false, clearColor = false;
    Color backgroundColor;
    float depth = 1.0f;
    // SetViewProjectionMatrices.
    Matrix4x4 view, projection;
    // DrawRenderer, DrawMesh, Blit (material may be null for a plain copy).
    Handle<Renderer> renderer;
    Handle<Mesh> mesh;
    Matrix4x4 matrix;
    Handle<Material> material;
    int32_t subMeshIndex = 0;
    int32_t pass = -1; // -1: every pass
    MaterialPropertyBlock properties;
    // Blit: source texture (any texture object) and destination (null: the camera's target).
    Handle<Object> source;
    Handle<RenderTexture> destination;
    // SetGlobal: the one value written.
    ShaderPropertySheet global;
    // EnableKeyword, DisableKeyword.
    std::string keyword;
    // SetBufferData: bytes copied when recorded, written at byteOffset when run.
    Handle<ComputeBuffer> buffer;
    std::size_t byteOffset = 0;
    std::vector<std::byte> bytes;
};

class CommandBuffer : public Object {
public:
    CommandBuffer() = default;
    explicit CommandBuffer(std::string name) : Object(std::move(name)) {}

    const std::vector<RenderCommand>& commands() const noexcept { return _commands; }
    int32_t sizeInCommands() const noexcept { return static_cast<int32_t>(_commands.size()); }
    // Forgets every command.
    void Clear() noexcept { _commands.clear(); }

    // ArgumentException for an empty list of colour targets, or more than 8.
    void SetRenderTarget(RenderTexture* color, RenderTexture* depth = nullptr);
    void SetRenderTarget(std::span<RenderTexture* const> colors, RenderTexture* depth);
    void ClearRenderTarget(bool clearDepth, bool clearColor, Color backgroundColor, float depth = 1.0f);
    // ArgumentException for matrices that are not finite.
    void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection);
    // ArgumentNullException for a null renderer or material; ArgumentOutOfRangeException for a
    // sub-mesh index below 0 or a pass below -1.
    void DrawRenderer(Renderer* renderer, Material* material, int32_t subMeshIndex = 0, int32_t shaderPass = -1);
    // As DrawRenderer; also ArgumentOutOfRangeException for a sub-mesh the mesh lacks, ArgumentException
    // for a matrix that is not finite.
    void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int32_t subMeshIndex = 0,
                  int32_t shaderPass = -1, const MaterialPropertyBlock* properties = nullptr);
    // A full-screen pass from `source` into `destination` (null: the camera's target) through `material`
    // (null: a plain copy). ArgumentNullException for a null source.
    void Blit(const Object* source, RenderTexture* destination, Material* material = nullptr, int32_t pass = -1);

    void SetGlobalFloat(const ShaderPropertyId& id, float value);
    void SetGlobalInt(const ShaderPropertyId& id, int32_t value);
    void SetGlobalVector(const ShaderPropertyId& id, Vector4 value);
    void SetGlobalColor(const ShaderPropertyId& id, Color value);
    void SetGlobalTexture(const ShaderPropertyId& id, const Object* texture);
    void SetGlobalBuffer(const ShaderPropertyId& id, const Object* buffer);
    void SetGlobalVectorArray(const ShaderPropertyId& id, std::vector<Vector4> values);
    // ArgumentException for an empty keyword.
    void EnableShaderKeyword(std::string_view keyword);
    void DisableShaderKeyword(std::string_view keyword);

    // `count` elements of `data` from `managedStart` into the buffer from element `bufferStart`,
    // copied now. ArgumentNullException for a null buffer; ArgumentOutOfRangeException, as the buffer's
    // own SetData, for a range outside either.
    template <class T>
    void SetBufferData(ComputeBuffer* buffer, std::span<const T> data, int managedStart, int bufferStart, int count) {
        static_assert(std::is_trivially_copyable_v<T>, "Buffer data must be plain values.");
        CheckBufferRange(buffer, data.size(), managedStart, bufferStart, count, sizeof(T));
        RenderCommand c;
        c.kind = RenderCommandKind::SetBufferData;
        c.buffer = Handle<ComputeBuffer>(buffer);
        c.byteOffset = static_cast<std::size_t>(bufferStart) * sizeof(T);
        c.bytes.resize(static_cast<std::size_t>(count) * sizeof(T));
        if (count > 0) std::memcpy(c.bytes.data(), data.data() + managedStart, c.bytes.size());
        _commands.push_back(std::move(c));
    }
    template <class T>
    void SetBufferData(ComputeBuffer* buffer, std::span<const T> data) {
        SetBufferData(buffer, data, 0, 0, static_cast<int>(data.size()));
    }
    template <class T>
    void SetBufferData(ComputeBuffer* buffer, const std::vector<T>& data) {
        SetBufferData(buffer, std::span<const T>(data));
    }

    // Frees the buffer now: handles to it read null from here on.
    void Release();

private:
    void CheckBufferRange(ComputeBuffer* buffer, std::size_t dataLength, int managedStart, int bufferStart, int count,
                          std::size_t elementSize) const;
    void AddGlobal(ShaderPropertySheet value);

    std::vector<RenderCommand> _commands;
};

} // namespace Engine
