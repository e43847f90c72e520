#pragma once
// The warning lights of a door frame: two skinned meshes whose first blend shape shows the light on and
// the second off. A cell door's opened event switches them (a dynamic call passes the bool on). A
// missing renderer is skipped; one whose mesh has fewer than two shapes is logged and left as it is.
// Main thread only.
#include "engine/core/Handle.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave::TESSERA::Prototypes {

class MechanicalDoorFrame : public Engine::SceneComponent {
public:
    MechanicalDoorFrame();

    // Shape 0 at 100 and shape 1 at 0 when on; the other way round when off.
    void SwitchLights(bool turnOn);

    // Editor data.
    Engine::Handle<Engine::SkinnedMeshRenderer> _warningLightSide;
    Engine::Handle<Engine::SkinnedMeshRenderer> _warningLightTop;
};

} // namespace Verrin::WildWeave::TESSERA::Prototypes
