/*
 * Records rendering work as a list of RenderCommand values, in call order. A recording method
 * first runs its checks, then fills a command with its kind and the fields that kind uses, and
 * appends it last, so a call refused by a check leaves the list as it was. Fields a method does
 * not set keep the defaults of RenderCommand. Matrices, property blocks, keywords and target lists
 * are copied into the command, so the caller may reuse or drop its own straight after the call.
 * Shorter overloads forward to the fullest one, which holds the checks.
 */
#include "engine/camera/CommandBuffer.h"

#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/render/Texture2D.h"

namespace Engine {

namespace {

// One NaN or infinity among the sixteen elements is enough to refuse the matrix.
bool Finite(const Matrix4x4& m) {
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m[i])) return false;
    return true;
}

// Tests for emptiness only; a keyword that no shader declares is still recorded.
void CheckKeyword(std::string_view keyword) {
    if (keyword.empty()) throw ArgumentException("A shader keyword must not be empty.", "keyword");
}

// Shared by SetRenderTarget and BlitFullscreen, so both take the same number of targets.
constexpr std::size_t kMaxColorTargets = 8;

// Counts entries and does not look at them: a null entry is valid and stands for the camera's own
// target. Eight entries pass, nine throw, and so does an empty list.
void CheckColorTargets(std::span<RenderTexture* const> colors) {
    if (colors.empty() || colors.size() > kMaxColorTargets)
        throw ArgumentException("A render target takes 1 to 8 colour targets.", "colors");
}

// Zero is the default of RenderCommand::nameId and so means that no temporary target is named. A
// command recorded with it could not be told from one that names none.
void CheckNameId(const ShaderPropertyId& id) {
    if (id.id() == 0) throw ArgumentException("A temporary render target needs a property id.", "nameID");
}

// Takes a reference, so callers must rule out a null mesh first. With two sub-meshes, indices 0
// and 1 pass and 2 throws; a mesh without sub-meshes refuses even the default index 0.
void CheckSubMesh(const Mesh& mesh, int32_t subMeshIndex) {
    if (subMeshIndex < 0 || subMeshIndex >= mesh.subMeshCount())
        throw ArgumentOutOfRangeException("submeshIndex", "The mesh '" + mesh.name() + "' has no sub-mesh " +
                                                              std::to_string(subMeshIndex) + ".");
}

// The texel size of a texture object, or nothing when it is no texture.
bool TextureSize(const Object* o, int& width, int& height) {
    // The casts give null for a null object as well as for another type, so both end in false with
    // width and height left untouched.
    if (const auto* rt = dynamic_cast<const RenderTexture*>(o)) {
        width = rt->width();
        height = rt->height();
        return true;
    }
    if (const auto* t = dynamic_cast<const Texture2D*>(o)) {
        width = t->width();
        height = t->height();
        return true;
    }
    return false;
}

} // namespace

void CommandBuffer::SetRenderTarget(RenderTexture* color, RenderTexture* depth) {
    // A null colour still makes a list of one entry, so it passes the count check and is recorded
    // as the camera's own target. The array need only last for the call, since the overload below
    // turns its entries into handles.
    RenderTexture* const colors[] = {color};
    SetRenderTarget(std::span<RenderTexture* const>(colors), depth);
}

void CommandBuffer::SetRenderTarget(std::span<RenderTexture* const> colors, RenderTexture* depth) {
    CheckColorTargets(colors);
    RenderCommand c;
    c.kind = RenderCommandKind::SetRenderTarget;
    // The order of the span is kept, null entries included, so a target's position in the list is
    // the position the caller gave it.
    for (RenderTexture* t : colors) c.colorTargets.emplace_back(t);
    c.depthTarget = Handle<RenderTexture>(depth);
    _commands.push_back(std::move(c));
}

