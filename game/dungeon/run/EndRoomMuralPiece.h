#pragma once
// The end room's prize in mural mode: on creation, when a dungeon event loaded the scene, the piece of
// level min(Level, the mural's MaxLevel) is made through the container (so its components are
// injected) and set under this object at its origin, unrotated, at half scale. No dungeon event (the
// endless mode), no mural, or no piece for the level (below 1): nothing is made. Main thread only.
#include <memory>
#include <optional>

#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/events/SceneEvents.h"
#include "game/mural/types/MuralPiece.h"

namespace WildWeave {

class EndRoomMuralPiece final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    EndRoomMuralPiece();
    static void CopyFields(const EndRoomMuralPiece&, EndRoomMuralPiece&) {}

    void InjectMembers(Engine::DI::Injector& in) override;

    // The piece made, or null.
    Verrin::WildWeave::MuralPiece* Piece() const noexcept { return _piece.Get(); }

protected:
    void Awake() override;

private:
    void Construct(Engine::DI::DiContainer& container);

    std::optional<Verrin::WildWeave::LoadDungeonSceneEvent> _loadDungeonSceneEvent;
    std::weak_ptr<Engine::DI::DiContainer> _instantiator;
    Engine::Handle<Verrin::WildWeave::MuralPiece> _piece;
};

} // namespace WildWeave
