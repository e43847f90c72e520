/*
 * Collects lights, cameras and capsule casters in one shared state object and, when a registered
 * camera is about to render, turns them into global shader data. OnPreRender chooses between two
 * paths, which filter lights through the same test and take them in set order up to a limit. The
 * four-light path writes fixed arrays straight into shader globals. The tiled path fills two
 * lists, lets ForwardLights record a command buffer from them and executes it. Both paths
 * recompute and share the frustum planes in the state, so one camera must be finished before the
 * next begins.
 */
#include "packages/rendering/forward/RealtimeLightsManager.h"

#include <algorithm>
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
#include "engine/core/ProfilerMarker.h"
#include "engine/math/Mathf.h"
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
    // A duplicate changes nothing and returns false. After slots 1 and then 3 are freed, the next
    // add takes 3, the one after it 1, and only then does the vector grow.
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
    // Empties the slot instead of erasing it, so the other entries keep their order and the
    // indices stored in _free stay valid.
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
    // The callback cannot stop the walk, so callers that have enough entries return early on each
    // remaining one. It must not add to the same set: growing the vector would invalidate the
    // iteration.
    template <class F>
    void ForEach(F&& f) const {
        for (const std::optional<Entry>& slot : _slots)
            if (slot) f(*slot);
    }

private:
    // A linear scan that also steps over emptied slots, so its cost follows the largest size the
    // set has reached. Entries match by identity key.
    int Find(const Entry& entry) const {
        for (std::size_t i = 0; i < _slots.size(); ++i)
            if (_slots[i] && _slots[i]->IdentityKey() == entry.IdentityKey()) return static_cast<int>(i);
        return -1;
    }
    // The size of _slots equals _count plus the size of _free after each Add and Remove.
    std::vector<std::optional<Entry>> _slots;
    std::vector<std::size_t> _free;
    int _count = 0;
};

struct ManagerState {
    ManagerState()
        : visibleLights(32, Engine::Allocator::Persistent), capsuleShadowCasters(64, Engine::Allocator::Persistent) {}
    // Members are destroyed only after this body has run, so ForwardLights is reset explicitly to
    // make it go before the lists whose contents it was handed through lightData.
    ~ManagerState() {
        forwardLights.reset();
        visibleLights.Dispose();
        capsuleShadowCasters.Dispose();
    }

    // Makes the buffer on first use, and again if the handle no longer resolves to one.
    Engine::CommandBuffer& commandBuffer() {
        if (Engine::CommandBuffer* existing = buffer.Get()) return *existing;
        auto* made = new Engine::CommandBuffer("Realtime Lights Setup");
        buffer = Engine::Handle<Engine::CommandBuffer>(made);
        return *made;
    }

    // These defaults hold until Initialize, which turns the shadows and the tiled path off.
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
    // Emptied and refilled for each camera on the tiled path; lightData refers to their contents
    // through AsArray.
    Engine::NativeList<Engine::VisibleLight> visibleLights;
    Engine::NativeList<CapsuleShadowCaster> capsuleShadowCasters;
    // These keep their contents from one camera to the next; the four-light path blanks only the
    // colors before filling them.
    std::array<Engine::Vector4, RealtimeLightsManager::MAX_LIGHTS> lightsPos{}, lightsColor{}, lightsAttenuation{},
        lightsSpotDirection{};
    std::unique_ptr<ForwardRendering::ForwardLights> forwardLights = std::make_unique<ForwardRendering::ForwardLights>();
    ForwardRendering::FrameData::LightData lightData;
    Engine::Handle<Engine::CommandBuffer> buffer;
};

ManagerState& State() { return Engine::EngineState::Get<ManagerState>(Engine::TeardownRank::LiveObjects); }

// Property ids are the same for the whole process.
struct LegacyIds {
    int additionalLightCount = Engine::Shader::PropertyToID("_AdditionalLightCount");
    int lightsPos = Engine::Shader::PropertyToID("_LightsPos");
    int lightsColor = Engine::Shader::PropertyToID("_LightsColor");
    int lightsAttenuation = Engine::Shader::PropertyToID("_LightsAttenuation");
    int lightsSpotDirection = Engine::Shader::PropertyToID("_LightsSpotDirection");
};
// The function-local static delays the lookups until the first four-light frame and does them
// once.
const LegacyIds& Ids() {
    static const LegacyIds ids;
    return ids;
}