void CommandBuffer::SetRenderTarget(RenderTexture* color, int32_t mipLevel, int32_t depthSlice) {
    // Null cannot mean the camera's target here, because the level and slice are checked against
    // the texture itself.
    if (color == nullptr) throw ArgumentNullException("color");
    if (mipLevel < 0 || mipLevel >= color->mipmapCount())
        throw ArgumentOutOfRangeException("mipLevel", "The texture '" + color->name() + "' has no level " + std::to_string(mipLevel) + ".");
    // -1 is let through because it selects every slice. A texture with a volume depth of 1 accepts
    // -1 and 0 and refuses 1.
    if (depthSlice < -1 || depthSlice >= color->volumeDepth())
        throw ArgumentOutOfRangeException("depthSlice", "The texture '" + color->name() + "' has no slice " + std::to_string(depthSlice) + ".");
    // The two-argument overload appends the command and the next lines complete it through back(),
    // so nothing else may be recorded in between. The range checks stand above this call because a
    // throw after it would leave a half-filled command in the list.
    SetRenderTarget(color, nullptr);
    _commands.back().mipLevel = mipLevel;
    _commands.back().depthSlice = depthSlice;
}

// Leaves colorTargets empty and sets a non-zero nameId, which is how this form differs from the
// others of the same kind. Recording does not look back for a matching GetTemporaryRT; the caller
// has to record that first.
void CommandBuffer::SetRenderTarget(const ShaderPropertyId& temporaryNameId) {
    CheckNameId(temporaryNameId);
    RenderCommand c;
    c.kind = RenderCommandKind::SetRenderTarget;
    c.nameId = temporaryNameId.id();
    _commands.push_back(std::move(c));
}

// Takes its arguments as they are: with both flags false a command is still added, and the depth
// is not limited to a range.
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
    // Both matrices are tested before either is stored, so a command never holds one good matrix
    // and one refused.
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
    // Only the lower bound is checked, unlike in DrawMesh, which has a mesh at hand to ask for its
    // count.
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
    // Must follow the null test above, as it dereferences the mesh.
    CheckSubMesh(*mesh, subMeshIndex);
    if (shaderPass < -1) throw ArgumentOutOfRangeException("shaderPass", "A shader pass is -1 (all) or an index.");
    if (!Finite(matrix)) throw ArgumentException("A mesh's matrix must be finite.", "matrix");
    RenderCommand c;
    c.kind = RenderCommandKind::DrawMesh;
    c.mesh = Handle<Mesh>(mesh);
    c.matrix = matrix;
    c.material = Handle<Material>(material);
    c.subMeshIndex = subMeshIndex;
    c.pass = shaderPass;
    // Copied by value, so one block can be changed and passed again for the next draw without
    // altering this command. Null leaves an empty default block.
    if (properties != nullptr) c.properties = *properties;
    _commands.push_back(std::move(c));
}

// Source is the one object that must be given: a null destination and a null material both have a
// meaning and are recorded as null handles.
void CommandBuffer::Blit(const Object* source, RenderTexture* destination, Material* material, int32_t pass) {
    if (source == nullptr) throw ArgumentNullException("source");
    if (pass < -1) throw ArgumentOutOfRangeException("pass", "A shader pass is -1 (all) or an index.");
    RenderCommand c;
    c.kind = RenderCommandKind::Blit;
    // The cast is needed only because the handle takes a non-const pointer; recording does not
    // change the source.
    c.source = Handle<Object>(const_cast<Object*>(source));
    c.destination = Handle<RenderTexture>(destination);
    c.material = Handle<Material>(material);
    c.pass = pass;
    _commands.push_back(std::move(c));
}

void CommandBuffer::BlitFullscreen(const Object* source, std::span<RenderTexture* const> colors, RenderTexture* depth,
                                   Material* material, int32_t pass, const MaterialPropertyBlock* properties, bool clear,
                                   FullscreenBlitMode mode, int32_t eye) {
    CheckColorTargets(colors);
    if (material == nullptr) throw ArgumentNullException("material");
    // Unlike the draws and Blit, -1 for every pass is refused here: a full-screen pass names
    // exactly one.
    if (pass < 0) throw ArgumentOutOfRangeException("pass", "A full-screen pass is an index from 0.");
    // An enum class can hold any int32_t through a cast, so a value such as 4 can arrive here. The
    // upper bound is the last mode, DoubleWide, and has to move if a mode is added.
    if (static_cast<int32_t>(mode) < 0 || static_cast<int32_t>(mode) > 3)
        throw ArgumentOutOfRangeException("mode", "Unknown full-screen blit mode.");
    if (eye < -1 || eye > 1) throw ArgumentOutOfRangeException("eye", "An eye is 0 (left), 1 (right) or -1 (both).");
    // Eye 0 with Single throws here, while eye 0 with DoubleWide passes. Eye 2 never gets this
    // far, as the range check above refuses it in any mode.
    if (eye != -1 && mode != FullscreenBlitMode::DoubleWide)
        throw ArgumentException("Only a double-wide pass draws one eye's half.", "eye");
    RenderCommand c;
    c.kind = RenderCommandKind::BlitFullscreen;
    // Source may be null, unlike in Blit, for a pass that reads only its properties.
    c.source = Handle<Object>(const_cast<Object*>(source));
    for (RenderTexture* t : colors) c.colorTargets.emplace_back(t);
    c.depthTarget = Handle<RenderTexture>(depth);
    c.material = Handle<Material>(material);
    c.pass = pass;
    if (properties != nullptr) c.properties = *properties;
    c.clearTarget = clear;
    c.blitMode = mode;
    c.eye = eye;
    _commands.push_back(std::move(c));
}

