/*
 * Turns the player's distance and aim into one highlighted sticker at a time. Update keeps the
 * in-range flag from the head's position and starts the highlight sequence on entry; the sequence
 * reads that flag at each of its steps and ends itself once it is false. The two share
 * _isInHighlightRoutine, which keeps a second sequence from starting, and _previousSticker,
 * through which Release undoes the last highlight.
 */
#include "game/courtyard/sticker-board/StickerBoardManager.h"

#include <limits>

#include "engine/di/Injector.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "packages/common/transforms/RayData.h"
#include "packages/scene/user/IUserHead.h"
#include "packages/scene/user/UserHeadExtensions.h"

namespace WildWeave {

StickerBoardManager::StickerBoardManager() {
    static const bool registered = (Engine::ComponentTypes::Register<StickerBoardManager>(&StickerBoardManager::CopyFields), true);
    (void)registered;
}

// Only the editor settings are copied; the range flag, the sequence flag and the highlighted
// sticker stay at their defaults, so a copy starts out of range.
void StickerBoardManager::CopyFields(const StickerBoardManager& from, StickerBoardManager& to) {
    to._stickerContainer = from._stickerContainer;
    to._stickerBackBoard = from._stickerBackBoard;
    to._distanceThresholdToShowUnlockedStickers = from._distanceThresholdToShowUnlockedStickers;
    to._cursorBasedSelection = from._cursorBasedSelection;
    to._shouldHighlight = from._shouldHighlight;
}

void StickerBoardManager::InjectMembers(Engine::DI::Injector& in) {
    in.Optional(_userInfo);
    in.Optional(_cursor);
}

void StickerBoardManager::Update() {
    const Verrin::Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    if (head == nullptr) return;
    Engine::Vector3 apart = transform().position() - head->Transform().position();
    apart.y = 0.0f;
    const float distance = apart.magnitude();
    // With the default range of 2 to 2.5, a player at 1.9 enters, stays in at 2.3 and leaves at
    // 2.6, so swaying around one distance doesn't toggle the highlight.
    if (distance < _distanceThresholdToShowUnlockedStickers.min && !_userIsInRange) {
        _userIsInRange = true;
        // A player who leaves and returns before the sequence's next step finds it still running,
        // and it simply carries on. _shouldHighlight is read only on entry.
        if (!_isInHighlightRoutine && _shouldHighlight) StartRoutine(HighlightRoutine());
    } else if (distance > _distanceThresholdToShowUnlockedStickers.max && _userIsInRange) {
        _userIsInRange = false;
    }
}

void StickerBoardManager::OnDisable() {
    // Cleared so that a player still near the board counts as entering again after re-enabling,
    // which is what starts a new sequence.
    _userIsInRange = false;
    _isInHighlightRoutine = false;
    // The sequence stops with the component; its last highlight is released here instead.
    Release();
}

void StickerBoardManager::Release() {
    if (Sticker* previous = _previousSticker.Get()) previous->Unhighlight();
    _previousSticker = {};
}

bool StickerBoardManager::TryGetSelectionRay(Engine::Ray& ray) const {
    const Verrin::Scene::User::IUserHead* head = _userInfo != nullptr ? _userInfo->Head() : nullptr;
    if (head == nullptr) return false;
    if (!_userInfo->IsVR() && _cursorBasedSelection && _cursor != nullptr) {
        const Engine::Camera* camera = head->Camera();
        if (camera == nullptr) return false;
        ray = Engine::RectTransformUtility::ScreenPointToRay(*camera, _cursor->Position());
        return true;
    }
    Verrin::Common::RayData gaze;
    if (!Verrin::Scene::User::UserHeadExtensions::TryGetGazeRay(*head, gaze)) return false;
    ray = gaze;
    return true;
}

Engine::Routine StickerBoardManager::HighlightRoutine() {
    _isInHighlightRoutine = true;
    _previousSticker = {};
    for (;;) {
        if (!_userIsInRange || !_isInHighlightRoutine) {
            Release();
            _isInHighlightRoutine = false;
            co_return;
        }
        Engine::Ray ray;
        const Engine::Collider* board = _stickerBackBoard.Get();
        if (board != nullptr && TryGetSelectionRay(ray)) {
            Engine::RaycastHit hit;
            if (!board->Raycast(ray, hit, MaxRayDistance)) {
                Release();
            } else if (const Engine::Transform* container = _stickerContainer.Get()) {
                Sticker* nearest = nullptr;
                float best = std::numeric_limits<float>::infinity();
                for (std::size_t i = 0; i < container->childCount(); ++i) {
                    const Engine::Transform& child = container->GetChild(i);
                    // Child distances of 0.12, 0.05 and 0.05 pick the second. A child without a
                    // Sticker still competes, and if it is nearest, nothing is highlighted.
                    const float distance = (child.position() - hit.point).magnitude();
                    if (distance < best) {
                        best = distance;
                        nearest = child.sceneObject().GetComponent<Sticker>();
                    }
                }
                // Highlight is called only when the choice changes, so a steady gaze doesn't
                // restart the sticker's tweens and label delay.
                if (nearest != _previousSticker.Get()) {
                    Release();
                    _previousSticker = nearest;
                    if (nearest != nullptr) nearest->Highlight();
                }
            }
        }
        co_yield nullptr;
    }
}

} // namespace WildWeave
