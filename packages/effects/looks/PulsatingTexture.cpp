/*
 * Writes to the shared material while enabled and undoes that in OnDisable with the colour
 * OnEnable stored.
 */
#include "packages/effects/looks/PulsatingTexture.h"

#include "engine/scene/Time.h"
#include "packages/effects/looks/PulsatingText.h"

namespace Verrin::Effects {

void PulsatingTexture::OnEnable() {
    // Kept apart from _REF_Material, which is public and may be changed meanwhile, so the colour
    // goes back to where it was read.
    _readFrom = _REF_Material;
    if (Engine::Material* material = _readFrom.Get()) _initColor = material->color();
}

void PulsatingTexture::Update() {
    if (Engine::Material* material = _REF_Material.Get())
        material->SetColor(_initColor * PulsatingText::PulseFactor(_Brightness, _Speed, Engine::Time::time()));
}

void PulsatingTexture::OnDisable() {
    if (Engine::Material* material = _readFrom.Get()) material->SetColor(_initColor);
    _readFrom = nullptr;
}

} // namespace Verrin::Effects
