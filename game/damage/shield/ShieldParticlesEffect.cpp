/*
 * Builds the icosphere's directions on the CPU, hands them to the GPU with one set of indirect
 * draw arguments, and then draws and ages the ripples frame by frame. Awake makes what lasts as
 * long as the object (the waveform texture and the finished ripples), while OnEnable makes the
 * buffers that OnDisable releases. The property block is the meeting point: Awake and OnEnable put
 * the texture and the direction buffer into it, and Update adds the values that change before each
 * draw. OnShieldHit only writes to the ripple array, which the next Update uploads.
 */
#include "game/damage/shield/ShieldParticlesEffect.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/camera/Graphics.h"
#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Keyframe.h"
#include "engine/render/LightProbeUsage.h"
#include "engine/render/Shader.h"
#include "engine/render/ShadowCastingMode.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/damage/shield/CreateIcosahedronJob.h"
#include "game/damage/shield/IcosphereData.h"
#include "game/damage/shield/SubdivideIcosphereJob.h"

namespace Verrin::WildWeave::Damage {

// The buffer takes sizeof(Engine::Vector3) as its stride and is filled straight from the vector,
// so padding in the type would change the layout on the GPU.
static_assert(sizeof(Engine::Vector3) == 12, "The directions are uploaded as 3-float vectors.");

namespace {

struct PropertyIds {
    Engine::ShaderPropertyId ParticleDirections{"_ParticleDirections"};
    Engine::ShaderPropertyId Radius{"_Radius"};
    Engine::ShaderPropertyId Scale{"_Scale"};
    Engine::ShaderPropertyId Ripples{"_Ripples"};
    Engine::ShaderPropertyId RippleTex{"_RippleTex"};
};

// The ids are made on the first call and not during static initialisation, so they do not depend
// on the order in which other globals are set up.
const PropertyIds& Ids() {
    static const PropertyIds ids;
    return ids;
}

} // namespace

// For 3 levels the loop adds 20, 80 and 320 triangles, 420 in all, and leaves power at 16, which
// gives 162 vertices. Below 1 level both numbers stay 0.
ShieldParticlesEffect::IcosphereCapacities ShieldParticlesEffect::Capacities(int32_t iterations) {
    IcosphereCapacities capacities;
    if (iterations < 1) return capacities;
    int32_t power = 1; // 4^i
    for (int32_t i = 0; i < iterations; ++i) {
        capacities.Triangles += 20 * power;
        // Skipping the last multiplication leaves power at 4^(iterations - 1), the factor the
        // vertex formula needs.
        if (i + 1 < iterations) power *= 4;
    }
    capacities.Vertices = 10 * power + 2;
    return capacities;
}

void ShieldParticlesEffect::CreateIcosphere(int32_t iterations, std::vector<Engine::Vector3>& directions) {
    if (iterations < 1 || iterations > MaxIcosphereIterations)
        throw Engine::ArgumentOutOfRangeException("iterations", "An icosphere has 1 to " +
                                                                    std::to_string(MaxIcosphereIterations) + " levels.");
    const IcosphereCapacities capacities = Capacities(iterations);
    // Both arrays get their full size before the jobs are set up, because the jobs write through
    // spans by index and cannot grow them. Resizing while a job still holds its span could leave
    // it pointing at freed memory.
    directions.assign(static_cast<std::size_t>(capacities.Vertices), Engine::Vector3::zero());
    std::vector<IcosphereTriangle> triangles(static_cast<std::size_t>(capacities.Triangles));
    IcosphereVertexIndices vertexIndices;
    vertexIndices.reserve(static_cast<std::size_t>(capacities.Vertices));

    CreateIcosahedronJob icosahedron{directions, &vertexIndices, triangles};
    Engine::JobHandle handle = Engine::JobSystem::Schedule([&icosahedron] { icosahedron.Execute(); });
    // This is filled in before the first job has run, so the starting counts are written as the
    // constants 12 and 20 and cannot be read from icosahedron yet.
    SubdivideIcosphereJob subdivide{directions, &vertexIndices, triangles, 12, 20, iterations - 1};
    // Passing the first handle makes the subdivision wait for the base shape. Both lambdas refer
    // to locals of this call, so Complete has to come before the function returns.
    if (iterations > 1) handle = Engine::JobSystem::Schedule([&subdivide] { subdivide.Execute(); }, handle);
    handle.Complete();
    // The total comes from the last job in the chain, and max keeps a negative count from turning
    // into a huge size.
    const int32_t count = iterations > 1 ? subdivide._vertexCount : icosahedron._vertexCount;
    directions.resize(static_cast<std::size_t>(std::max(count, 0)));
}

// Each key is a time and a height. The curve starts at 0.5, peaks at 1.0 and then swings around
// 0.5 by 0.4, 0.3, 0.2 and 0.1 down to 0.02, ending level at 0.99.
Engine::AnimationCurve ShieldParticlesEffect::DefaultRippleWaveform() {
    return Engine::AnimationCurve({Engine::Keyframe(0.0f, 0.5f), Engine::Keyframe(0.05f, 1.0f), Engine::Keyframe(0.15f, 0.1f),
                                   Engine::Keyframe(0.25f, 0.8f), Engine::Keyframe(0.35f, 0.3f), Engine::Keyframe(0.45f, 0.6f),
                                   Engine::Keyframe(0.55f, 0.4f), Engine::Keyframe(0.65f, 0.55f), Engine::Keyframe(0.75f, 0.46f),
                                   Engine::Keyframe(0.85f, 0.52f), Engine::Keyframe(0.99f, 0.5f)});
}

ShieldParticlesEffect::ShieldParticlesEffect() : _rippleWaveform(DefaultRippleWaveform()) {}

// Buffers, texture, ripples and _isCreated are left at their defaults, so the copy never shares a
// buffer that the other effect would release. Its own Awake and OnEnable build them.
ShieldParticlesEffect::ShieldParticlesEffect(const ShieldParticlesEffect& other)
    : Engine::SceneComponent(other),
      _icosphereIterations(other._icosphereIterations),
      _radius(other._radius),
      _scale(other._scale),
      _particleMesh(other._particleMesh),
      _rippleWaveform(other._rippleWaveform) {}

void ShieldParticlesEffect::Awake() {
    auto* texture = new Engine::Texture2D(RippleTextureWidth, 1, Engine::TextureFormat::Alpha8, false);
    // Clamping makes a lookup past 1 return the last texel instead of starting the waveform over.
    texture->SetWrapMode(Engine::TextureWrapMode::Clamp);
    texture->SetFilterMode(Engine::FilterMode::Bilinear);
    for (int i = 0; i < RippleTextureWidth; ++i)
        texture->SetPixel(i, 0, Engine::Color(1, 1, 1, _rippleWaveform.Evaluate(static_cast<float>(i) / RippleTextureWidth)));
    texture->Apply();
    _rippleTexture = texture;
    _propertyBlock.SetTexture(Ids().RippleTex, texture);
    // The array starts out zeroed, which would mean three ripples of age 0, that is, three fresh
    // hits.
    _ripplesArray.fill(Engine::Vector4(0, 0, 0, FinishedRippleAge));
}

void ShieldParticlesEffect::OnEnable() {
    int32_t iterations = _icosphereIterations;
    // Clamping here keeps CreateIcosphere from throwing. The field keeps its value, so the error
    // is logged again at the next enable.
    if (iterations < 1 || iterations > MaxIcosphereIterations) {
        iterations = std::clamp(iterations, 1, MaxIcosphereIterations);
        Engine::Log::Error("The shield's icosphere has " + std::to_string(_icosphereIterations) + " levels; it is built with " +
                               std::to_string(iterations) + ".",
                           &sceneObject());
    }
    std::vector<Engine::Vector3> directions;
    CreateIcosphere(iterations, directions);
    const IcosphereCapacities capacities = Capacities(iterations);
    if (directions.empty()) return; // the jobs failed, and said so in the log
    // The handles are overwritten below, so a buffer still held must be released first or nothing
    // would refer to it any more.
    ReleaseBuffers();

    auto* directionsBuffer = new Engine::ComputeBuffer(static_cast<int>(directions.size()), static_cast<int>(sizeof(Engine::Vector3)));
    directionsBuffer->SetData(directions);
    _particleDirectionsBuffer = directionsBuffer;
    Engine::Log::Info("Vertices: " + std::to_string(capacities.Vertices), &sceneObject());
    Engine::Log::Info("Triangles: " + std::to_string(capacities.Triangles), &sceneObject());

    Engine::Mesh* mesh = _particleMesh.Mesh.Get();
    if (!_particleMesh.IsValid())
        Engine::Log::Error("The shield's particle mesh or its material is missing: nothing is drawn.", &sceneObject());
    auto* argsBuffer = new Engine::ComputeBuffer(1, DrawArgs::SizeOf, Engine::ComputeBufferType::IndirectArguments);
    // One instance is drawn per direction, 2562 for 5 levels. Without a usable mesh the index
    // count is 0.
    _drawArgs[0] = DrawArgs{mesh != nullptr && mesh->subMeshCount() > 0 ? mesh->GetIndexCount(0) : 0u,
                            static_cast<uint32_t>(directions.size()), 0, 0, 0};
    argsBuffer->SetData(std::span<const DrawArgs>(_drawArgs));
    _drawArgsBuffer = argsBuffer;
    _propertyBlock.SetBuffer(Ids().ParticleDirections, directionsBuffer);
    _isCreated = true;
}

void ShieldParticlesEffect::Update() {
    // _isCreated stays true after a disable, so the buffer check is what covers the time after a
    // release.
    if (!_isCreated || _drawArgsBuffer.Get() == nullptr) return;
    const float frame = Engine::Time::deltaTime();
    for (Engine::Vector4& ripple : _ripplesArray) ripple.w += frame;
    _propertyBlock.SetVectorArray(Ids().Ripples, std::vector<Engine::Vector4>(_ripplesArray.begin(), _ripplesArray.end()));
    _propertyBlock.SetFloat(Ids().Radius, _radius);
    _propertyBlock.SetFloat(Ids().Scale, _scale);
    // This check comes after the ageing, so ripples run out on time even when there is nothing to
    // draw.
    if (!_particleMesh.IsValid()) return;
    const Engine::Bounds bounds(transform().position(), Engine::Vector3(2 * _radius, 2 * _radius, 2 * _radius));
    Engine::Graphics::DrawMeshInstancedIndirect(_particleMesh.Mesh.Get(), 0, _particleMesh.Material.Get(), bounds,
                                                _drawArgsBuffer.Get(), 0, &_propertyBlock, Engine::ShadowCastingMode::On,
                                                true, 0, nullptr, Engine::LightProbeUsage::BlendProbes);
}

// The next Update adds its frame time before uploading, so after a 0.1 second frame the material
// first sees this ripple at age 0.1.
void ShieldParticlesEffect::OnShieldHit(Engine::Vector3 hitPoint, float /*force*/) {
    _ripplesArray[0] = Engine::Vector4(hitPoint.x, hitPoint.y, hitPoint.z, 0.0f);
}

void ShieldParticlesEffect::ReleaseBuffers() {
    for (Engine::Handle<Engine::ComputeBuffer>* buffer : {&_drawArgsBuffer, &_particleDirectionsBuffer, &_particleHeightsBuffer}) {
        // Clearing the handle lets OnEnable and OnDisable both call this without releasing a
        // buffer twice.
        if (Engine::ComputeBuffer* live = buffer->Get()) live->Release();
        *buffer = nullptr;
    }
}

void ShieldParticlesEffect::OnDisable() { ReleaseBuffers(); }

void ShieldParticlesEffect::OnDestroy() {
    if (Engine::Texture2D* texture = _rippleTexture.Get()) Engine::Object::Destroy(texture);
    _rippleTexture = nullptr;
}

} // namespace Verrin::WildWeave::Damage