// The index must be a MarkerId, and the array must stay in the order of that enum: Forward is 4
// and so picks the fifth name.
const Engine::ProfilerMarker& Marker(int which) {
    static const Engine::ProfilerMarker markers[] = {
        Engine::ProfilerMarker("RealtimeLightsManager"),
        Engine::ProfilerMarker("RealtimeLightsManager.FrustumCulling"),
        Engine::ProfilerMarker("RealtimeLightsManager.FrustumCulling.Lights"),
        Engine::ProfilerMarker("RealtimeLightsManager.FrustumCulling.CapsuleShadows"),
        Engine::ProfilerMarker("RealtimeLightsManager.Forward+"),
        Engine::ProfilerMarker("RealtimeLightsManager.Forward+ Preparation"),
        Engine::ProfilerMarker("RealtimeLightsManager.Forward+ Processing"),
    };
    return markers[which];
}
enum MarkerId { Root, Culling, CullingLights, CullingCasters, Forward, ForwardPreparation, ForwardProcessing };

// Zero or the tiniest denormals.
bool ApproximatelyZero(float x) { return std::fabs(x) < std::fmax(1e-6f * std::fabs(x), 8.0f * FLT_TRUE_MIN); }

// Builds an equivalent delegate on each call, which lets Initialize remove an earlier attachment
// without having stored it.
Engine::Delegate<void(Engine::Camera&)> Handler() {
    return Engine::Delegate<void(Engine::Camera&)>::From(&RealtimeLightsManager::OnPreRender);
}

// The lights either path may take: alive, shining, with reach, and in view.
bool Passes(const IRealtimeLight* light, std::span<const Engine::Plane, 6> planes) {
    // A null pointer here means the registered light is gone; its slot stays occupied until it is
    // unregistered.
    if (light == nullptr || !light->IsEnabled()) return false;
    // The zero range must be dropped before the attenuation is computed, since that divides by the
    // range squared. The threshold is about 1.1e-44, so an intensity of 0.001 still counts as
    // shining.
    if (ApproximatelyZero(light->Intensity()) || ApproximatelyZero(light->Range())) return false;
    return RealtimeLightsManager::IsRadiusInsideFrustum(planes, light->Position(), light->Range());
}

void SetKeyword(const char* keyword, bool on) {
    if (on)
        Engine::Shader::EnableKeyword(keyword);
    else
        Engine::Shader::DisableKeyword(keyword);
}

} // namespace

void RealtimeLightsManager::RegisterLight(const Engine::Ref<IRealtimeLight>& light) {
    // An empty reference is ignored, and registering the same light twice keeps one entry.
    if (light.Get() != nullptr) State().lights.Add(light);
}
// There is no null check, so a light can be passed even after its object is gone; an unknown one
// is a no-op.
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
// Stored as given. The four-light path clamps it to 0 through 4 when it runs, while the tiled path
// compares against it directly, so zero or less takes no lights there.
void RealtimeLightsManager::SetMaxLights(int value) { State().maxLights = value; }
bool RealtimeLightsManager::IsLightsEnabled() { return State().isLightsEnabled; }
void RealtimeLightsManager::SetIsLightsEnabled(bool value) { State().isLightsEnabled = value; }
bool RealtimeLightsManager::IsShadowsEnabled() { return State().isShadowsEnabled; }
void RealtimeLightsManager::SetIsShadowsEnabled(bool value) { State().isShadowsEnabled = value; }
bool RealtimeLightsManager::UseForwardPlus() { return State().useForwardPlus; }
void RealtimeLightsManager::SetUseForwardPlus(bool value) { State().useForwardPlus = value; }
float RealtimeLightsManager::ShadowMaxDistanceMultiplier() { return State().shadowMaxDistanceMultiplier; }
// Used twice on the tiled path: to widen the caster culling spheres and, passed on in lightData,
// by the light setup.
void RealtimeLightsManager::SetShadowMaxDistanceMultiplier(float value) { State().shadowMaxDistanceMultiplier = value; }
float RealtimeLightsManager::DefaultConeAngle() { return State().defaultConeAngle; }
// Kept in degrees and converted to radians when casters are culled.
void RealtimeLightsManager::SetDefaultConeAngle(float degrees) { State().defaultConeAngle = degrees; }

ForwardRendering::ForwardLights& RealtimeLightsManager::forwardLights() { return *State().forwardLights; }
const ForwardRendering::FrameData::LightData& RealtimeLightsManager::lightData() { return State().lightData; }

void RealtimeLightsManager::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterSceneLoad, "Verrin.Rendering.RealtimeLightsManager",
                                        &RealtimeLightsManager::Initialize);
}

// Overwrites the shadow and tiled-path switches, so a value set for either before this runs is
// lost.
void RealtimeLightsManager::Initialize() {
    ManagerState& state = State();
    state.commandBuffer();
    // Removing first keeps a single attachment when Initialize runs more than once; a second one
    // would prepare each camera twice.
    Engine::Camera::onPreRender().Remove(Handler());
    Engine::Camera::onPreRender().Add(Handler());
    // The four-light path until a quality preset switches the tiled path and the shadows on.
    state.isShadowsEnabled = false;
    state.useForwardPlus = false;
}

void RealtimeLightsManager::OnPreRender(Engine::Camera& camera) {
    ManagerState& state = State();
    // The handle is built from the camera passed in and matched by identity, so an unregistered
    // camera returns before any global is touched.
    if (!state.cameras.Contains(Engine::Handle<Engine::Camera>(&camera))) return;
    if (state.useForwardPlus)
        ForwardPlusPreRender(camera);
    else
        LegacyPreRender(camera);
}

void RealtimeLightsManager::GetLightAttenuationAndSpotDirection(Engine::LightType lightType, float lightRange,
                                                                Engine::Vector3 direction, float spotAngle,
                                                                float innerSpotAngle, Engine::Vector4& lightAttenuation,
                                                                Engine::Vector4& lightSpotDir) {
    // With z 0 and w 1, the expression d * z + w is 1 for any d, so a point light has no angular
    // fade. A range of 10 gives x = 0.01.
    lightAttenuation = Engine::Vector4(0, 1, 0, 1);
    lightSpotDir = Engine::Vector4(0, 0, 1, 0);
    lightAttenuation.x = 1.0f / (lightRange * lightRange);
    if (lightType == Engine::LightType::Spot) {
        lightSpotDir = Engine::Vector4(direction.x, direction.y, direction.z, 0.0f);
        constexpr float toHalfRadians = 3.14159265358979f / 180.0f * 0.5f;
        const float cosOuter = std::cos(spotAngle * toHalfRadians);
        const float cosInner = std::cos(innerSpotAngle * toHalfRadians);
        // Maps the cosine of the outer half-angle to 0 and that of the inner to 1. For angles of
        // 60 and 30 degrees the cosines are 0.866 and 0.966, giving z of about 10.01 and w of
        // about -8.67. The floor of 0.001 avoids a division by zero when both angles are equal and
        // caps z at 1000.
        const float inv = 1.0f / std::fmax(cosInner - cosOuter, 0.001f);
        lightAttenuation.z = inv;
        lightAttenuation.w = -cosOuter * inv;
    }
}

