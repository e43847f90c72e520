/*
 * Fills a mural's frame from the saved progress. Injection supplies the record and the container,
 * and Awake then reads them once: it instantiates the earned pieces, places them through
 * LocalGridPosition, moves the indicator to the next level's cell and writes the seen level back.
 * Progress made after Awake is therefore not shown by the same instance. Levels count from 1 and
 * piece indices from 0; LevelToPieceIndex translates.
 */
#include "game/mural/MuralFrame.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/di/Injector.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Transform.h"
#include "game/mural/TextLabel.h"
#include "game/mural/types/MuralPiece.h"
#include "packages/scene/SceneObjectInjector.h"

namespace Verrin::WildWeave {

MuralFrame::MuralFrame() {
    // A function-local static is initialised once, so only the first frame constructed registers
    // the type.
    static const bool registered = (Engine::ComponentTypes::Register<MuralFrame>(&MuralFrame::CopyFields), true);
    (void)registered;
}

// The record and the container stay out of the copy; InjectMembers supplies them.
void MuralFrame::CopyFields(const MuralFrame& from, MuralFrame& to) {
    to._mural = from._mural;
    to._piecesBounds = from._piecesBounds;
    to._nextPieceIndicator = from._nextPieceIndicator;
}

// The copied handle still names the source's indicator, and a null from Map leaves it so.
void MuralFrame::OnAfterClone(const Engine::ComponentRemap& remap) {
    // Objects are remapped through their transforms.
    if (Engine::SceneObject* indicator = _nextPieceIndicator.Get())
        if (Engine::Transform* copy = remap.Map(&indicator->transform())) _nextPieceIndicator = &copy->sceneObject();
}

void MuralFrame::InjectMembers(Engine::DI::Injector& in) {
    in(_levelProgression);
    in.Method(this, &MuralFrame::Construct);
}

Engine::Vector3 MuralFrame::LocalGridPosition(int32_t pieceIndex) const {
    const MuralSO* mural = _mural.Get();
    // Without a mural the grid is a single cell, which also keeps the divisions below away from
    // zero.
    const float w = mural != nullptr ? static_cast<float>(mural->Dimensions().x) : 1.0f;
    const float h = mural != nullptr ? static_cast<float>(mural->Dimensions().y) : 1.0f;
    const int32_t columns = mural != nullptr ? mural->Dimensions().x : 1;
    const float c = static_cast<float>(pieceIndex % columns);
    const float r = static_cast<float>(pieceIndex / columns);
    const Engine::Vector3 m = _piecesBounds.min();
    const Engine::Vector3 s = _piecesBounds.size();
    // With 3 x 2 cells in a box from (-3, -2) to (3, 2), piece 4 has c = 1 and r = 1, so x = -3 +
    // 2 + 1 = 0 and y = -2 + 2 - 1 = -1.
    return {m.x + s.x * c / w + s.x / (2.0f * w), m.y + s.y * (h - r) / h - s.y / (2.0f * h), m.z};
}

void MuralFrame::Awake() {
    MuralSO* mural = _mural.Get();
    if (mural == nullptr || _levelProgression == nullptr) {
        Engine::Log::Error("The mural frame '" + sceneObject().name() + "' has no mural or no level-progression record.", this);
        return;
    }
    LevelProgressionSaveData::Mural& entry = _levelProgression->GetOrAddMural(mural->ID());
    const std::shared_ptr<Engine::DI::DiContainer> container = _container.lock();
    Engine::Transform& frame = transform();
    const auto instantiate = [&](const Common::Prefab& piece) -> Engine::SceneObject* {
        Engine::SceneObject* objectTemplate = piece.GameObject();
        if (objectTemplate == nullptr || container == nullptr) return nullptr;
        return Scene::SceneObjectInjector::Instantiate(*container, *objectTemplate, &frame);
    };
    // The second bound stops the loop at the mural's own levels when the record counts more.
    for (int32_t level = 1; level <= entry.LevelsCompleted && level <= mural->LevelCount(); ++level) {
        MuralPiece* piece = mural->InstantiatePiece(level, instantiate);
        if (piece == nullptr) continue;
        Engine::Transform& t = piece->transform();
        t.SetParent(&frame, true);
        t.SetPosition(frame.TransformPoint(LocalGridPosition(mural->LevelToPieceIndex(level))));
        t.SetForward(-frame.forward());
        // Kinematic, or gravity and contacts could move the piece out of its cell.
        if (auto* body = piece->sceneObject().GetComponent<Engine::RigidBody>()) body->SetIsKinematic(true);
    }
    // The next level to earn: 3 after two completed levels, and past LevelCount once all are done.
    const int32_t next = _levelProgression->GetLastIncompleteLevel(mural->ID());
    if (Engine::SceneObject* indicator = _nextPieceIndicator.Get()) {
        if (next > mural->LevelCount()) {
            indicator->SetActive(false);
        } else {
            indicator->transform().SetPosition(frame.TransformPoint(LocalGridPosition(mural->LevelToPieceIndex(next))));
            if (auto* label = indicator->GetComponentInChildren<TextLabel>(true)) label->SetText(std::to_string(next));
        }
    }
    entry.LastLevelSeenInCourtyard = entry.LevelsCompleted;
}

} // namespace Verrin::WildWeave
