#pragma once
// The courtyard's frame of a mural: as it is created it shows the pieces of every completed level at
// their places on the grid, facing out of the frame, and marks the next piece to earn with its level
// number (hidden once every piece is earned); then it notes the completed level as seen in the
// courtyard. A mural without an entry in the record gets an empty one.
//
// Grid: piece index i lies in column i mod columns and row i div columns, row 0 at the top, at its
// cell's centre in the frame-local box `_piecesBounds` (its z at the box's minimum).
//
// Without a mural or a record it logs and shows nothing. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/mural/types/MuralSO.h"

namespace Verrin::WildWeave {

class MuralFrame : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    MuralFrame();
    static void CopyFields(const MuralFrame& from, MuralFrame& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    // The frame-local centre of the cell of piece `pieceIndex`.
    Engine::Vector3 LocalGridPosition(int32_t pieceIndex) const;

    // Editor data.
    void SetMural(MuralSO* mural) { _mural = mural; }
    void SetPiecesBounds(Engine::Bounds bounds) { _piecesBounds = bounds; }
    void SetNextPieceIndicator(Engine::SceneObject* indicator) { _nextPieceIndicator = indicator; }

protected:
    void Awake() override;
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    void Construct(Engine::DI::DiContainer& container) { _container = container.weak_from_this(); }

    Engine::Handle<MuralSO> _mural;
    Engine::Bounds _piecesBounds;
    Engine::Handle<Engine::SceneObject> _nextPieceIndicator;
    std::shared_ptr<LevelProgressionSaveData> _levelProgression;
    std::weak_ptr<Engine::DI::DiContainer> _container;
};

} // namespace Verrin::WildWeave
