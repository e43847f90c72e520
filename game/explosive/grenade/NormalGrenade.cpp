/*
 * Drives two visual effects from the base grenade's fuse callbacks: the liquid's speed follows the
 * remaining time, and each tick plays a colour flash. Start records the resting colour, which both
 * halves of the flash are computed from. The renderer serves as the tweens' target, so a new tick
 * can find and stop the flash before it.
 */
#include "game/explosive/grenade/NormalGrenade.h"

#include <algorithm>
#include <vector>

#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "packages/common/math/RangeExtensions.h"

namespace WildWeave {

namespace {
void RegisterNormalGrenadeCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<NormalGrenade>(&NormalGrenade::CopyFields), true);
    (void)registered;
}
} // namespace

NormalGrenade::NormalGrenade() { RegisterNormalGrenadeCopy(); }

void NormalGrenade::CopyFields(const NormalGrenade& from, NormalGrenade& to) {
    Grenade::CopyFields(from, to);
    to._grenadeRenderer = from._grenadeRenderer;
    to._liquidFlowSpeedRange = from._liquidFlowSpeedRange;
    to._resetShaderTime = from._resetShaderTime;
}

void NormalGrenade::OnAfterClone(const Engine::ComponentRemap& remap) {
    Grenade::OnAfterClone(remap);
    // Renderer and liquid are scene components, so a clone must point at its own or it would
    // animate the source grenade.
    _grenadeRenderer = remap.Map(_grenadeRenderer.Get());
    _resetShaderTime = remap.Map(_resetShaderTime.Get());
}

Engine::Material* NormalGrenade::FlashMaterial() const {
    Engine::Renderer* renderer = _grenadeRenderer.Get();
    if (renderer == nullptr) return nullptr;
    const std::vector<Engine::Material*> materials = renderer->materials();
    // Index 1 needs at least two materials: a size of 2 passes, a size of 1 gives null. Callers
    // treat null as no flash.
    return static_cast<int>(materials.size()) > FlashMaterialIndex ? materials[FlashMaterialIndex] : nullptr;
}

void NormalGrenade::Start() {
    Grenade::Start();
    if (Engine::Material* material = FlashMaterial()) _startColor = material->color();
}

void NormalGrenade::ExplosiveTickerOnTickRemaining(float timeRemaining, float timeRemainingRatio) {
    Grenade::ExplosiveTickerOnTickRemaining(timeRemaining, timeRemainingRatio);
    // The ratio is clamped so the speed cannot leave the range. With a range of 0.5 to 2.5, a
    // ratio of 0.25 gives 1.0.
    if (Verrin::Rendering::ResetShaderTime* liquid = _resetShaderTime.Get())
        liquid->SetTimeMultiplier(Verrin::Common::Lerp(_liquidFlowSpeedRange, std::clamp(timeRemainingRatio, 0.0f, 1.0f)));
}

void NormalGrenade::ExplosiveTickerOnTick() {
    const Engine::Handle<NormalGrenade> self(this);
    Grenade::ExplosiveTickerOnTick();
    if (self.Get() == nullptr) return;
    Engine::Renderer* renderer = _grenadeRenderer.Get();
    Engine::Material* material = FlashMaterial();
    if (renderer == nullptr || material == nullptr) return;
    // Stops a flash still running, so that two sequences do not write the same colour.
    Engine::TweenManager::Kill(renderer);
    Engine::Sequence flash = Engine::Tweens::CreateSequence();
    // Both ends derive from _startColor, not from the current colour, so interrupted flashes do
    // not add up. A channel of 0.2 goes to 2.0 and back to 0.2, even when the flash begins halfway
    // through another.
    flash.Append(Engine::Tweens::MaterialColor(*material, _startColor * FlashMultiplier, ColorFlashHalfDuration));
    flash.Append(Engine::Tweens::MaterialColor(*material, _startColor, ColorFlashHalfDuration));
    // Without this target the Kill above would not find the sequence on the next tick.
    flash.SetTarget(renderer);
}

} // namespace WildWeave
