/*
 * Draws EyeCount eyes over a skinned mesh by handing a shader the renderer's vertex buffer each
 * frame. Values that stay the same go into the property block once, in Awake; the seed is set on
 * each enable, and OnBeforeRender adds the per-frame values just before the draw. The skinned
 * buffer is held only within OnBeforeRender, while the colour buffer is held from Awake to
 * OnDestroy. _joined keeps adding to and removing from the camera hook paired.
 */
#include "game/eye-overlays/MeshEyesEffect.h"

#include <cmath>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Graphics.h"
#include "engine/core/Random.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Verrin::WildWeave::Rendering {

namespace {

struct ShaderIds {
    int vertexBuffer = Engine::Shader::PropertyToID("_VertexBuffer");
    int matrix = Engine::Shader::PropertyToID("_Matrix");
    int vertexCount = Engine::Shader::PropertyToID("_VertexCount");
    int scaleRange = Engine::Shader::PropertyToID("_ScaleRange");
    int randomSeed = Engine::Shader::PropertyToID("_RandomSeed");
    int eyeCount = Engine::Shader::PropertyToID("_EyeCount");
    int randomDirections = Engine::Shader::PropertyToID("_RandomDirections");
    int vertexColorOffset = Engine::Shader::PropertyToID("_VertexColorOffset");
    int vertexStride = Engine::Shader::PropertyToID("_VertexStride");
    int vertexColorBuffer = Engine::Shader::PropertyToID("_VertexColorBuffer");
};

// The ids are looked up on the first call, not during static initialisation, and then shared by
// every instance.
const ShaderIds& Ids() {
    static const ShaderIds ids;
    return ids;
}

// A count that no float can push past what a draw takes.
constexpr float kMaxInstances = 16777216.0f;

} // namespace

MeshEyesEffect::MeshEyesEffect() {
    // The local static makes the first constructed instance register the type, once per process.
    // The copy function takes settings only: the property block, the buffers and _joined stay out,
    // so a copy never releases buffers it did not fetch and joins the hook by itself.
    static const bool registered =
        (Engine::ComponentTypes::Register<MeshEyesEffect>(+[](const MeshEyesEffect& from, MeshEyesEffect& to) {
             to.EyeCount = from.EyeCount;
             to.IsVisible = from.IsVisible;
             to._eyeMesh = from._eyeMesh;
             to._eyeMaterial = from._eyeMaterial;
             to._renderer = from._renderer;
             to._eyeScaleRange = from._eyeScaleRange;
         }),
         true);
    (void)registered;
}

void MeshEyesEffect::Awake() {
    const ShaderIds& ids = Ids();
    _propertyBlock = Engine::MaterialPropertyBlock();
    std::vector<Engine::Vector4> directions;
    directions.reserve(kRandomDirectionCount);
    for (int i = 0; i < kRandomDirectionCount; ++i) {
        const Engine::Vector3 d = Engine::Random::insideUnitSphere();
        directions.emplace_back(d.x, d.y, d.z, 0.0f);
    }
    // Set before the mesh is looked at, so the directions are there even when the early returns
    // below are taken.
    _propertyBlock.SetVectorArray(ids.randomDirections, std::move(directions));

    const Engine::SkinnedMeshRenderer* renderer = _renderer.Get();
    Engine::Mesh* mesh = renderer != nullptr ? renderer->sharedMesh() : nullptr;
    if (mesh == nullptr) return;
    _propertyBlock.SetInt(ids.vertexCount, mesh->vertexCount());
    mesh->SetVertexBufferTarget(mesh->vertexBufferTarget() | Engine::GraphicsBufferTarget::Raw);
    // Without colours the three colour properties stay unset and _vertexColorBuffer stays null,
    // which OnDestroy allows for.
    if (!mesh->HasVertexAttribute(Engine::VertexAttribute::Color) || mesh->vertexCount() == 0) return;
    const int stream = mesh->GetVertexAttributeStream(Engine::VertexAttribute::Color);
    _propertyBlock.SetInt(ids.vertexColorOffset, mesh->GetVertexAttributeOffset(Engine::VertexAttribute::Color));
    _propertyBlock.SetInt(ids.vertexStride, mesh->GetVertexBufferStride(stream));
    _vertexColorBuffer = mesh->GetVertexBuffer(stream);
    _propertyBlock.SetBuffer(ids.vertexColorBuffer, _vertexColorBuffer.Get());
}

