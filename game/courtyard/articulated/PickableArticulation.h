#pragma once
// Grab bookkeeping of an articulated prop, kept for other code: whether it may be picked up, the
// handlers holding it, its grabbables and the hands' positions. It does nothing of its own.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/contracts/IGrabbable.h"

namespace WildWeave {

class PickableArticulation final : public Engine::SceneComponent {
public:
    PickableArticulation();

    bool _isPickable = true;
    std::vector<Engine::Ref<Verrin::Interaction::Handlers::IGrabHandler>> grabTransforms;
    std::vector<Engine::Ref<Verrin::Interaction::Interactables::IGrabbable>> _objects;
    std::vector<Engine::Vector3> _handPos;
};

} // namespace WildWeave
