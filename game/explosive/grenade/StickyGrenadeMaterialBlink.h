#pragma once
// The blink of a grenade's body on a fuse tick: one blink tweens the material colour _colorPropertyName
// of its renderer (the skinned one with _isSkinnedMeshRenderer) to _blinkColor over 0.05 s, waits
// 0.1 s of game time, and tweens it back to _mainColor (read from the material when the component
// wakes) over 0.05 s. Overlapping blinks are not prevented; each ends on the main colour. The blink
// runs on this component and stops with it. Namespace
// Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade. Main thread only.
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade {

class StickyGrenadeMaterialBlink : public Engine::SceneComponent {
public:
    static constexpr float BlinkTweenDuration = 0.05f;
    static constexpr float BlinkHoldDuration = 0.1f;
    static constexpr float SetColorDuration = 0.1f;

    StickyGrenadeMaterialBlink();
    static void CopyFields(const StickyGrenadeMaterialBlink& from, StickyGrenadeMaterialBlink& to);

    // Editor data.
    bool _isSkinnedMeshRenderer = false;
    std::string _colorPropertyName = "_EmissionColor";
    Engine::Color _blinkColor{1.0f, 1.0f, 1.0f, 1.0f};

    // Starts one blink.
    void Blink();
    // The blink itself, to be started on a host.
    Engine::Routine ColorBlink();
    // To the blink colour over 0.1 s, and left there.
    void SetToBlinkColor();
    // Back to the main colour over 0.1 s.
    void SetToMainColor();

    Engine::Color MainColor() const noexcept { return _mainColor; }
    // The material instance it animates, or null.
    Engine::Material* BlinkMaterial() const noexcept { return _material.Get(); }

protected:
    void Awake() override;

private:
    static Engine::Routine ColorBlinkRoutine(Engine::Handle<StickyGrenadeMaterialBlink> self);
    void TweenTo(Engine::Color color, float duration);

    Engine::Color _mainColor;
    int _nameID = -1;
    Engine::Handle<Engine::Renderer> _renderer;
    Engine::Handle<Engine::Material> _material;
};

} // namespace Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Grenade