void RealtimeLightsManager::LegacyPreRender(Engine::Camera& camera) {
    ManagerState& state = State();
    int count = 0;
    if (state.isLightsEnabled) {
        Engine::GeometryUtility::CalculateFrustumPlanes(camera, state.frustumPlanes);
        const std::span<const Engine::Plane, 6> planes(state.frustumPlanes);
        // Leaves unused entries black when fewer than four lights pass.
        state.lightsColor.fill(Engine::Vector4(0, 0, 0, 0));
        // The arrays have MAX_LIGHTS entries whatever MaxLights says.
        const int limit = std::clamp(state.maxLights, 0, MAX_LIGHTS);
        state.lights.ForEach([&](const Engine::Ref<IRealtimeLight>& entry) {
            // Also keeps the index below within the arrays, as the limit never exceeds MAX_LIGHTS.
            if (count >= limit) return;
            const IRealtimeLight* light = entry.Get();
            if (!Passes(light, planes)) return;
            const bool spot = light->IsSpotlight();
            Engine::Vector4 attenuation, spotDirection;
            GetLightAttenuationAndSpotDirection(spot ? Engine::LightType::Spot : Engine::LightType::Point, light->Range(),
                                                light->Direction(), light->SpotAngle(), light->SpotInnerAngle(),
                                                attenuation, spotDirection);
            const Engine::Vector3 position = light->Position();
            const Engine::Color c = light->Color();
            // The scale is applied before the gamma conversion, and the order matters because that
            // curve is not linear. An intensity of 2 gives 0.9, so a red of 1 is converted from
            // 0.9 while an alpha of 1 is stored as 0.9.
            const float scale = light->Intensity() * 0.45f;
            const auto at = static_cast<std::size_t>(count);
            state.lightsPos[at] = Engine::Vector4(position.x, position.y, position.z, 0.0f);
            state.lightsColor[at] = Engine::Vector4(Engine::Mathf::GammaToLinearSpace(c.r * scale),
                                                    Engine::Mathf::GammaToLinearSpace(c.g * scale),
                                                    Engine::Mathf::GammaToLinearSpace(c.b * scale), c.a * scale);
            state.lightsAttenuation[at] = attenuation;
            // The default direction of a point light is negated as well, so its z arrives as -1.
            state.lightsSpotDirection[at] = Engine::Vector4(-spotDirection.x, -spotDirection.y, -spotDirection.z, -spotDirection.w);
            ++count;
        });
    }
    const LegacyIds& ids = Ids();
    // Every entry, stale ones past the count too: the shaders loop to the count.
    Engine::Shader::SetGlobalVectorArray(ids.lightsPos, {state.lightsPos.begin(), state.lightsPos.end()});
    Engine::Shader::SetGlobalVectorArray(ids.lightsColor, {state.lightsColor.begin(), state.lightsColor.end()});
    Engine::Shader::SetGlobalVectorArray(ids.lightsAttenuation, {state.lightsAttenuation.begin(), state.lightsAttenuation.end()});
    Engine::Shader::SetGlobalVectorArray(ids.lightsSpotDirection,
                                         {state.lightsSpotDirection.begin(), state.lightsSpotDirection.end()});
    // With lights disabled the count is still 0 here, so it is sent and the keyword goes off
    // although the arrays keep older values.
    Engine::Shader::SetGlobalInt(ids.additionalLightCount, count);
    SetKeyword("LIGHTS_ON", count > 0);
    SetKeyword("USE_FORWARD_PLUS", false);
}

// A center 3 units behind a plane is kept with radius 5 (-3 is not below -5) and rejected with
// radius 2. Each plane is tested alone, so a sphere just outside a corner of the frustum can still
// pass.
bool RealtimeLightsManager::IsRadiusInsideFrustum(std::span<const Engine::Plane, 6> planes, Engine::Vector3 position,
                                                  float radius) {
    for (const Engine::Plane& plane : planes)
        if (Engine::Vector3::Dot(plane.normal(), position) + plane.distance() < -radius) return false;
    return true;
}

