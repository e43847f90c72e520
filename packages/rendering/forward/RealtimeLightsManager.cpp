#include "packages/rendering/forward/RealtimeLightsManager.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/camera/CommandBuffer.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/camera/Graphics.h"
#include "engine/core/CallbackList.h"
#include "engine/core/EngineState.h"
#include "engine/core/NativeList.h"
#include "engine/render/Light.h"
#include "engine/render/Shader.h"
#include "engine/scene/RuntimeInitialize.h"

namespace Verrin::Rendering {

using ForwardRendering::CapsuleShadowCaster;

namespace {

// Insertion order, a removed member's place going to the next add (most recently freed first).
template <class Entry>
class SlotSet {
public:
    bool Add(const Entry& entry) {
        if (Find(entry) >= 0) return false;
        if (!_free.empty()) {
            _slots[_free.back()] = entry;
            _free.pop_back();
        } else {
            _slots.emplace_back(entry);
        }
        ++_count;
        return true;
    }
    bool Remove(const Entry& entry) {
        const int at = Find(entry);
        if (at < 0) return false;
        _slots[static_cast<std::size_t>(at)].reset();
        _free.push_back(static_cast<std::size_t>(at));
        --_count;
        return true;
    }
    bool Contains(const Entry& entry) const { return Find(entry) >= 0; }
    int Count() const { return _count; }
    template <class F>
    void ForEach(F&& f) const {
        for (const std::optional<Entry>& slot : _slots)
            if (slot) f(*slot);
    }

private:
    int Find(const Entry& entry) const {
        for (std::size_t i = 0; i < _slots.size(); ++i)
            if (_slots[i] && _slots[i]->IdentityKey() == entry.IdentityKey()) return static_cast<int>(i);
        return -1;
    }
    std::vector<std::optional<Entry>> _slots;
    std::vector<std::size_t> _free;
    int _count = 0;
};

struct ManagerState {
    ManagerState()
        : visibleLights(32, Engine::Allocator::Persistent), capsuleShadowCasters(64, Engine::Allocator::Persistent) {}
    ~ManagerState() {
        forwardLights.reset();
        visibleLights.Dispose();
        capsuleShadowCasters.Dispose();
    }

    Engine::CommandBuffer& commandBuffer() {
        if (Engine::CommandBuffer* existing = buffer.Get()) return *existing;
        auto* made = new Engine::CommandBuffer("Realtime Lights Setup");
        buffer = Engine::Handle<Engine::CommandBuffer>(made);
        return *made;
    }

    int maxLights = 4;
    bool isLightsEnabled = true;
    bool isShadowsEnabled = true;
    bool useForwardPlus = true;
    float shadowMaxDistanceMultiplier = 5.0f;
    float defaultConeAngle = 45.0f;

    SlotSet<Engine::Handle<Engine::Camera>> cameras;
    SlotSet<Engine::Ref<IRealtimeLight>> lights;
    SlotSet<Engine::Ref<ICapsuleShadowCaster>> casters;
    std::array<Engine::Plane, 6> frustumPlanes{};
    Engine::NativeList<Engine::VisibleLight> visibleLights;
    Engine::NativeList<CapsuleShadowCaster> capsuleShadowCasters;
    std::unique_ptr<ForwardRendering::ForwardLights> forwardLights = std::make_unique<ForwardRendering::ForwardLights>();
    ForwardRendering::FrameData::LightData lightData;
    Engine::Handle<Engine::CommandBuffer> buffer;
};

ManagerState& State() { return Engine::EngineState::Get<ManagerState>(Engine::TeardownRank::LiveObjects); }

// Zero or the tiniest denormals.
bool ApproximatelyZero(float x) { return std::fabs(x) < std::fmax(1e-6f * std::fabs(x), 8.0f * FLT_TRUE_MIN); }

Engine::Delegate<void(Engine::Camera&)> Handler() {
    return Engine::Delegate<void(Engine::Camera&)>::From(&RealtimeLightsManager::OnPreRender);
}

} // namespace

void RealtimeLightsManager::RegisterLight(const Engine::Ref<IRealtimeLight>& light) {
    if (light.Get() != nullptr) State().lights.Add(light);
}
void RealtimeLightsManager::UnregisterLight(const Engine::Ref<IRealtimeLight>& light) { State().lights.Remove(light); }
void RealtimeLightsManager::RegisterCamera(const Engine::Handle<Engine::Camera>& camera) {
    if (camera.Get() != nullptr) State().cameras.Add(camera);
}
void RealtimeLightsManager::UnregisterCamera(const Engine::Handle<Engine::Camera>& camera) { State().cameras.Remove(camera); }
void RealtimeLightsManager::RegisterShadowCaster(const Engine::Ref<ICapsuleShadowCaster>& caster) {
    if (caster.Get() != nullptr) State().casters.Add(caster);
}
void RealtimeLightsManager::UnregisterShadowCaster(const Engine::Ref<ICapsuleShadowCaster>& caster) {
    State().casters.Remove(caster);
}
int RealtimeLightsManager::LightCount() { return State().lights.Count(); }
int RealtimeLightsManager::CameraCount() { return State().cameras.Count(); }
int RealtimeLightsManager::ShadowCasterCount() { return State().casters.Count(); }

int RealtimeLightsManager::MaxLights() { return State().maxLights; }
void RealtimeLightsManager::SetMaxLights(int value) { State().maxLights = value; }
bool RealtimeLightsManager::IsLightsEnabled() { return State().isLightsEnabled; }
void RealtimeLightsManager::SetIsLightsEnabled(bool value) { State().isLightsEnabled = value; }
bool RealtimeLightsManager::IsShadowsEnabled() { return State().isShadowsEnabled; }
void RealtimeLightsManager::SetIsShadowsEnabled(bool value) { State().isShadowsEnabled = value; }
bool RealtimeLightsManager::UseForwardPlus() { return State().useForwardPlus; }
void RealtimeLightsManager::SetUseForwardPlus(bool value) { State().useForwardPlus = value; }
float RealtimeLightsManager::ShadowMaxDistanceMultiplier() { return State().shadowMaxDistanceMultiplier; }
void RealtimeLightsManager::SetShadowMaxDistanceMultiplier(float value) { State().shadowMaxDistanceMultiplier = value; }
float RealtimeLightsManager::DefaultConeAngle() { return State().defaultConeAngle; }
void RealtimeLightsManager::SetDefaultConeAngle(float degrees) { State().defaultConeAngle = degrees; }

ForwardRendering::ForwardLights& RealtimeLightsManager::forwardLights() { return *State().forwardLights; }
const ForwardRendering::FrameData::LightData& RealtimeLightsManager::lightData() { return State().lightData; }

void RealtimeLightsManager::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterSceneLoad, "Verrin.Rendering.RealtimeLightsManager",
                                        &RealtimeLightsManager::Initialize);
}

