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
    SetGlobal, EnableKeyword, DisableKeyword, SetBufferData,
    GetTemporaryRT, ReleaseTemporaryRT, CopyTexture, DrawMeshInstanced, BlitFullscreen, IssuePluginEvent
};

// A native function the renderer calls with an event id on its render thread (RenderThread), in the
// order of the stream it was issued in.
using RenderPluginEvent = void (*)(int32_t eventId);

// How a full-screen pass covers the views of a stereo target: once, once per eye as instances, both
// eyes in one multiview pass, or both eyes side by side in one double-wide target.
enum class FullscreenBlitMode : int32_t { Single = 0, Instanced = 1, Multiview = 2, DoubleWide = 3 };

struct RenderCommand {
    RenderCommandKind kind = RenderCommandKind::SetRenderTarget;
    // SetRenderTarget and BlitFullscreen: colour targets (one, or several at once) and depth; null is
    // the camera's own target. SetRenderTarget may name a temporary target by id (nameId) instead.
    std::vector<Handle<RenderTexture>> colorTargets;
    Handle<RenderTexture> depthTarget;
    // SetRenderTarget: the level and the slice bound (-1: every slice).
    int32_t mipLevel = 0;
    int32_t depthSlice = -1;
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
    // GetTemporaryRT, ReleaseTemporaryRT, SetRenderTarget by id: the id the target is known by, and, in a
    // run's log, the pooled texture it stood for then.
    int32_t nameId = 0;
    RenderTextureDescriptor descriptor;
    Handle<RenderTexture> temporary;
    // CopyTexture: source is `source`, destination any texture.
    Handle<Object> copyDestination;
    // DrawMeshInstanced: one matrix per instance.
    std::vector<Matrix4x4> matrices;
    // BlitFullscreen (source may be null: the pass reads only its properties).
    FullscreenBlitMode blitMode = FullscreenBlitMode::Single;
    bool clearTarget = false;
    // BlitFullscreen, double-wide: the eye whose half is drawn (0 left, 1 right; -1 both).
    int32_t eye = -1;
    // IssuePluginEvent.
    RenderPluginEvent pluginEvent = nullptr;
    int32_t eventId = 0;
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
    // One level and slice (-1: every slice) of `color`. ArgumentNullException for a null texture;
    // ArgumentOutOfRangeException for a level or slice the texture lacks.
    void SetRenderTarget(RenderTexture* color, int32_t mipLevel, int32_t depthSlice);
    // The temporary target got under `nameId` earlier in this buffer. ArgumentException for id 0.
    void SetRenderTarget(const ShaderPropertyId& temporaryNameId);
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

    // A full-screen triangle into `colors` (1 to 8 targets, null: the camera's) and `depth`, through
    // `material`'s `pass` with `properties` on top (a property sheet), reading `source` when there is one.
    // `clear` clears the colour targets first; a double-wide pass may draw one `eye`'s half only.
    // ArgumentNullException for a null material; ArgumentException for an empty or too long target
    // list, or an eye other than -1 outside double-wide mode; ArgumentOutOfRangeException for a pass
    // below 0 or an eye other than -1, 0 and 1.
    void BlitFullscreen(const Object* source, std::span<RenderTexture* const> colors, RenderTexture* depth,
                        Material* material, int32_t pass, const MaterialPropertyBlock* properties = nullptr,
                        bool clear = false, FullscreenBlitMode mode = FullscreenBlitMode::Single, int32_t eye = -1);
    void BlitFullscreen(const Object* source, RenderTexture* destination, Material* material, int32_t pass,
                        const MaterialPropertyBlock* properties = nullptr, bool clear = false,
                        FullscreenBlitMode mode = FullscreenBlitMode::Single, int32_t eye = -1);

    // `matrices.size()` instances (1 to 1023) of one sub-mesh. Checked as DrawMesh, each matrix too.
    void DrawMeshInstanced(Mesh* mesh, int32_t subMeshIndex, Material* material, int32_t shaderPass,
                           std::span<const Matrix4x4> matrices, const MaterialPropertyBlock* properties = nullptr);
    static constexpr int32_t kMaxInstances = 1023;

    // Copies every texel of `source` into `destination` (a render texture or a 2D texture) when the
    // buffer runs. ArgumentNullException for either missing; ArgumentException for textures of
    // different sizes or a destination that is not a texture.
    void CopyTexture(const Object* source, const Object* destination);

    // A render target from the temporary pool, bound as the global texture `nameId` while the run lasts;
    // released by ReleaseTemporaryRT or at the end of the run. Checked as RenderTexture's constructor
    // checks the descriptor; ArgumentException for id 0.
    void GetTemporaryRT(const ShaderPropertyId& nameId, const RenderTextureDescriptor& descriptor);
    void GetTemporaryRT(const ShaderPropertyId& nameId, int width, int height, int depthBuffer = 0,
                        RenderTextureFormat format = RenderTextureFormat::ARGB32);
    // Releasing an id that holds no target does nothing.
    void ReleaseTemporaryRT(const ShaderPropertyId& nameId);

    // Has the render thread call `callback(eventId)` at this point of the stream. ArgumentNullException
    // for a null callback. An exception escaping it is logged and the stream goes on.
    void IssuePluginEvent(RenderPluginEvent callback, int32_t eventId);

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
