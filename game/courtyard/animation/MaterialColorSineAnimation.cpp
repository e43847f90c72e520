/*
 * Pulses a material colour on visible renderers from one shared update instead of one per
 * component. Components join a list when they are enabled in view or come into view, and leave it
 * when hidden, disabled or destroyed. UpdateAll, attached after a scene load, walks that list and
 * writes each colour through a single reused property block.
 */
#include "game/courtyard/animation/MaterialColorSineAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/Time.h"
#include "packages/common/timing/CoroutineStarter.h"

namespace WildWeave {

namespace {

struct SineAnimationState {
    std::vector<Engine::Handle<MaterialColorSineAnimation>> instances;
    // Made on first use.
    std::optional<Engine::MaterialPropertyBlock> propertyBlock;
};

SineAnimationState& State() { return Engine::EngineState::Get<SineAnimationState>(Engine::TeardownRank::LiveObjects); }

// Removing first keeps a single entry when the hook runs again; a second one would do the whole
// pass twice per frame.
void AttachUpdate() {
    const Engine::Action update = Engine::Action::From(&MaterialColorSineAnimation::UpdateAll);
    Verrin::Common::CoroutineStarter::OnUpdate().Remove(update);
    Verrin::Common::CoroutineStarter::OnUpdate().Add(update);
}

} // namespace

MaterialColorSineAnimation::MaterialColorSineAnimation() {
    static const bool registered = (Engine::ComponentTypes::Register<MaterialColorSineAnimation>(), true);
    (void)registered;
}

void MaterialColorSineAnimation::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::AfterSceneLoad, "WildWeave.MaterialColorSineAnimation", &AttachUpdate);
}

void MaterialColorSineAnimation::Awake() { _nameID = Engine::Shader::PropertyToID(_colorPropertyName); }

bool MaterialColorSineAnimation::IsAnimated() const {
    const auto& instances = State().instances;
    return std::any_of(instances.begin(), instances.end(),
                       [this](const Engine::Handle<MaterialColorSineAnimation>& entry) { return entry.Get() == this; });
}

void MaterialColorSineAnimation::Join() {
    // A component can be reported both by OnEnable and by OnBecameVisible; a duplicate entry would
    // write its renderer twice in each pass.
    if (IsAnimated()) return;
    State().instances.emplace_back(this);
}

void MaterialColorSineAnimation::Leave() {
    auto& instances = State().instances;
    std::erase_if(instances, [this](const Engine::Handle<MaterialColorSineAnimation>& entry) {
        // Handles whose component is gone are dropped along the way, so they do not pile up in the
        // list.
        return entry.Get() == nullptr || entry.Get() == this;
    });
}

void MaterialColorSineAnimation::OnEnable() {
    const Engine::Renderer* renderer = _renderer.Get();
    // A renderer already in view may bring no new visibility callback, so the state is checked
    // here.
    if (renderer != nullptr && renderer->isVisible()) Join();
}

void MaterialColorSineAnimation::OnBecameVisible() {
    if (_renderer.Get() != nullptr) Join();
}

void MaterialColorSineAnimation::OnBecameInvisible() { Leave(); }
void MaterialColorSineAnimation::OnDisable() { Leave(); }
void MaterialColorSineAnimation::OnDestroy() { Leave(); }

void MaterialColorSineAnimation::UpdateAll() {
    SineAnimationState& state = State();
    if (!state.propertyBlock) state.propertyBlock.emplace();
    Engine::MaterialPropertyBlock& block = *state.propertyBlock;
    // One time for all entries, so components of equal frequency pulse in step.
    const float t = Engine::Time::timeSinceLevelLoad();
    for (const Engine::Handle<MaterialColorSineAnimation>& entry : state.instances) {
        MaterialColorSineAnimation* instance = entry.Get();
        if (instance == nullptr) continue;
        Engine::Renderer* renderer = instance->_renderer.Get();
        if (renderer == nullptr) continue;
        // Maps the sine from -1..1 to 0..1. At frequency 0.5, t = 0.5 gives 1, t = 1 gives 0.5 and
        // t = 1.5 gives 0: one cycle in two seconds.
        const float c = std::sin(t * instance->_frequency * 2.0f * std::numbers::pi_v<float>) * 0.5f + 0.5f;
        const Engine::Color color = instance->_color;
        // The block is shared, so it is loaded from this renderer first; otherwise values of the
        // previous one would be written to it.
        renderer->GetPropertyBlock(block);
        // Alpha is scaled along with the colour, so at the low point all four channels are 0.
        block.SetColor(instance->_nameID, Engine::Color{color.r * c, color.g * c, color.b * c, color.a * c});
        renderer->SetPropertyBlock(block);
    }
}

} // namespace WildWeave
