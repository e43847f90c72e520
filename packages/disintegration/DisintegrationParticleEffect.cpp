/*
 * Opens a narrow band in a particle shape's alpha mask and moves it outward in step with a
 * material cut-out. Init copies the shape's texels and the distances into two arrays, runs one job
 * with the front at -1 and uploads an all-transparent mask. PlayEffect then sets the front just
 * below 0, and each active Update advances it, writes the cut-out radius and, if the last job is
 * done, uploads its mask and schedules the next. The job writes the same array that Upload reads,
 * so every Upload has to follow a Complete on the job handle.
 */
#include "packages/disintegration/DisintegrationParticleEffect.h"

#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Verrin::Disintegration {

namespace {
constexpr int32_t kBatch = 64;
// With the default band width of 0.1 the band spans 1.0 to 1.1 here, so the front has to go past 1
// before the farthest texels (distance 1.0) have had their turn.
constexpr float kEnd = 1.05f;
} // namespace

// Both ends of the band count as inside: byte 128 gives about 0.502, which lies in 0.45 to 0.55.
// Only alpha is written, so the texel keeps its colour, and each index touches only its own texel,
// so batches can run in parallel.
void UpdateTextureJob::Execute(int32_t index) const {
    const float d = static_cast<float>(Distances[index]) / 255.0f;
    Engine::Color& texel = TextureData[index];
    texel.a = Radius.x <= d && d <= Radius.y ? 1.0f : 0.0f;
}

int DisintegrationParticleEffect::SphereCutoutNameID() {
    static const int id = Engine::Shader::PropertyToID("_SphereCutout");
    return id;
}

// A copy keeps the editor data and makes its own mask when it wakes.
DisintegrationParticleEffect::DisintegrationParticleEffect(const DisintegrationParticleEffect& other)
    : SceneComponent(other),
      _effectDuration(other._effectDuration),
      _radiusWidth(other._radiusWidth),
      _cutoutMaxRadius(other._cutoutMaxRadius),
      _pixelDistanceTex(other._pixelDistanceTex) {}

void DisintegrationParticleEffect::Awake() { Init(); }

