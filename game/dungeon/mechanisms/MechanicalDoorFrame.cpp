/*
 * Drives both lights of the frame from one bool, by weighting two opposed blend shapes on each
 * mesh.
 */
#include "game/dungeon/mechanisms/MechanicalDoorFrame.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave::TESSERA::Prototypes {

MechanicalDoorFrame::MechanicalDoorFrame() {
    static const bool registered = (Engine::ComponentTypes::Register<MechanicalDoorFrame>(), true);
    (void)registered;
}

void MechanicalDoorFrame::SwitchLights(bool turnOn) {
    for (const Engine::Handle<Engine::SkinnedMeshRenderer>& handle : {_warningLightSide, _warningLightTop}) {
        Engine::SkinnedMeshRenderer* light = handle.Get();
        if (light == nullptr) continue;
        // Shapes 0 and 1 are both written below, so two must exist; continue, not return, lets the
        // other light switch even when this one cannot.
        if (light->blendShapeCount() < 2) {
            Engine::Log::Error("A warning light of the door frame has no on and off blend shapes.", light);
            continue;
        }
        light->SetBlendShapeWeight(0, turnOn ? 100.0f : 0.0f);
        light->SetBlendShapeWeight(1, turnOn ? 0.0f : 100.0f);
    }
}

} // namespace Verrin::WildWeave::TESSERA::Prototypes
