/*
 * Makes the mural piece shown in the end room. Injection comes first and supplies the optional
 * load event and the container; Awake then needs both to build the piece and place it under this
 * object.
 */
#include "game/dungeon/run/EndRoomMuralPiece.h"

#include <algorithm>

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "packages/scene/SceneObjectInjector.h"

namespace WildWeave {

EndRoomMuralPiece::EndRoomMuralPiece() {
    static const bool registered = (Engine::ComponentTypes::Register<EndRoomMuralPiece>(&EndRoomMuralPiece::CopyFields), true);
    (void)registered;
}

void EndRoomMuralPiece::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_loadDungeonSceneEvent);
    in.Method(this, &EndRoomMuralPiece::Construct);
}

// Held weakly, so this component doesn't keep the container alive; Awake has to lock it before
// use.
void EndRoomMuralPiece::Construct(Engine::DI::DiContainer& container) { _instantiator = container.weak_from_this(); }

void EndRoomMuralPiece::Awake() {
    if (!_loadDungeonSceneEvent) return;
    const Verrin::WildWeave::MuralSO* mural = _loadDungeonSceneEvent->Mural.Get();
    const std::shared_ptr<Engine::DI::DiContainer> container = _instantiator.lock();
    if (mural == nullptr || container == nullptr) return;
    Engine::Transform& holder = transform();
    const auto instantiate = [&](const Verrin::Common::Prefab& piece) -> Engine::SceneObject* {
        Engine::SceneObject* objectTemplate = piece.GameObject();
        return objectTemplate != nullptr ? Verrin::Scene::SceneObjectInjector::Instantiate(*container, *objectTemplate, &holder)
                                         : nullptr;
    };
    // A level past the mural's end reuses the last piece: level 12 with a MaxLevel of 10 asks for
    // piece 10.
    Verrin::WildWeave::MuralPiece* piece =
        mural->InstantiatePiece(std::min(_loadDungeonSceneEvent->Level, mural->MaxLevel()), instantiate);
    if (piece == nullptr) return;
    Engine::Transform& t = piece->transform();
    // With false the world pose isn't preserved, and the local position, rotation and scale are
    // then all set explicitly.
    t.SetParent(&holder, false);
    t.SetLocalPosition(Engine::Vector3(0.0f, 0.0f, 0.0f));
    t.SetLocalRotation(Engine::Quaternion::identity());
    t.SetLocalScale(Engine::Vector3(0.5f, 0.5f, 0.5f));
    _piece = piece;
}

} // namespace WildWeave
