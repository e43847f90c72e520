/*
 * Fills the sticker container with copies of the sticker template, one for each active unlockable
 * loaded from _unlockableAssetPath. It can scatter the whole board anew, add only the missing
 * stickers, or rebuild the present ones where they are. All three ways end in PlaceSticker, and
 * the latter two first drop stale children through ClearOldOrInactiveStickers. The container's
 * children are the only record of what is placed, so each operation reads the board from them.
 */
#include "game/courtyard/sticker-board/StickerBoardRandomPlacer.h"

#include <map>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"

namespace WildWeave {

namespace {
using Verrin::Unlockables::Unlockable;

// Holds what a rebuild must carry over from a sticker, as the object itself is destroyed before
// its replacement is made.
struct Placed {
    StickerBoardRandomPlacer::Pose pose;
    Engine::Vector3 scale;
};
} // namespace

StickerBoardRandomPlacer::StickerBoardRandomPlacer() {
    static const bool registered = (Engine::ComponentTypes::Register<StickerBoardRandomPlacer>(&StickerBoardRandomPlacer::CopyFields), true);
    (void)registered;
}

void StickerBoardRandomPlacer::CopyFields(const StickerBoardRandomPlacer& from, StickerBoardRandomPlacer& to) {
    to._stickerPrefab = from._stickerPrefab;
    to._stickerContainer = from._stickerContainer;
    to._stickerBoardManager = from._stickerBoardManager;
    to._unlockableAssetPath = from._unlockableAssetPath;
    to._xOffsetRange = from._xOffsetRange;
    to._yOffsetRange = from._yOffsetRange;
    to._zRotationRange = from._zRotationRange;
}

// Makes one sticker under the container, at the given pose and scale or else at a random pose and
// scale one. Returns null when the template or container is missing or the copy fails, and also
// when the copy has no Sticker component, in which case the copy stays in the container.
Sticker* StickerBoardRandomPlacer::PlaceSticker(const Engine::Handle<Unlockable>& unlockable, std::optional<Pose> pose,
                                                std::optional<Engine::Vector3> scale) {
    // The ranges are half widths: an _xOffsetRange of 0.4 gives x from -0.4 to 0.4. The three
    // draws are made even when a pose is passed in, so a rebuild also advances the random
    // sequence.
    const float x = Engine::Random::Range(-_xOffsetRange, _xOffsetRange);
    const float y = Engine::Random::Range(-_yOffsetRange, _yOffsetRange);
    const float angle = Engine::Random::Range(-_zRotationRange, _zRotationRange);
    const Pose local = pose.value_or(Pose{Engine::Vector3(x, y, 0.0f), Engine::Quaternion::AngleAxis(angle, Engine::Vector3::forward())});
    const Engine::Vector3 localScale = scale.value_or(Engine::Vector3::one());

    Engine::SceneObject* original = _stickerPrefab.GameObject();
    Engine::Transform* container = _stickerContainer.Get();
    if (original == nullptr || container == nullptr) {
        Engine::Log::Error("The sticker board placer needs its sticker template and container.", this);
        return nullptr;
    }
    // Copied switched off, so that the sticker wakes with its unlockable set.
    const bool wasActive = original->activeSelf();
    original->SetActive(false);
    Engine::SceneObject* made = Engine::Instantiate(*original, container, false);
    // Restored before the null check, so that a failed copy doesn't leave the template switched
    // off.
    original->SetActive(wasActive);
    if (made == nullptr) return nullptr;
    made->transform().SetLocalPositionAndRotation(local.position, local.rotation);
    made->transform().SetLocalScale(localScale);
    Sticker* sticker = made->GetComponent<Sticker>();
    if (sticker != nullptr) sticker->SetUnlockable(unlockable);
    // Waking happens here at the earliest, since Sticker's Awake needs the unlockable to check its
    // platform. A template that was inactive gives an inactive sticker.
    made->SetActive(wasActive);
    return sticker;
}

void StickerBoardRandomPlacer::DestroyAllChildren() {
    Engine::Transform* container = _stickerContainer.Get();
    if (container == nullptr) return;
    // Runs from the last child to the first because DestroyImmediate shrinks the list at once;
    // counting up would skip children. With three children i takes 2, 1, 0, and with none the body
    // never runs.
    for (std::size_t i = container->childCount(); i-- > 0;) Engine::Object::DestroyImmediate(&container->GetChild(i).sceneObject());
}

void StickerBoardRandomPlacer::RandomlyPlaceAllStickers() {
    DestroyAllChildren();
    for (const Engine::Handle<Unlockable>& unlockable : Engine::Resources::LoadAll<Unlockable>(_unlockableAssetPath))
        if (unlockable->IsActive()) PlaceSticker(unlockable);
}

void StickerBoardRandomPlacer::ClearOldOrInactiveStickers() {
    Engine::Transform* container = _stickerContainer.Get();
    if (container == nullptr) return;
    for (std::size_t i = container->childCount(); i-- > 0;) {
        Engine::SceneObject& child = container->GetChild(i).sceneObject();
        const Sticker* sticker = child.GetComponent<Sticker>();
        const Unlockable* unlockable = sticker != nullptr ? sticker->Unlockable().Get() : nullptr;
        // Children without a Sticker, or whose Sticker has no unlockable, go as well, so each
        // child left has an active unlockable. SyncCurrentStickers depends on this.
        if (unlockable == nullptr || !unlockable->IsActive()) Engine::Object::DestroyImmediate(&child);
    }
}

// Leaves the stickers already on the board where they are. With A, B and C active and A and B
// placed, only C gets a random pose. Placed unlockables are matched by object, not by ID.
void StickerBoardRandomPlacer::RandomlyPlaceNewUnplacedStickers() {
    ClearOldOrInactiveStickers();
    Engine::Transform* container = _stickerContainer.Get();
    if (container == nullptr) return;
    std::set<const Unlockable*> placed;
    for (std::size_t i = 0; i < container->childCount(); ++i)
        if (const Sticker* sticker = container->GetChild(i).sceneObject().GetComponent<Sticker>()) placed.insert(sticker->Unlockable().Get());
    for (const Engine::Handle<Unlockable>& unlockable : Engine::Resources::LoadAll<Unlockable>(_unlockableAssetPath))
        if (unlockable->IsActive() && placed.count(unlockable.Get()) == 0) PlaceSticker(unlockable);
}

// Rebuilds each sticker from the present template while keeping its local pose and scale, and adds
// none for unlockables that had no sticker. Returns false without a container or on a duplicate;
// in the latter case stale children have already been removed.
bool StickerBoardRandomPlacer::SyncCurrentStickers() {
    ClearOldOrInactiveStickers();
    Engine::Transform* container = _stickerContainer.Get();
    if (container == nullptr) return false;
    // Read every pose before anything is destroyed, so that a duplicate leaves the board whole.
    std::map<std::string, Placed> recorded;
    for (std::size_t i = container->childCount(); i-- > 0;) {
        const Engine::Transform& child = container->GetChild(i);
        // Dereferenced without checks because the clearing above left only children with a Sticker
        // and an unlockable.
        const Unlockable& unlockable = *child.sceneObject().GetComponent<Sticker>()->Unlockable().Get();
        // emplace refuses an ID already in the map and reports it through second, which is how two
        // stickers of one unlockable are noticed.
        if (!recorded.emplace(unlockable.ID(), Placed{{child.localPosition(), child.localRotation()}, child.localScale()}).second) {
            Engine::Log::Error("The sticker board holds two stickers of the unlockable '" + unlockable.ID() + "'; it was not synced.", this);
            return false;
        }
    }
    // From here on the map is the only copy of the layout.
    DestroyAllChildren();
    for (const Engine::Handle<Unlockable>& unlockable : Engine::Resources::LoadAll<Unlockable>(_unlockableAssetPath)) {
        if (!unlockable->IsActive()) continue;
        const auto it = recorded.find(unlockable->ID());
        if (it != recorded.end()) PlaceSticker(unlockable, it->second.pose, it->second.scale);
    }
    return true;
}

} // namespace WildWeave