void CommandBuffer::BlitFullscreen(const Object* source, RenderTexture* destination, Material* material, int32_t pass,
                                   const MaterialPropertyBlock* properties, bool clear, FullscreenBlitMode mode,
                                   int32_t eye) {
    // Same wrapping as in the single-colour SetRenderTarget: a null destination counts as one
    // target, the camera's. This form has no depth target.
    RenderTexture* const colors[] = {destination};
    BlitFullscreen(source, std::span<RenderTexture* const>(colors), nullptr, material, pass, properties, clear, mode, eye);
}

void CommandBuffer::DrawMeshInstanced(Mesh* mesh, int32_t subMeshIndex, Material* material, int32_t shaderPass,
                                      std::span<const Matrix4x4> matrices, const MaterialPropertyBlock* properties) {
    if (mesh == nullptr) throw ArgumentNullException("mesh");
    if (material == nullptr) throw ArgumentNullException("material");
    CheckSubMesh(*mesh, subMeshIndex);
    if (shaderPass < -1) throw ArgumentOutOfRangeException("shaderPass", "A shader pass is -1 (all) or an index.");
    // 1023 matrices pass and 1024 throw. The batch is not split here, so a caller with more
    // instances must record several draws.
    if (matrices.empty() || matrices.size() > static_cast<std::size_t>(kMaxInstances))
        throw ArgumentOutOfRangeException("count", "An instanced draw takes 1 to 1023 matrices.");
    // Scans the whole batch before a command is built, so one bad matrix refuses all the instances
    // and not just its own.
    for (const Matrix4x4& m : matrices)
        if (!Finite(m)) throw ArgumentException("An instance's matrix must be finite.", "matrices");
    RenderCommand c;
    c.kind = RenderCommandKind::DrawMeshInstanced;
    c.mesh = Handle<Mesh>(mesh);
    c.material = Handle<Material>(material);
    c.subMeshIndex = subMeshIndex;
    c.pass = shaderPass;
    c.matrices.assign(matrices.begin(), matrices.end());
    if (properties != nullptr) c.properties = *properties;
    _commands.push_back(std::move(c));
}

void CommandBuffer::CopyTexture(const Object* source, const Object* destination) {
    if (source == nullptr) throw ArgumentNullException("src");
    if (destination == nullptr) throw ArgumentNullException("dst");
    int sw = 0, sh = 0, dw = 0, dh = 0;
    // TextureSize serves as the type test too: false means the object is neither a render texture
    // nor a 2D texture, and the sizes are then not used.
    if (!TextureSize(source, sw, sh)) throw ArgumentException("Only a texture can be copied.", "src");
    if (!TextureSize(destination, dw, dh)) throw ArgumentException("A copy goes into a texture.", "dst");
    // Width and height must both match, since a copy does not scale: 256x256 into 256x128 throws.
    if (sw != dw || sh != dh)
        throw ArgumentException("A texture copy needs two textures of one size (" + std::to_string(sw) + "x" +
                                    std::to_string(sh) + " into " + std::to_string(dw) + "x" + std::to_string(dh) + ").",
                                "dst");
    RenderCommand c;
    c.kind = RenderCommandKind::CopyTexture;
    c.source = Handle<Object>(const_cast<Object*>(source));
    c.copyDestination = Handle<Object>(const_cast<Object*>(destination));
    _commands.push_back(std::move(c));
}

void CommandBuffer::GetTemporaryRT(const ShaderPropertyId& nameId, const RenderTextureDescriptor& descriptor) {
    CheckNameId(nameId);
    // Applies the render texture's own rules now, so a bad descriptor throws at the call that made
    // it and not later when the buffer runs.
    RenderTexture::CheckDescriptor(descriptor);
    RenderCommand c;
    c.kind = RenderCommandKind::GetTemporaryRT;
    c.nameId = nameId.id();
    c.descriptor = descriptor;
    _commands.push_back(std::move(c));
}

// Descriptor fields not named in the parameters keep their defaults. Checking is left to the
// overload this ends in.
void CommandBuffer::GetTemporaryRT(const ShaderPropertyId& nameId, int width, int height, int depthBuffer,
                                   RenderTextureFormat format) {
    RenderTextureDescriptor d;
    d.width = width;
    d.height = height;
    d.depthBufferBits = depthBuffer;
    d.colorFormat = format;
    GetTemporaryRT(nameId, d);
}

// Checks the id alone and does not ask whether a target was got under it, so an unmatched release
// is recorded too.
void CommandBuffer::ReleaseTemporaryRT(const ShaderPropertyId& nameId) {
    CheckNameId(nameId);
    RenderCommand c;
    c.kind = RenderCommandKind::ReleaseTemporaryRT;
    c.nameId = nameId.id();
    _commands.push_back(std::move(c));
}

// The callback is kept as a plain function pointer, not a handle, so it must stay callable until
// the buffer has run. Any event id is accepted, negative ones included.
void CommandBuffer::IssuePluginEvent(RenderPluginEvent callback, int32_t eventId) {
    if (callback == nullptr) throw ArgumentNullException("callback");
    RenderCommand c;
    c.kind = RenderCommandKind::IssuePluginEvent;
    c.pluginEvent = callback;
    c.eventId = eventId;
    _commands.push_back(std::move(c));
}

// Common end of the global setters. Each call makes its own command, so two writes to one id stay
// separate and keep their order relative to the draws around them.
void CommandBuffer::AddGlobal(ShaderPropertySheet value) {
    RenderCommand c;
    c.kind = RenderCommandKind::SetGlobal;
    c.global = std::move(value);
    _commands.push_back(std::move(c));
}

// Defines one setter: it puts a single value into a fresh sheet under the id and hands the sheet
// on. The value is taken by value and moved, which spares a second copy of a vector array and
// costs nothing for a float or a pointer.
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
    // The view may point into a string that is gone by the time the buffer runs, so the command
    // owns its text.
    c.keyword = std::string(keyword);
    _commands.push_back(std::move(c));
}

void CommandBuffer::DisableShaderKeyword(std::string_view keyword) {
    // Disabling adds a command and does not remove an earlier enable: enabling and then disabling
    // one keyword leaves two commands, and draws between them see it on.
    CheckKeyword(keyword);
    RenderCommand c;
    c.kind = RenderCommandKind::DisableKeyword;
    c.keyword = std::string(keyword);
    _commands.push_back(std::move(c));
}

void CommandBuffer::CheckBufferRange(ComputeBuffer* buffer, std::size_t dataLength, int managedStart, int bufferStart,
                                     int count, std::size_t elementSize) const {
    if (buffer == nullptr) throw ArgumentNullException("buffer");
    // Comes before the sums below because a negative int cast to size_t would turn into a huge
    // number.
    if (managedStart < 0 || bufferStart < 0 || count < 0)
        throw ArgumentOutOfRangeException("count", "Buffer upload indices and counts must not be negative.");
    // Each operand is widened before adding, as two large ints could overflow an int. A count of 0
    // with a start equal to the data length passes.
    if (static_cast<std::size_t>(managedStart) + static_cast<std::size_t>(count) > dataLength)
        throw ArgumentOutOfRangeException("count", "The upload reads past the end of the data.");
    // The data is measured in elements but the buffer in bytes, hence the multiplication: start 4,
    // count 2 and 16-byte elements need a buffer of at least (4 + 2) * 16 = 96 bytes.
    if ((static_cast<std::size_t>(bufferStart) + static_cast<std::size_t>(count)) * elementSize > buffer->sizeInBytes())
        throw ArgumentOutOfRangeException("count", "The upload writes past the end of the buffer.");
}

// Destroys the object it is called on, so neither this method nor the caller may touch the buffer
// afterwards.
void CommandBuffer::Release() { Object::DestroyImmediate(this); }

} // namespace Engine
