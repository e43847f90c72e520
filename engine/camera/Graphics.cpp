/*
 * Runs command buffers and records mesh draws, keeping both in per-frame lists inside one
 * GraphicsState. A command buffer is copied, its commands are carried out in order on the copy,
 * and the finished copy is listed as an execution. The draw methods share one path: check the
 * arguments, fill the common fields with NewDraw, add what is particular to the kind, then pass
 * the result to Record. Since the checks come first, a call that throws one of their exceptions
 * records nothing.
 */
#include "engine/camera/Graphics.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/camera/detail/CommandBufferRun.h"
#include "engine/camera/detail/RenderRecords.h"
#include "engine/camera/RenderThread.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {

// Each list has its own frame stamp because each is cleared on its own first use in a frame;
// asking for the draws does not touch the executions.
struct GraphicsState {
    std::vector<MeshDraw> draws; // made in frame drawsFrame
    int32_t drawsFrame = 0;
    std::vector<CommandBufferExecution> executions; // made in frame executionsFrame
    int32_t executionsFrame = 0;
};

GraphicsState& G() { return EngineState::Get<GraphicsState>(TeardownRank::Services); }

std::vector<MeshDraw>& CurrentDraws() {
    GraphicsState& g = G();
    const int32_t frame = Time::frameCount();
    // The test is for a different frame, not a later one, so a frame counter that goes back also
    // empties the list.
    if (g.drawsFrame != frame) {
        g.draws.clear();
        g.drawsFrame = frame;
    }
    return g.draws;
}

std::vector<CommandBufferExecution>& CurrentExecutions() {
    GraphicsState& g = G();
    const int32_t frame = Time::frameCount();
    if (g.executionsFrame != frame) {
        g.executions.clear();
        g.executionsFrame = frame;
    }
    return g.executions;
}

// Level 0 of slice 0 between 2D textures and render textures (all slices between render textures).
void CopyTexels(const Object* source, Object* destination) {
    // A null end, a copy onto itself or a source of another type is passed over silently, so the
    // command run carries on.
    if (source == nullptr || destination == nullptr || source == destination) return;
    const auto* fromTexture = dynamic_cast<const Texture2D*>(source);
    const auto* fromTarget = dynamic_cast<const RenderTexture*>(source);
    if (fromTexture == nullptr && fromTarget == nullptr) return;
    const int width = fromTexture ? fromTexture->width() : fromTarget->width();
    const int height = fromTexture ? fromTexture->height() : fromTarget->height();
    // Gives both source types one reader; a Texture2D has no slices here, so the slice argument is
    // ignored for it.
    auto read = [&](int x, int y, int slice) {
        return fromTexture ? fromTexture->GetPixel(x, y) : fromTarget->GetPixel(x, y, slice);
    };
    if (auto* to = dynamic_cast<Texture2D*>(destination)) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) to->SetPixel(x, y, read(x, y, 0));
    } else if (auto* target = dynamic_cast<RenderTexture*>(destination)) {
        // All slices are copied only when both ends are render textures of equal depth. With
        // depths 4 and 4 that is 4 slices; with 4 and 6, or from a Texture2D, it is 1.
        const int slices = fromTarget != nullptr && fromTarget->volumeDepth() == target->volumeDepth() ? target->volumeDepth() : 1;
        // The list spans every slice of the target, x running fastest, then y, then slice. Slices
        // beyond the copied ones are filled with the target's own texels, so writing the list back
        // leaves their content as it was.
        std::vector<Color> texels;
        texels.reserve(static_cast<std::size_t>(width) * height * target->volumeDepth());
        for (int slice = 0; slice < target->volumeDepth(); ++slice)
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    texels.push_back(slice < slices ? read(x, y, slice) : target->GetPixel(x, y, slice));
        target->SetPixels(texels);
    }
}

} // namespace