void MeshEyesEffect::OnEnable() {
    if (Engine::SkinnedMeshRenderer* renderer = _renderer.Get())
        renderer->SetVertexBufferTarget(renderer->vertexBufferTarget() | Engine::GraphicsBufferTarget::Raw);
    // A second enable without a disable between must not add the callback twice, or each frame
    // would draw the eyes twice.
    if (!_joined) {
        Engine::Camera::onBeforeRender().Add(Engine::Action::From<&MeshEyesEffect::OnBeforeRender>(this));
        _joined = true;
    }
    _propertyBlock.SetFloat(Ids().randomSeed, Engine::Random::value());
}

void MeshEyesEffect::OnDisable() {
    if (Engine::SkinnedMeshRenderer* renderer = _renderer.Get())
        renderer->SetVertexBufferTarget(renderer->vertexBufferTarget() & ~Engine::GraphicsBufferTarget::Raw);
    if (_joined) {
        // Built from the same method and object as in OnEnable, so that it matches the entry added
        // there.
        Engine::Camera::onBeforeRender().Remove(Engine::Action::From<&MeshEyesEffect::OnBeforeRender>(this));
        _joined = false;
    }
    ReleaseHeldBuffer();
}

// The colour buffer outlives disabling because Awake, which fetched it, does not run again on the
// next enable.
void MeshEyesEffect::OnDestroy() {
    if (Engine::ComputeBuffer* colors = _vertexColorBuffer.Get()) colors->Release();
    _vertexColorBuffer = Engine::Handle<Engine::ComputeBuffer>();
}

// Clearing the handle after the release makes a repeated call harmless: OnDisable usually finds
// nothing left, since OnBeforeRender has already let go.
void MeshEyesEffect::ReleaseHeldBuffer() {
    if (Engine::ComputeBuffer* held = _skinnedVertexBuffer.Get()) held->Release();
    _skinnedVertexBuffer = Engine::Handle<Engine::ComputeBuffer>();
}

void MeshEyesEffect::OnBeforeRender() {
    Engine::SkinnedMeshRenderer* renderer = _renderer.Get();
    Engine::Mesh* eyeMesh = _eyeMesh.Get();
    Engine::Material* eyeMaterial = _eyeMaterial.Get();
    // Written as a negated comparison so that a NaN EyeCount also ends here; EyeCount <= 0 would
    // let it through to the integer cast.
    if (!IsVisible || !(EyeCount > 0.0f) || renderer == nullptr || !renderer->isVisible()) return;
    if (eyeMesh == nullptr || eyeMaterial == nullptr) return;
    _skinnedVertexBuffer = renderer->GetVertexBuffer();
    if (_skinnedVertexBuffer.Get() == nullptr) return;

    const ShaderIds& ids = Ids();
    // Without a root bone the renderer's own transform places the eyes.
    const Engine::Transform& root = renderer->rootBone() != nullptr ? *renderer->rootBone() : renderer->transform();
    // Half the length of the scale vector, not an average: a bone scaled (2, 2, 2) gives sqrt(12)
    // / 2, about 1.73, so the default range 0.006 to 0.01 becomes about 0.0104 to 0.0173.
    const float scale = root.lossyScale().magnitude() * 0.5f;
    _propertyBlock.SetBuffer(ids.vertexBuffer, _skinnedVertexBuffer.Get());
    _propertyBlock.SetVector(ids.scaleRange,
                             Engine::Vector4(_eyeScaleRange.min * scale, _eyeScaleRange.max * scale, 0.0f, 0.0f));
    _propertyBlock.SetFloat(ids.eyeCount, EyeCount);
    _propertyBlock.SetMatrix(ids.matrix, Engine::Matrix4x4::TRS(root.position(), root.rotation(), Engine::Vector3::one()));
    // The cap comes before the cast because converting a float beyond int32_t is undefined;
    // infinity is capped too. 2.3 gives 3 instances and 0.01 gives 1, while the shader still
    // receives the unrounded EyeCount.
    const auto instances = static_cast<int32_t>(std::ceil(std::fmin(EyeCount, kMaxInstances)));
    Engine::Graphics::DrawMeshInstancedProcedural(eyeMesh, 0, eyeMaterial, renderer->bounds(), instances, &_propertyBlock,
                                                  Engine::ShadowCastingMode::On, true, 0, nullptr,
                                                  Engine::LightProbeUsage::BlendProbes);
    // Must follow the draw, which uses the buffer through the property block.
    ReleaseHeldBuffer();
}

} // namespace Verrin::WildWeave::Rendering