void RealtimeLightsManager::ForwardPlusPreRender(Engine::Camera& camera) {
    const auto root = Marker(Root).Auto();
    ManagerState& state = State();
    // Cleared even when both switches are off, so the setup below then runs with no lights and no
    // casters.
    state.visibleLights.Clear();
    state.capsuleShadowCasters.Clear();
    ForwardRendering::FrameData::LightData& lightData = state.lightData;

    if (state.isLightsEnabled || state.isShadowsEnabled) {
        const auto culling = Marker(Culling).Auto();
        // Has to come before the assignments further down, which fill the fields for this camera.
        lightData.Reset();
        Engine::GeometryUtility::CalculateFrustumPlanes(camera, state.frustumPlanes);
        const std::span<const Engine::Plane, 6> planes(state.frustumPlanes);
        if (state.isLightsEnabled) {
            const auto cullingLights = Marker(CullingLights).Auto();
            // Evaluated before the first light so that a limit of zero admits none, then again
            // after each add.
            bool full = state.visibleLights.Length() >= state.maxLights;
            state.lights.ForEach([&](const Engine::Ref<IRealtimeLight>& entry) {
                if (full) return;
                const IRealtimeLight* light = entry.Get();
                if (!Passes(light, planes)) return;
                Engine::VisibleLight record;
                record.lightType = light->IsSpotlight() ? Engine::LightType::Spot : Engine::LightType::Point;
                const Engine::Color c = light->Color();
                const float scale = light->Intensity() * 0.45f;
                // Color is scaled as on the four-light path but gets no gamma conversion here.
                record.finalColor = Engine::Color(c.r * scale, c.g * scale, c.b * scale, c.a * scale);
                record.localToWorldMatrix = light->LocalToWorldMatrix();
                record.range = light->Range();
                record.spotAngle = light->SpotAngle();
                state.visibleLights.Add(record);
                full = state.visibleLights.Length() >= state.maxLights;
            });
        }
        if (state.isShadowsEnabled) {
            const auto cullingCasters = Marker(CullingCasters).Auto();
            const float coneRadians = state.defaultConeAngle * 3.14159265358979f / 180.0f;
            const float multiplier = state.shadowMaxDistanceMultiplier;
            state.casters.ForEach([&](const Engine::Ref<ICapsuleShadowCaster>& entry) {
                const ICapsuleShadowCaster* caster = entry.Get();
                if (caster == nullptr || !caster->IsEnabled()) return;
                CapsuleShadowCaster value = caster->Value();
                // A radius of 0.5 with the multiplier 5 reaches 2.5 units.
                const float reach = value.Radius * multiplier;
                // Tests a sphere around each end of the capsule and drops the caster only when
                // both are out of view, so one visible end is enough.
                if (!IsRadiusInsideFrustum(planes, value.StartPosition, reach) &&
                    !IsRadiusInsideFrustum(planes, value.EndPosition, reach))
                    return;
                // Changes the local copy only; the caster keeps its own angle.
                if (!caster->OverrideConeAngle()) value.ConeAngleRadians = coneRadians;
                state.capsuleShadowCasters.Add(value);
            });
        }
    }

    // Count and arrays are taken once the lists are complete, because a later add could move their
    // storage.
    lightData.additionalLightsCount = state.visibleLights.Length();
    lightData.visibleLights = state.visibleLights.AsArray();
    lightData.capsuleShadowCasters = state.capsuleShadowCasters.AsArray();
    lightData.shadowsMaxDistanceMultiplier = state.shadowMaxDistanceMultiplier;

    Engine::CommandBuffer& commandBuffer = state.commandBuffer();
    {
        const auto forward = Marker(Forward).Auto();
        // What a camera that failed half-way recorded is not run for the next one.
        commandBuffer.Clear();
        {
            // The inner block ends this marker before the processing marker starts, so the two
            // timings do not overlap. PreSetup comes first, and SetupLights receives the same
            // lightData.
            const auto preparation = Marker(ForwardPreparation).Auto();
            state.forwardLights->PreSetup(camera, lightData);
        }
        const auto processing = Marker(ForwardProcessing).Auto();
        state.forwardLights->SetupLights(commandBuffer, camera, lightData);
    }
    // Executed at once so that the globals are in place before this camera renders, then cleared
    // so that the next camera starts with an empty buffer.
    Engine::Graphics::ExecuteCommandBuffer(commandBuffer);
    commandBuffer.Clear();

    // Set last, from what survived culling rather than from what is registered: lights that all
    // fail the test turn the keyword off.
    SetKeyword("LIGHTS_ON", state.visibleLights.Length() > 0);
    SetKeyword("CAPSULE_SHADOWS", state.capsuleShadowCasters.Length() > 0);
    SetKeyword("USE_FORWARD_PLUS", true);
}

} // namespace Verrin::Rendering