// An event means the buffer runs as part of a camera's render, and the active render target is
// then left alone. Without one the buffer runs at once, and its target and blit commands move the
// active target.
void Detail::RunCommandBuffer(const CommandBuffer& buffer, std::optional<CameraEvent> event) {
    CommandBufferExecution run;
    // The cast is there only to build the handle; nothing in this function changes the buffer
    // through it.
    run.buffer = Handle<CommandBuffer>(const_cast<CommandBuffer*>(&buffer));
    run.bufferName = buffer.name();
    run.camera = Handle<Camera>(Camera::current());
    run.event = event;
    run.frame = Time::frameCount();
    // The loop below works on this copy, so the temporaries it resolves can be written into the
    // log while the caller's buffer stays unchanged and can be run again.
    run.commands = buffer.commands();
    // Issued before the first command, so that plugin events issued by the loop come after the run
    // they belong to.
    Detail::IssueCommandBufferRun(run.bufferName);

    // Temporary targets got by this run, by id; what is still held at the end goes back to the pool.
    std::vector<std::pair<int32_t, Handle<RenderTexture>>> temporaries;
    auto held = [&temporaries](int32_t id) {
        return std::find_if(temporaries.begin(), temporaries.end(), [id](const auto& t) { return t.first == id; });
    };
    // The texture may already be gone, in which case only the entry is dropped. Erasing
    // invalidates the iterator, so each caller looks the id up afresh and does not use it again
    // afterwards.
    auto release = [&temporaries](auto it) {
        if (RenderTexture* t = it->second.Get()) RenderTexture::ReleaseTemporary(t);
        temporaries.erase(it);
    };
    // Run at once, outside a camera's render, a buffer leaves the device on the last target it drew
    // into, as a device does: the caller saves and restores the active target around it.
    auto bindTarget = [](RenderTexture* target) { RenderTexture::SetActive(target); };
    // Taken by reference so that writes to c.temporary land in run.commands.
    for (RenderCommand& c : run.commands) {
        switch (c.kind) {
        case RenderCommandKind::SetGlobal: Shader::SetGlobals(c.global); break;
        case RenderCommandKind::EnableKeyword: Shader::EnableKeyword(c.keyword); break;
        case RenderCommandKind::DisableKeyword: Shader::DisableKeyword(c.keyword); break;
        case RenderCommandKind::SetBufferData:
            if (ComputeBuffer* target = c.buffer.Get())
                target->SetData(std::span<const std::byte>(c.bytes), 0, static_cast<int>(c.byteOffset), static_cast<int>(c.bytes.size()));
            break;
        case RenderCommandKind::GetTemporaryRT: {
            // An id asked for twice gives its earlier target back first. This keeps at most one
            // entry per id, which the lookup by id relies on.
            if (auto it = held(c.nameId); it != temporaries.end()) release(it);
            RenderTexture* t = RenderTexture::GetTemporary(c.descriptor);
            temporaries.emplace_back(c.nameId, Handle<RenderTexture>(t));
            // Bound under the same id, so later commands and shaders can find the texture by that
            // name.
            Shader::SetGlobalTexture(c.nameId, t);
            c.temporary = Handle<RenderTexture>(t);
            break;
        }
        case RenderCommandKind::ReleaseTemporaryRT:
            // Releasing an id that is not held does nothing. For a held one the handle is copied
            // into the log first, because release erases the entry it is read from.
            if (auto it = held(c.nameId); it != temporaries.end()) {
                c.temporary = it->second;
                release(it);
            }
            break;
        case RenderCommandKind::SetRenderTarget:
            // A non-zero id names a temporary of this run; zero means the targets are in
            // colorTargets. An id that is not held is logged as an error and the run goes on.
            if (c.nameId != 0) {
                if (auto it = held(c.nameId); it != temporaries.end()) c.temporary = it->second;
                else Log::Error("A command buffer set the temporary target " + Shader::PropertyName(c.nameId) +
                                " that it does not hold.");
            }
            // With several colour targets only the first becomes active; with none, null is bound,
            // which stands for the screen.
            if (!event) bindTarget(c.nameId != 0 ? c.temporary.Get() : (c.colorTargets.empty() ? nullptr : c.colorTargets[0].Get()));
            break;
        case RenderCommandKind::BlitFullscreen:
            if (!event) bindTarget(c.colorTargets.empty() ? nullptr : c.colorTargets[0].Get());
            break;
        case RenderCommandKind::Blit:
            if (!event) bindTarget(c.destination.Get());
            break;
        // The texels are copied right here, so later commands in the same buffer already see the
        // result.
        case RenderCommandKind::CopyTexture: CopyTexels(c.source.Get(), c.copyDestination.Get()); break;
        case RenderCommandKind::IssuePluginEvent: Detail::IssuePluginEvent(c.pluginEvent, c.eventId, run.bufferName); break;
        default: break; // drawing state: only logged
        }
    }
    while (!temporaries.empty()) release(temporaries.begin());
    // Listed only after the loop has finished, so the entry carries its resolved temporaries; a
    // run cut short by an exception does not appear.
    CurrentExecutions().push_back(std::move(run));
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer) { Detail::RunCommandBuffer(buffer, std::nullopt); }

const std::vector<CommandBufferExecution>& Graphics::commandBufferExecutions() { return CurrentExecutions(); }

