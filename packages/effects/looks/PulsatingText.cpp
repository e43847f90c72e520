/*
 * Scales a colour stored on enabling by a sine wave of game time, so nothing builds up from frame
 * to frame.
 */
#include "packages/effects/looks/PulsatingText.h"

#include <cmath>

#include "engine/scene/Time.h"

namespace Verrin::Effects {

float PulsatingText::PulseFactor(float brightness, float speed, float time) noexcept {
    // With brightness 1, sine values of -1, 0 and 1 give 1, 1.5 and 2.
    return brightness + (std::sin(time * speed) + 1.0f) * 0.5f;
}

void PulsatingText::OnEnable() {
    if (Engine::TextMesh* text = _REF_TextMesh.Get()) _initColor = text->color();
}

void PulsatingText::Update() {
    if (Engine::TextMesh* text = _REF_TextMesh.Get())
        text->SetColor(_initColor * PulseFactor(_Brightness, _Speed, Engine::Time::time()));
}

} // namespace Verrin::Effects
