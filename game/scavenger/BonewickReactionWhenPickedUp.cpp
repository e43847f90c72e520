/*
 * Ties a grab of this object to one clip that can play at most once while the flags are kept.
 * Awake looks up the Grabbable, and OnEnable and OnDisable use it to add and remove the grab
 * handler. OnStartGrab then tests the two shared flags and the clip before it asks the skull to
 * play. The clip and the subscription belong to one object, while the flags are common to all of
 * them.
 */
#include "game/scavenger/BonewickReactionWhenPickedUp.h"

#include "engine/core/EngineState.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/skull/Skull.h"
#include "game/tower/GameManager.h"

namespace Scavenger_Update {

namespace {
struct BonewickReactionWhenPickedUpStaticState {
    bool hasPickedUp = false;
    bool detectPickup = false;
};

BonewickReactionWhenPickedUpStaticState& BonewickReactionWhenPickedUpStatics() {
    return Engine::EngineState::Get<BonewickReactionWhenPickedUpStaticState>(Engine::TeardownRank::LiveObjects);
}
} // namespace

bool BonewickReactionWhenPickedUp::HasPickedUp() noexcept { return BonewickReactionWhenPickedUpStatics().hasPickedUp; }

bool BonewickReactionWhenPickedUp::DetectPickup() noexcept { return BonewickReactionWhenPickedUpStatics().detectPickup; }

void BonewickReactionWhenPickedUp::SetDetectPickup(bool value) noexcept {
    BonewickReactionWhenPickedUpStatics().detectPickup = value;
}

using StartGrab = Verrin::Interaction::Interactables::GrabEventHandler;

BonewickReactionWhenPickedUp::BonewickReactionWhenPickedUp() {
    // The function-local static makes the registration run on the first construction only; the
    // comma expression supplies the true that is stored.
    static const bool registered = (Engine::ComponentTypes::Register<BonewickReactionWhenPickedUp>(
                                        &BonewickReactionWhenPickedUp::CopyFields),
                                    true);
    (void)registered;
}

void BonewickReactionWhenPickedUp::CopyFields(const BonewickReactionWhenPickedUp& from, BonewickReactionWhenPickedUp& to) {
    // Only the clip is copied. A copied _subscribed of true would make the copy's OnEnable return
    // early, so its grabs would go unheard.
    to._BonewickReaction = from._BonewickReaction;
}

void BonewickReactionWhenPickedUp::Awake() {
    _grabbable = sceneObject().GetComponent<Verrin::Interaction::Interactables::Grabbable>();
}

void BonewickReactionWhenPickedUp::OnEnable() {
    Verrin::Interaction::Interactables::Grabbable* grabbable = _grabbable.Get();
    // Without a Grabbable the flag stays false, so OnDisable has nothing to undo.
    if (_subscribed || grabbable == nullptr) return;
    _subscribed = true;
    grabbable->SubscribeStartGrabEvent(StartGrab::From<&BonewickReactionWhenPickedUp::OnStartGrab>(this));
}

void BonewickReactionWhenPickedUp::OnDisable() {
    if (!_subscribed) return;
    _subscribed = false;
    // The handle is read again because the Grabbable may be gone by now; the flag is already
    // cleared, so a later OnEnable can subscribe again.
    if (Verrin::Interaction::Interactables::Grabbable* grabbable = _grabbable.Get())
        grabbable->UnsubscribeStartGrabEvent(StartGrab::From<&BonewickReactionWhenPickedUp::OnStartGrab>(this));
}

void BonewickReactionWhenPickedUp::OnStartGrab(Verrin::Interaction::Interactables::IGrabbable&,
                                               Verrin::Interaction::Handlers::IGrabHandler&) {
    Engine::AudioClip* clip = _BonewickReaction.Get();
    BonewickReactionWhenPickedUpStaticState& statics = BonewickReactionWhenPickedUpStatics();
    // With detectPickup true and a null clip this returns with both flags unchanged, so another
    // object that has a clip can still take the line.
    if (statics.hasPickedUp || !statics.detectPickup || clip == nullptr) return;
    ::WildWeave::GameManager* gameManager = ::WildWeave::GameManager::Instance();
    if (gameManager == nullptr) return;
    if (::WildWeave::Skull* skull = ::WildWeave::Skull::Of(gameManager->referenceManager())) skull->PlayDialog(clip);
    statics.hasPickedUp = true;
    // Setting DetectPickup again later has no effect on grabs, since hasPickedUp is tested first.
    statics.detectPickup = false;
}

} // namespace Scavenger_Update