namespace {

// The null tests must stay first, as the sub-mesh test reads the mesh, and NewDraw later reads
// both mesh and material without testing them. For a mesh with two sub-meshes, indices 0 and 1
// pass and 2 throws.
void CheckDraw(const Mesh* mesh, const Material* material, int32_t subMeshIndex, int32_t layer) {
    if (mesh == nullptr) throw ArgumentNullException("mesh");
    if (material == nullptr) throw ArgumentNullException("material");
    if (subMeshIndex < 0 || subMeshIndex >= mesh->subMeshCount())
        throw ArgumentOutOfRangeException("submeshIndex", "The mesh '" + mesh->name() + "' has no sub-mesh " +
                                                              std::to_string(subMeshIndex) + ".");
    if (layer < 0 || layer > 31) throw ArgumentOutOfRangeException("layer", "A layer is a number from 0 to 31.");
}

// One NaN or infinity among the sixteen elements is enough to refuse the matrix.
bool FiniteMatrix(const Matrix4x4& m) {
    for (int i = 0; i < 16; ++i)
        if (!std::isfinite(m[i])) return false;
    return true;
}

void CheckBounds(const Bounds& bounds) {
    if (!IsFinite(bounds.center()) || !IsFinite(bounds.extents()))
        throw ArgumentException("The draw's bounds must be finite.", "bounds");
}

// Fills what all kinds have in common and leaves bounds, matrices, instance count and indirect
// arguments to the caller. Names are stored next to the handles, so the record still tells what
// was drawn once the objects are gone. Expects a mesh and material that CheckDraw has accepted.
MeshDraw NewDraw(MeshDrawKind kind, Mesh* mesh, int32_t subMeshIndex, Material* material,
                 const MaterialPropertyBlock* properties, ShadowCastingMode castShadows, bool receiveShadows,
                 int32_t layer, Camera* camera, LightProbeUsage lightProbeUsage) {
    MeshDraw draw;
    draw.kind = kind;
    draw.mesh = Handle<Mesh>(mesh);
    draw.meshName = mesh->name();
    draw.subMeshIndex = subMeshIndex;
    draw.material = Handle<Material>(material);
    draw.materialName = material->name();
    // Without a block the draw keeps an empty default one.
    if (properties != nullptr) draw.properties = *properties;
    draw.castShadows = castShadows;
    draw.receiveShadows = receiveShadows;
    draw.layer = layer;
    draw.targetCamera = Handle<Camera>(camera);
    draw.lightProbeUsage = lightProbeUsage;
    draw.camera = Handle<Camera>(Camera::current());
    draw.frame = Time::frameCount();
    return draw;
}

void Record(MeshDraw draw) {
    // The records get the draw before the move on the next line gives its contents to the frame's
    // list.
    Detail::RenderRecords::Add(draw);
    CurrentDraws().push_back(std::move(draw));
}

} // namespace

void Graphics::DrawMeshInstancedIndirect(Mesh* mesh, int32_t subMeshIndex, Material* material, const Bounds& bounds,
                                         ComputeBuffer* bufferWithArgs, int32_t argsOffset,
                                         const MaterialPropertyBlock* properties, ShadowCastingMode castShadows,
                                         bool receiveShadows, int32_t layer, Camera* camera,
                                         LightProbeUsage lightProbeUsage) {
    CheckDraw(mesh, material, subMeshIndex, layer);
    if (bufferWithArgs == nullptr) throw ArgumentNullException("bufferWithArgs");
    if (bufferWithArgs->type() != ComputeBufferType::IndirectArguments)
        throw ArgumentException("The draw's arguments must come from an indirect-arguments buffer.", "bufferWithArgs");
    // The sign is tested first, so the cast to size_t never sees a negative offset. In a 40-byte
    // buffer offset 20 passes, as 20 + 20 is exactly 40, while 24 would need 44 bytes and throws.
    if (argsOffset < 0 || argsOffset % 4 != 0 ||
        static_cast<std::size_t>(argsOffset) + sizeof(IndirectDrawArgs) > bufferWithArgs->sizeInBytes())
        throw ArgumentOutOfRangeException("argsOffset",
                                          "The arguments' offset must be a multiple of 4 that leaves 20 bytes in the buffer.");
    CheckBounds(bounds);

    MeshDraw draw = NewDraw(MeshDrawKind::InstancedIndirect, mesh, subMeshIndex, material, properties, castShadows,
                            receiveShadows, layer, camera, lightProbeUsage);
    draw.bounds = bounds;
    draw.argsBuffer = Handle<ComputeBuffer>(bufferWithArgs);
    draw.argsOffset = argsOffset;
    // Copying the bytes fixes the arguments at the time of the call, so a later upload to the
    // buffer does not alter the record. memcpy also avoids reading raw bytes through a struct
    // pointer.
    std::memcpy(&draw.args, bufferWithArgs->bytes().data() + argsOffset, sizeof(IndirectDrawArgs));
    draw.instanceCount = static_cast<int32_t>(draw.args.instanceCount);
    Record(std::move(draw));
}

