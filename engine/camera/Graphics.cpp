#include "engine/camera/Graphics.h"

#include <cmath>
#include <cstring>

#include "engine/base/Exceptions.h"
#include "engine/camera/detail/CommandBufferRun.h"
#include "engine/camera/detail/RenderRecords.h"
#include "engine/core/EngineState.h"
#include "engine/render/Shader.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {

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

} // namespace

void Detail::RunCommandBuffer(const CommandBuffer& buffer, std::optional<CameraEvent> event) {
    for (const RenderCommand& c : buffer.commands()) {
        switch (c.kind) {
        case RenderCommandKind::SetGlobal: Shader::SetGlobals(c.global); break;
        case RenderCommandKind::EnableKeyword: Shader::EnableKeyword(c.keyword); break;
        case RenderCommandKind::DisableKeyword: Shader::DisableKeyword(c.keyword); break;
        case RenderCommandKind::SetBufferData:
            if (ComputeBuffer* target = c.buffer.Get())
                target->SetData(std::span<const std::byte>(c.bytes), 0, static_cast<int>(c.byteOffset), static_cast<int>(c.bytes.size()));
            break;
        default: break; // drawing state: only logged
        }
    }
    CommandBufferExecution run;
    run.buffer = Handle<CommandBuffer>(const_cast<CommandBuffer*>(&buffer));
    run.bufferName = buffer.name();
    run.camera = Handle<Camera>(Camera::current());
    run.event = event;
    run.frame = Time::frameCount();
    run.commands = buffer.commands();
    CurrentExecutions().push_back(std::move(run));
}

void Graphics::ExecuteCommandBuffer(const CommandBuffer& buffer) { Detail::RunCommandBuffer(buffer, std::nullopt); }

const std::vector<CommandBufferExecution>& Graphics::commandBufferExecutions() { return CurrentExecutions(); }

void Graphics::DrawMeshInstancedIndirect(Mesh* mesh, int32_t subMeshIndex, Material* material, const Bounds& bounds,
                                         ComputeBuffer* bufferWithArgs, int32_t argsOffset,
                                         const MaterialPropertyBlock* properties, ShadowCastingMode castShadows,
                                         bool receiveShadows, int32_t layer, Camera* camera,
                                         LightProbeUsage lightProbeUsage) {
    if (mesh == nullptr) throw ArgumentNullException("mesh");
    if (material == nullptr) throw ArgumentNullException("material");
    if (bufferWithArgs == nullptr) throw ArgumentNullException("bufferWithArgs");
    if (subMeshIndex < 0 || subMeshIndex >= mesh->subMeshCount())
        throw ArgumentOutOfRangeException("submeshIndex", "The mesh '" + mesh->name() + "' has no sub-mesh " +
                                                              std::to_string(subMeshIndex) + ".");
    if (layer < 0 || layer > 31) throw ArgumentOutOfRangeException("layer", "A layer is a number from 0 to 31.");
    if (bufferWithArgs->type() != ComputeBufferType::IndirectArguments)
        throw ArgumentException("The draw's arguments must come from an indirect-arguments buffer.", "bufferWithArgs");
    if (argsOffset < 0 || argsOffset % 4 != 0 ||
        static_cast<std::size_t>(argsOffset) + sizeof(IndirectDrawArgs) > bufferWithArgs->sizeInBytes())
        throw ArgumentOutOfRangeException("argsOffset",
                                          "The arguments' offset must be a multiple of 4 that leaves 20 bytes in the buffer.");
    if (!IsFinite(bounds.center()) || !IsFinite(bounds.extents()))
        throw ArgumentException("The draw's bounds must be finite.", "bounds");

    MeshDraw draw;
    draw.kind = MeshDrawKind::InstancedIndirect;
    draw.mesh = Handle<Mesh>(mesh);
    draw.meshName = mesh->name();
    draw.subMeshIndex = subMeshIndex;
    draw.material = Handle<Material>(material);
    draw.materialName = material->name();
    draw.bounds = bounds;
    draw.argsBuffer = Handle<ComputeBuffer>(bufferWithArgs);
    draw.argsOffset = argsOffset;
    std::memcpy(&draw.args, bufferWithArgs->bytes().data() + argsOffset, sizeof(IndirectDrawArgs));
    if (properties != nullptr) draw.properties = *properties;
    draw.castShadows = castShadows;
    draw.receiveShadows = receiveShadows;
    draw.layer = layer;
    draw.targetCamera = Handle<Camera>(camera);
    draw.lightProbeUsage = lightProbeUsage;
    draw.camera = Handle<Camera>(Camera::current());
    draw.frame = Time::frameCount();
    Detail::RenderRecords::Add(draw);
    CurrentDraws().push_back(std::move(draw));
}

const std::vector<MeshDraw>& Graphics::draws() { return CurrentDraws(); }
void Graphics::Reset() { G() = GraphicsState{}; }

} // namespace Engine
