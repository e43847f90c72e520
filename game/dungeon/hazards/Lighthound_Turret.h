#pragma once
// A turret whose light spot follows its beam: every frame a ray from _DirectionObject along its
// forward axis, at most 100 units, against _layerMask (triggers as the physics settings say); on a hit
// the spot (_PointLight) goes one unit above the hit point, on a miss it stays where it was. Without
// either transform it does nothing. Main thread only.
#include "engine/core/Handle.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"

namespace TESSERA::Code::Snippets {

class Lighthound_Turret : public Engine::SceneComponent {
public:
    static constexpr float BeamLength = 100.0f;

    // Editor data.
    Engine::Handle<Engine::Transform> _DirectionObject;
    Engine::Handle<Engine::Transform> _PointLight;
    Engine::LayerMask _layerMask;
    // Stored with the turret but not read.
    float _distanceFromHit = 1.0f;

protected:
    void Update() override;
};

} // namespace TESSERA::Code::Snippets
