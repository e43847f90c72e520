#pragma once
// Pulses the colour of a text mesh: each frame the colour it had when this was enabled times
// brightness + (sin(time x speed) + 1) / 2, alpha included, so between brightness and brightness + 1
// times that colour. Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Effects {

class PulsatingText : public Engine::SceneComponent {
public:
    float _Speed = 1.0f;
    float _Brightness = 1.0f;
    Engine::Handle<Engine::TextMesh> _REF_TextMesh;

    // The pulse factor at game time `time`; PulsatingTexture shares it.
    static float PulseFactor(float brightness, float speed, float time) noexcept;

protected:
    void OnEnable() override;
    void Update() override;

private:
    Engine::Color _initColor;
};

} // namespace Verrin::Effects