void Graphics::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int32_t layer, Camera* camera,
                        int32_t subMeshIndex, const MaterialPropertyBlock* properties, ShadowCastingMode castShadows,
                        bool receiveShadows, LightProbeUsage lightProbeUsage) {
    CheckDraw(mesh, material, subMeshIndex, layer);
    if (!FiniteMatrix(matrix)) throw ArgumentException("A mesh's matrix must be finite.", "matrix");
    MeshDraw draw = NewDraw(MeshDrawKind::Mesh, mesh, subMeshIndex, material, properties, castShadows, receiveShadows,
                            layer, camera, lightProbeUsage);
    draw.matrix = matrix;
    // The mesh's box through the matrix, as culling would test it.
    const Vector3 lo = mesh->bounds().min(), hi = mesh->bounds().max();
    // Starts as a zero-size box on the first transformed corner, so that the result does not take
    // in a point outside the mesh, such as the origin.
    draw.bounds = Bounds(matrix.MultiplyPoint3x4(lo), Vector3::zero());
    // The three bits of corner choose hi or lo for x, y and z: corner 5 is binary 101, giving
    // hi.x, lo.y, hi.z. All eight are needed once the matrix rotates. A box from -1 to 1 turned 45
    // degrees about z reaches about 1.41 in x and y, yet its lo and hi corners alone would span no
    // width on one of those axes.
    for (int corner = 1; corner < 8; ++corner)
        draw.bounds.Encapsulate(matrix.MultiplyPoint3x4(
            Vector3((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z)));
    Record(std::move(draw));
}

void Graphics::DrawMeshInstanced(Mesh* mesh, int32_t subMeshIndex, Material* material,
                                 std::span<const Matrix4x4> matrices, const MaterialPropertyBlock* properties,
                                 ShadowCastingMode castShadows, bool receiveShadows, int32_t layer, Camera* camera,
                                 LightProbeUsage lightProbeUsage) {
    CheckDraw(mesh, material, subMeshIndex, layer);
    if (matrices.empty() || matrices.size() > static_cast<std::size_t>(kMaxInstances))
        throw ArgumentOutOfRangeException("count", "An instanced draw takes 1 to 1023 matrices.");
    // Every matrix is tested before the draw is built, so one bad instance rejects the whole call.
    for (const Matrix4x4& m : matrices)
        if (!FiniteMatrix(m)) throw ArgumentException("An instance's matrix must be finite.", "matrices");
    MeshDraw draw = NewDraw(MeshDrawKind::Instanced, mesh, subMeshIndex, material, properties, castShadows,
                            receiveShadows, layer, camera, lightProbeUsage);
    // The matrices are copied out of the span, so the caller may reuse its array straight away.
    // The record's bounds stay at their default for this kind, as the call takes none.
    draw.matrices.assign(matrices.begin(), matrices.end());
    draw.instanceCount = static_cast<int32_t>(matrices.size());
    Record(std::move(draw));
}

void Graphics::DrawMeshInstancedProcedural(Mesh* mesh, int32_t subMeshIndex, Material* material, const Bounds& bounds,
                                           int32_t count, const MaterialPropertyBlock* properties,
                                           ShadowCastingMode castShadows, bool receiveShadows, int32_t layer,
                                           Camera* camera, LightProbeUsage lightProbeUsage) {
    CheckDraw(mesh, material, subMeshIndex, layer);
    if (count < 1) throw ArgumentOutOfRangeException("count", "A procedural draw needs at least one instance.");
    CheckBounds(bounds);
    MeshDraw draw = NewDraw(MeshDrawKind::InstancedProcedural, mesh, subMeshIndex, material, properties, castShadows,
                            receiveShadows, layer, camera, lightProbeUsage);
    draw.bounds = bounds;
    // No matrices are stored, since placing the instances is left to the shader; the count and
    // bounds are all the record holds about them.
    draw.instanceCount = count;
    Record(std::move(draw));
}

const std::vector<MeshDraw>& Graphics::draws() { return CurrentDraws(); }
// Clears the command buffer executions as well as the draws, and sets both frame stamps back to 0.
void Graphics::Reset() { G() = GraphicsState{}; }

} // namespace Engine
