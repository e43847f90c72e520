#include "engine/camera/CommandBuffer.h"

#include <cmath>

#include "engine/base/Exceptions.h"

namespace Engine {

namespace {

bool Finite(const Matrix4x4& m) {
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m[i])) return false;
    return true;
}

void CheckKeyword(std::string_view keyword) {
    if (keyword.empty()) throw ArgumentException("A shader keyword must not be empty.", "keyword");
}

constexpr std::size_t kMaxColorTargets = 8;

} // namespace

void CommandBuffer::SetRenderTarget(RenderTexture* color, RenderTexture* depth) {
    RenderTexture* const colors[] = {color};
    SetRenderTarget(std::span<RenderTexture* const>(colors), depth);
}

void CommandBuffer::SetRenderTarget(std::span<RenderTexture* const> colors, RenderTexture* depth) {
    if (colors.empty() || colors.size() > kMaxColorTargets)
        throw ArgumentException("A render target takes 1 to 8 colour targets.", "colors");
    RenderCommand c;
    c.kind = RenderCommandKind::SetRenderTarget;
    for (RenderTexture* t : colors) c.colorTargets.emplace_back(t);
    c.depthTarget = Handle<RenderTexture>(depth);
    _commands.push_back(std::move(c));
}

void CommandBuffer::ClearRenderTarget(bool clearDepth, bool clearColor, Color backgroundColor, float depth) {
    RenderCommand c;
    c.kind = RenderCommandKind::ClearRenderTarget;
    c.clearDepth = clearDepth;
    c.clearColor = clearColor;
    c.backgroundColor = backgroundColor;
    c.depth = depth;
    _commands.push_back(std::move(c));
}

void CommandBuffer::SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection) {
    if (!Finite(view) || !Finite(projection)) throw ArgumentException("View and projection matrices must be finite.", "view");
    RenderCommand c;
    c.kind = RenderCommandKind::SetViewProjectionMatrices;
    c.view = view;
    c.projection = projection;
    _commands.push_back(std::move(c));
}

void CommandBuffer::DrawRenderer(Renderer* renderer, Material* material, int32_t subMeshIndex, int32_t shaderPass) {
    if (renderer == nullptr) throw ArgumentNullException("renderer");
    if (material == nullptr) throw ArgumentNullException("material");
    if (subMeshIndex < 0) throw ArgumentOutOfRangeException("submeshIndex", "A sub-mesh index must not be negative.");
    if (shaderPass < -1) throw ArgumentOutOfRangeException("shaderPass", "A shader pass is -1 (all) or an index.");
    RenderCommand c;
    c.kind = RenderCommandKind::DrawRenderer;
    c.renderer = Handle<Renderer>(renderer);
    c.material = Handle<Material>(material);
    c.subMeshIndex = subMeshIndex;
    c.pass = shaderPass;
    _commands.push_back(std::move(c));
}

void CommandBuffer::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int32_t subMeshIndex,
                             int32_t shaderPass, const MaterialPropertyBlock* properties) {
    if (mesh == nullptr) throw ArgumentNullException("mesh");
    if (material == nullptr) throw ArgumentNullException("material");
    if (subMeshIndex < 0 || subMeshIndex >= mesh->subMeshCount())
        throw ArgumentOutOfRangeException("submeshIndex", "The mesh '" + mesh->name() + "' has no sub-mesh " +
                                                              std::to_string(subMeshIndex) + ".");
    if (shaderPass < -1) throw ArgumentOutOfRangeException("shaderPass", "A shader pass is -1 (all) or an index.");
    if (!Finite(matrix)) throw ArgumentException("A mesh's matrix must be finite.", "matrix");
    RenderCommand c;
    c.kind = RenderCommandKind::DrawMesh;
    c.mesh = Handle<Mesh>(mesh);
    c.matrix = matrix;
    c.material = Handle<Material>(material);
    c.subMeshIndex = subMeshIndex;
    c.pass = shaderPass;
    if (properties != nullptr) c.properties = *properties;
    _commands.push_back(std::move(c));
}

void CommandBuffer::Blit(const Object* source, RenderTexture* destination, Material* material, int32_t pass) {
    if (source == nullptr) throw ArgumentNullException("source");
    if (pass < -1) throw ArgumentOutOfRangeException("pass", "A shader pass is -1 (all) or an index.");
    RenderCommand c;
    c.kind = RenderCommandKind::Blit;
    c.source = Handle<Object>(const_cast<Object*>(source));
    c.destination = Handle<RenderTexture>(destination);
    c.material = Handle<Material>(material);
    c.pass = pass;
    _commands.push_back(std::move(c));
}

void CommandBuffer::AddGlobal(ShaderPropertySheet value) {
    RenderCommand c;
    c.kind = RenderCommandKind::SetGlobal;
    c.global = std::move(value);
    _commands.push_back(std::move(c));
}

#define WW_GLOBAL_SETTER(Name, Type, SheetCall)                                                     \
    void CommandBuffer::Name(const ShaderPropertyId& id, Type value) {                               \
        ShaderPropertySheet sheet;                                                                   \
        sheet.SheetCall(id.id(), std::move(value));                                                  \
        AddGlobal(std::move(sheet));                                                                 \
    }
WW_GLOBAL_SETTER(SetGlobalFloat, float, SetFloat)
WW_GLOBAL_SETTER(SetGlobalInt, int32_t, SetInt)
WW_GLOBAL_SETTER(SetGlobalVector, Vector4, SetVector)
WW_GLOBAL_SETTER(SetGlobalColor, Color, SetColor)
WW_GLOBAL_SETTER(SetGlobalTexture, const Object*, SetTexture)
WW_GLOBAL_SETTER(SetGlobalBuffer, const Object*, SetBuffer)
WW_GLOBAL_SETTER(SetGlobalVectorArray, std::vector<Vector4>, SetVectorArray)
#undef WW_GLOBAL_SETTER

void CommandBuffer::EnableShaderKeyword(std::string_view keyword) {
    CheckKeyword(keyword);
    RenderCommand c;
    c.kind = RenderCommandKind::EnableKeyword;
    c.keyword = std::string(keyword);
    _commands.push_back(std::move(c));
}

void CommandBuffer::DisableShaderKeyword(std::string_view keyword) {
    CheckKeyword(keyword);
    RenderCommand c;
    c.kind = RenderCommandKind::DisableKeyword;
    c.keyword = std::string(keyword);
    _commands.push_back(std::move(c));
}

void CommandBuffer::CheckBufferRange(ComputeBuffer* buffer, std::size_t dataLength, int managedStart, int bufferStart,
                                     int count, std::size_t elementSize) const {
    if (buffer == nullptr) throw ArgumentNullException("buffer");
    if (managedStart < 0 || bufferStart < 0 || count < 0)
        throw ArgumentOutOfRangeException("count", "Buffer upload indices and counts must not be negative.");
    if (static_cast<std::size_t>(managedStart) + static_cast<std::size_t>(count) > dataLength)
        throw ArgumentOutOfRangeException("count", "The upload reads past the end of the data.");
    if ((static_cast<std::size_t>(bufferStart) + static_cast<std::size_t>(count)) * elementSize > buffer->sizeInBytes())
        throw ArgumentOutOfRangeException("count", "The upload writes past the end of the buffer.");
}

void CommandBuffer::Release() { Object::DestroyImmediate(this); }

} // namespace Engine
