#pragma once
// Mesh draws issued from code, recorded instead of drawn. Each call checks its arguments, then records one
// MeshDraw with what the device would have read at that moment (the indirect arguments are copied out of
// their buffer, the property block is copied), the camera being rendered (null outside the render step)
// and the frame. Like GL, only the current frame's draws are kept (draws()); a RenderRecorder keeps a
// history for tests.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CommandBuffer.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/LightProbeUsage.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShadowCastingMode.h"

namespace Engine {

enum class MeshDrawKind { InstancedIndirect = 0, Mesh = 1, Instanced = 2, InstancedProcedural = 3 };

// The five values an indirect draw reads, in the order the device reads them.
struct IndirectDrawArgs {
    uint32_t indexCountPerInstance = 0;
    uint32_t instanceCount = 0;
    uint32_t startIndexLocation = 0;
    uint32_t baseVertexLocation = 0;
    uint32_t startInstanceLocation = 0;
};
static_assert(sizeof(IndirectDrawArgs) == ComputeBuffer::kIndirectArgumentsSize);

struct MeshDraw {
    MeshDrawKind kind = MeshDrawKind::InstancedIndirect;
    Handle<Mesh> mesh;
    std::string meshName;
    int32_t subMeshIndex = 0;
    Handle<Material> material;
    std::string materialName;
    Bounds bounds;
    // Mesh: the one matrix; Instanced: one per instance; InstancedProcedural: instanceCount, placed by the
    // shader; InstancedIndirect: the arguments read from argsBuffer.
    Matrix4x4 matrix;
    std::vector<Matrix4x4> matrices;
    int32_t instanceCount = 1;
    Handle<ComputeBuffer> argsBuffer;
    int32_t argsOffset = 0;
    IndirectDrawArgs args;
    MaterialPropertyBlock properties;
    ShadowCastingMode castShadows = ShadowCastingMode::On;
    bool receiveShadows = true;
    int32_t layer = 0;
    // The camera the draw was limited to (null: every camera).
    Handle<Camera> targetCamera;
    LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes;
    // The camera being rendered when the call was made (null outside the render step).
    Handle<Camera> camera;
    int32_t frame = 0;
};

// One run of a command buffer: a copy of its commands as they ran.
struct CommandBufferExecution {
    Handle<CommandBuffer> buffer;
    std::string bufferName;
    // The camera being rendered (null outside the render step) and the event it ran at (none when run
    // at once by ExecuteCommandBuffer).
    Handle<Camera> camera;
    std::optional<CameraEvent> event;
    int32_t frame = 0;
    std::vector<RenderCommand> commands;
};

class Graphics {
public:
    // Runs the buffer's commands now: global values and keywords are set, buffer uploads are written
    // (to buffers still alive), and the run is logged; the run and its plugin events go to the render
    // thread in issue order (RenderThread). The active render target is left on the last
    // target the buffer set or blitted into (null: the screen).
    static void ExecuteCommandBuffer(const CommandBuffer& buffer);
    // The command-buffer runs of the current frame (the latest one between steps), in order.
    static const std::vector<CommandBufferExecution>& commandBufferExecutions();

    // Instances of one sub-mesh, their count and ranges read from `bufferWithArgs` at byte `argsOffset`;
    // `bounds` (world space) is what culling would test. ArgumentNullException for a null mesh, material
    // or buffer; ArgumentOutOfRangeException for a sub-mesh the mesh lacks, a layer outside 0..31, or an
    // offset that is negative, not a multiple of 4 or leaves less than 20 bytes; ArgumentException for a
    // buffer that is not an indirect-arguments buffer or bounds that are not finite.
    static void DrawMeshInstancedIndirect(Mesh* mesh, int32_t subMeshIndex, Material* material, const Bounds& bounds,
                                          ComputeBuffer* bufferWithArgs, int32_t argsOffset = 0,
                                          const MaterialPropertyBlock* properties = nullptr,
                                          ShadowCastingMode castShadows = ShadowCastingMode::On,
                                          bool receiveShadows = true, int32_t layer = 0, Camera* camera = nullptr,
                                          LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes);

    // One mesh at `matrix` on `layer`, for `camera` only (null: every camera). ArgumentNullException for
    // a null mesh or material; ArgumentOutOfRangeException for a sub-mesh the mesh lacks or a layer
    // outside 0..31; ArgumentException for a matrix that is not finite.
    static void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int32_t layer, Camera* camera = nullptr,
                         int32_t subMeshIndex = 0, const MaterialPropertyBlock* properties = nullptr,
                         ShadowCastingMode castShadows = ShadowCastingMode::On, bool receiveShadows = true,
                         LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes);
    // One instance per matrix (1 to 1023), checked as DrawMesh.
    static constexpr int32_t kMaxInstances = 1023;
    static void DrawMeshInstanced(Mesh* mesh, int32_t subMeshIndex, Material* material,
                                  std::span<const Matrix4x4> matrices, const MaterialPropertyBlock* properties = nullptr,
                                  ShadowCastingMode castShadows = ShadowCastingMode::On, bool receiveShadows = true,
                                  int32_t layer = 0, Camera* camera = nullptr,
                                  LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes);
    // `count` instances (at least 1) that the shader places itself, culled by `bounds` (world space).
    // Checked as DrawMesh; ArgumentException for bounds that are not finite.
    static void DrawMeshInstancedProcedural(Mesh* mesh, int32_t subMeshIndex, Material* material, const Bounds& bounds,
                                            int32_t count, const MaterialPropertyBlock* properties = nullptr,
                                            ShadowCastingMode castShadows = ShadowCastingMode::On,
                                            bool receiveShadows = true, int32_t layer = 0, Camera* camera = nullptr,
                                            LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes);

    // The draws made in the current frame (the latest one between steps), in order.
    static const std::vector<MeshDraw>& draws();
    // Forgets the draws. For tests.
    static void Reset();
};

} // namespace Engine