// The flag is set before the particle system is looked up, so a failed Init is not retried. The
// arrays then stay uncreated, ScheduleJob and Upload return at once, and a play still runs its
// course and raises FinishedEvent.
void DisintegrationParticleEffect::Init() {
    if (_hasInit) return;
    _hasInit = true;
    _radius = -1.0f;
    Engine::ParticleSystem* system = sceneObject().GetComponent<Engine::ParticleSystem>();
    _particleSystem = Engine::Handle<Engine::ParticleSystem>(system);
    if (system == nullptr) {
        Engine::Log::Error("The disintegration effect needs a particle system on its object.", this);
        return;
    }
    const Engine::ParticleSystemShapeTexture& shape = system->shape().texture;
    const Engine::Texture2D* distances = _pixelDistanceTex.Get();
    int32_t width = 1, height = 1;
    std::vector<Engine::Color> texels;
    if (shape) {
        width = shape.width();
        height = shape.height();
        texels.assign(shape.GetPixels().begin(), shape.GetPixels().end());
    } else {
        if (distances != nullptr) {
            width = distances->width();
            height = distances->height();
        }
        // With neither a shape texture nor a distance texture this is a single white texel; the
        // size check below then fails on 0 bytes against 1.
        texels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
    const auto count = static_cast<int32_t>(texels.size());
    _texture = Engine::ParticleSystemShapeTexture(width, height, texels);
    _textureData = Engine::NativeArray<Engine::Color>(count, Engine::Allocator::Persistent);
    _pixelDistance = Engine::NativeArray<uint8_t>(count, Engine::Allocator::Persistent);
    for (int32_t i = 0; i < count; ++i) _textureData[i] = texels[static_cast<std::size_t>(i)];
    const std::span<const uint8_t> raw = distances != nullptr ? distances->GetRawTextureData() : std::span<const uint8_t>();
    if (raw.size() == static_cast<std::size_t>(count)) {
        for (int32_t i = 0; i < count; ++i) _pixelDistance[i] = raw[static_cast<std::size_t>(i)];
    } else {
        Engine::Log::Error("The disintegration's distance texture must hold one byte per texel of the shape texture.", this);
        // 255 reads as distance 1.0, so all texels emit together when the band reaches the far
        // edge near the end of a play.
        for (int32_t i = 0; i < count; ++i) _pixelDistance[i] = 255;
    }
    // Waiting here puts the masked-out texture on the shape before Init returns; otherwise the
    // shape would keep its unmasked texels until the first Upload of a play.
    ScheduleJob();
    _jobHandle.Complete();
    Upload();
}

void DisintegrationParticleEffect::ScheduleJob() {
    if (!_textureData.IsCreated()) return;
    // The band is fixed at scheduling time: a front of 0.5 and a width of 0.1 give 0.45 to 0.55,
    // whatever the front does while the job runs. The lambda holds its own copy of the job, which
    // outlives this call.
    const UpdateTextureJob job{_textureData, _pixelDistance,
                               {_radius - _radiusWidth * 0.5f, _radius + _radiusWidth * 0.5f}};
    _jobHandle = Engine::JobSystem::ScheduleParallelFor(
        _textureData.Length(), kBatch, [job](int32_t i) { job.Execute(i); }, {}, {_textureData, _pixelDistance});
}

void DisintegrationParticleEffect::Upload() {
    if (!_textureData.IsCreated()) return;
    _texture.SetPixels(_textureData.AsSpan());
    if (Engine::ParticleSystem* system = _particleSystem.Get()) system->shape().texture = _texture;
}

void DisintegrationParticleEffect::PlayEffect() {
    // Covers a call that comes before Awake.
    Init();
    _isActive = true;
    if (Engine::ParticleSystem* system = _particleSystem.Get()) {
        system->emission().enabled = true;
        system->Play();
    }
    // Puts the band's upper edge exactly at 0, so the centre texels are reached at the very start.
    // A call during a play restarts the front from here.
    _radius = -0.5f * _radiusWidth;
}

void DisintegrationParticleEffect::Update() {
    if (!_isActive) return;
    _radius += Engine::Time::deltaTime() / _effectDuration;
    Engine::ParticleSystem* system = _particleSystem.Get();
    Engine::MeshRenderer* renderer = system != nullptr ? system->shape().meshRenderer.Get() : nullptr;
    if (Engine::Material* material = renderer != nullptr ? renderer->material() : nullptr) {
        // A material that sets no centre dissolves from its origin.
        Engine::Vector4 cutout =
            material->HasProperty(SphereCutoutNameID()) ? material->GetVector(SphereCutoutNameID()) : Engine::Vector4();
        // Only W is replaced, so the centre in X, Y and Z survives; a front of 0.5 gives 0.5 ×
        // 0.0325 = 0.01625. The write comes before the end check, so the finished mesh keeps its
        // largest cut-out.
        cutout.w = _radius * _cutoutMaxRadius;
        material->SetVector(SphereCutoutNameID(), cutout);
    }
    if (_radius > kEnd) {
        // All state is reset before the event, so a listener may call PlayEffect without its new
        // front being overwritten. The return after the event means nothing here touches the
        // arrays if a listener disposed them.
        _isActive = false;
        _radius = -1.0f;
        if (system != nullptr) system->emission().enabled = false;
        FinishedEvent.Invoke();
        return;
    }
    // A job still running is left for a later frame rather than waited for. Upload has to come
    // before ScheduleJob, because the new job overwrites the array being uploaded.
    if (_jobHandle.IsCompleted()) {
        _jobHandle.Complete();
        Upload();
        ScheduleJob();
    }
}

void DisintegrationParticleEffect::Dispose() {
    if (!_hasInit || _hasDisposed) return;
    // Workers may still be writing to the arrays, so the job has to end before they are freed.
    // _hasInit stays set, so a later Init does not allocate again.
    _jobHandle.Complete();
    _jobHandle = {};
    if (_textureData.IsCreated()) _textureData.Dispose();
    if (_pixelDistance.IsCreated()) _pixelDistance.Dispose();
    if (Engine::ParticleSystem* system = _particleSystem.Get()) system->shape().texture = {};
    _texture = {};
    _hasDisposed = true;
}

void DisintegrationParticleEffect::OnDestroy() { Dispose(); }

} // namespace Verrin::Disintegration
