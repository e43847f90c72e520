/*
 * Fades one colour property of a renderer's material to a blink colour and back. Awake fixes what
 * the fades work with: the property id, the material and the colour to return to. A fade asked for
 * before that, or with no material found, does nothing. A blink is a routine that runs across
 * frames, so it keeps a handle to the component instead of a bare pointer.
 */
#include "game/explosive/grenade/StickyGrenadeMaterialBlink.h"

#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade {

namespace {
void RegisterBlinkCopy() {
    // The local static is initialised on the first construction and skipped afterwards, so the
    // copy function is registered once. The comma expression turns the call into a value for it,
    // whatever Register returns.
    static const bool registered = (Engine::ComponentTypes::Register<StickyGrenadeMaterialBlink>(
                                        &StickyGrenadeMaterialBlink::CopyFields),
                                    true);
    (void)registered;
}
} // namespace

StickyGrenadeMaterialBlink::StickyGrenadeMaterialBlink() { RegisterBlinkCopy(); }

void StickyGrenadeMaterialBlink::CopyFields(const StickyGrenadeMaterialBlink& from, StickyGrenadeMaterialBlink& to) {
    // The id, renderer, material and main colour are left out because they belong to one object; a
    // copy finds its own in Awake.
    to._isSkinnedMeshRenderer = from._isSkinnedMeshRenderer;
    to._colorPropertyName = from._colorPropertyName;
    to._blinkColor = from._blinkColor;
}

void StickyGrenadeMaterialBlink::Awake() {
    _nameID = Engine::Shader::PropertyToID(_colorPropertyName);
    Engine::Renderer* renderer = _isSkinnedMeshRenderer
                                     ? static_cast<Engine::Renderer*>(sceneObject().GetComponent<Engine::SkinnedMeshRenderer>())
                                     : sceneObject().GetComponent<Engine::Renderer>();
    _renderer = renderer;
    Engine::Material* material = renderer != nullptr ? renderer->material() : nullptr;
    _material = material;
    // Read once, so a colour the material is given later is not picked up, and blinks still return
    // to this one.
    if (material != nullptr) _mainColor = material->GetColor(Engine::ShaderPropertyId(_nameID));
}

void StickyGrenadeMaterialBlink::TweenTo(Engine::Color color, float duration) {
    if (Engine::Material* material = _material.Get()) Engine::Tweens::MaterialColor(*material, color, Engine::ShaderPropertyId(_nameID), duration);
}

void StickyGrenadeMaterialBlink::Blink() { StartRoutine(ColorBlink()); }

Engine::Routine StickyGrenadeMaterialBlink::ColorBlink() {
    return ColorBlinkRoutine(Engine::Handle<StickyGrenadeMaterialBlink>(this));
}

Engine::Routine StickyGrenadeMaterialBlink::ColorBlinkRoutine(Engine::Handle<StickyGrenadeMaterialBlink> self) {
    if (StickyGrenadeMaterialBlink* blink = self.Get()) blink->TweenTo(blink->_blinkColor, BlinkTweenDuration);
    // The wait runs alongside the tween started above, not after it: 0.05 s of fading, about 0.05
    // s at the full blink colour, then 0.05 s back, about 0.15 s in all. The component may be gone
    // by then, so the handle is resolved again.
    co_yield Engine::WaitForSeconds{BlinkHoldDuration};
    if (StickyGrenadeMaterialBlink* blink = self.Get()) blink->TweenTo(blink->_mainColor, BlinkTweenDuration);
}

void StickyGrenadeMaterialBlink::SetToBlinkColor() { TweenTo(_blinkColor, SetColorDuration); }

void StickyGrenadeMaterialBlink::SetToMainColor() { TweenTo(_mainColor, SetColorDuration); }

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade
