#pragma once
// Watches how far the player's head is from the board on the horizontal plane: nearer than
// _distanceThresholdToShowUnlockedStickers.min the player comes in range, farther than its max the
// player leaves it, and in between nothing changes. While in range (and _shouldHighlight) a sequence
// casts the head's gaze ray, or in flat-screen play with _cursorBasedSelection the head camera's ray
// through the cursor, against _stickerBackBoard only (5 m), and highlights the child of
// _stickerContainer nearest to the hit point (the first child on ties); a miss or leaving the range
// releases the highlighted one. A frame without a gaze ray changes nothing.
//
// Injected: IUserInfo (without it nothing is ever in range), ICursor (optional). `_entity` is wired from
// the own object. Saves nothing. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/sticker-board/Sticker.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/input/screen/ICursor.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class StickerBoardManager final : public Verrin::Common::WiredComponent<StickerBoardManager>, public Engine::IInjectableComponent {
public:
    static constexpr float MaxRayDistance = 5.0f;

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&StickerBoardManager::_entity));
    }

    StickerBoardManager();
    static void CopyFields(const StickerBoardManager& from, StickerBoardManager& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    bool UserIsInRange() const noexcept { return _userIsInRange; }
    bool IsInHighlightRoutine() const noexcept { return _isInHighlightRoutine; }
    // The sticker the last gaze step highlighted, null when none.
    Sticker* HighlightedSticker() const { return _previousSticker.Get(); }

    // Editor data.
    Engine::Handle<Engine::Transform> _stickerContainer;
    Engine::Handle<Engine::Collider> _stickerBackBoard;
    Verrin::Common::Range _distanceThresholdToShowUnlockedStickers{2.0f, 2.5f};
    bool _cursorBasedSelection = false;
    bool _shouldHighlight = true;

    // Set by injection; tests set them directly.
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Input::ICursor> _cursor;

protected:
    void Update() override;
    void OnDisable() override;

private:
    Engine::Routine HighlightRoutine();
    bool TryGetSelectionRay(Engine::Ray& ray) const;
    void Release();

    Verrin::Entities::Entity _entity;
    bool _userIsInRange = false;
    bool _isInHighlightRoutine = false;
    Engine::Handle<Sticker> _previousSticker;
};

} // namespace WildWeave