void RealtimeLightsManager::Initialize() {
    ManagerState& state = State();
    state.commandBuffer();
    Engine::Camera::onPreRender().Remove(Handler());
    Engine::Camera::onPreRender().Add(Handler());
}

void RealtimeLightsManager::OnPreRender(Engine::Camera& camera) {
    ManagerState& state = State();
    if (!state.cameras.Contains(Engine::Handle<Engine::Camera>(&camera))) return;
    if (state.useForwardPlus) ForwardPlusPreRender(camera);
}

bool RealtimeLightsManager::IsRadiusInsideFrustum(std::span<const Engine::Plane, 6> planes, Engine::Vector3 position,
                                                  float radius) {
    for (const Engine::Plane& plane : planes)
        if (Engine::Vector3::Dot(plane.normal(), position) + plane.distance() < -radius) return false;
    return true;
}

void RealtimeLightsManager::ForwardPlusPreRender(Engine::Camera& camera) {
    ManagerState& state = State();
    state.visibleLights.Clear();
    state.capsuleShadowCasters.Clear();
    ForwardRendering::FrameData::LightData& lightData = state.lightData;

    if (state.isLightsEnabled || state.isShadowsEnabled) {
        lightData.Reset();
        Engine::GeometryUtility::CalculateFrustumPlanes(camera, state.frustumPlanes);
        const std::span<const Engine::Plane, 6> planes(state.frustumPlanes);
        if (state.isLightsEnabled) {
            bool full = state.visibleLights.Length() >= state.maxLights;
            state.lights.ForEach([&](const Engine::Ref<IRealtimeLight>& entry) {
                if (full) return;
                const IRealtimeLight* light = entry.Get();
                if (light == nullptr || !light->IsEnabled()) return;
                if (ApproximatelyZero(light->Intensity()) || ApproximatelyZero(light->Range())) return;
                if (!IsRadiusInsideFrustum(planes, light->Position(), light->Range())) return;
                Engine::VisibleLight record;
                record.lightType = light->IsSpotlight() ? Engine::LightType::Spot : Engine::LightType::Point;
                const Engine::Color c = light->Color();
                const float scale = light->Intensity() * 0.45f;
                record.finalColor = Engine::Color(c.r * scale, c.g * scale, c.b * scale, c.a * scale);
                record.localToWorldMatrix = light->LocalToWorldMatrix();
                record.range = light->Range();
                record.spotAngle = light->SpotAngle();
                state.visibleLights.Add(record);
                full = state.visibleLights.Length() >= state.maxLights;
            });
        }
        if (state.isShadowsEnabled) {
            const float coneRadians = state.defaultConeAngle * 3.14159265358979f / 180.0f;
            const float multiplier = state.shadowMaxDistanceMultiplier;
            state.casters.ForEach([&](const Engine::Ref<ICapsuleShadowCaster>& entry) {
                const ICapsuleShadowCaster* caster = entry.Get();
                if (caster == nullptr || !caster->IsEnabled()) return;
                CapsuleShadowCaster value = caster->Value();
                const float reach = value.Radius * multiplier;
                if (!IsRadiusInsideFrustum(planes, value.StartPosition, reach) &&
                    !IsRadiusInsideFrustum(planes, value.EndPosition, reach))
                    return;
                if (!caster->OverrideConeAngle()) value.ConeAngleRadians = coneRadians;
                state.capsuleShadowCasters.Add(value);
            });
        }
    }

    lightData.additionalLightsCount = state.visibleLights.Length();
    lightData.visibleLights = state.visibleLights.AsArray();
    lightData.capsuleShadowCasters = state.capsuleShadowCasters.AsArray();
    lightData.shadowsMaxDistanceMultiplier = state.shadowMaxDistanceMultiplier;

    Engine::CommandBuffer& commandBuffer = state.commandBuffer();
    state.forwardLights->PreSetup(camera, lightData);
    state.forwardLights->SetupLights(commandBuffer, camera, lightData);
    Engine::Graphics::ExecuteCommandBuffer(commandBuffer);
    commandBuffer.Clear();

    if (state.visibleLights.Length() > 0)
        Engine::Shader::EnableKeyword("LIGHTS_ON");
    else
        Engine::Shader::DisableKeyword("LIGHTS_ON");
    if (state.capsuleShadowCasters.Length() > 0)
        Engine::Shader::EnableKeyword("CAPSULE_SHADOWS");
    else
        Engine::Shader::DisableKeyword("CAPSULE_SHADOWS");
    Engine::Shader::EnableKeyword("USE_FORWARD_PLUS");
}

} // namespace Verrin::Rendering
