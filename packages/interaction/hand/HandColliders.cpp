/*
 * Gathers a hand's colliders into a container and turns their raw contacts into hand events. Awake
 * needs the injected InputSource and the two collider lists; it tags the colliders with
 * HandCollider, whose callbacks lead back to the Report methods here. Enter and exit contacts are
 * passed on at once, while stay contacts wait in _stayCollisions until StayRoutine sends them.
 * _allHandColliders serves switching and ignoring, _handColliders holds the moved ones.
 */
#include "packages/interaction/hand/HandColliders.h"

#include <algorithm>
#include <string>

#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/common/physics/PhysicsBodyExtensions.h"
#include "packages/interaction/contracts/IGrabHandler.h"
#include "packages/interaction/handlers/TouchHandler.h"

namespace Verrin::Interaction::Hand {

namespace {

const char* SourceName(Input::InputSource source) {
    switch (source) {
        case Input::InputSource::LeftHand: return "LeftHand";
        case Input::InputSource::RightHand: return "RightHand";
        case Input::InputSource::Head: return "Head";
        case Input::InputSource::Any: return "Any";
        case Input::InputSource::None: break;
    }
    return "None";
}

// The function-local static makes the registration happen once, at the first HandColliders
// constructed, however many follow.
void RegisterCopy() {
    static const bool registered = (Engine::ComponentTypes::Register<HandColliders>(&HandColliders::CopyFields), true);
    (void)registered;
}

void Remap(std::vector<Engine::Handle<Engine::Collider>>& colliders, const Engine::ComponentRemap& remap) {
    for (Engine::Handle<Engine::Collider>& collider : colliders) collider = remap.Map(collider.Get());
}

} // namespace

HandColliders::HandColliders() { RegisterCopy(); }

// Straight after this copy the lists still name the source's colliders. OnAfterClone has to
// repoint them, or Awake on the copy would tag and move the colliders of the source.
void HandColliders::CopyFields(const HandColliders& from, HandColliders& to) {
    to._fingerColliders = from._fingerColliders;
    to._palmColliders = from._palmColliders;
}

void HandColliders::OnAfterClone(const Engine::ComponentRemap& remap) {
    Remap(_fingerColliders, remap);
    Remap(_palmColliders, remap);
}

void HandColliders::InjectMembers(Engine::DI::Injector& in) {
    WW_ASSERT_MAIN_THREAD("HandColliders::InjectMembers");
    in(InputSource);
    std::shared_ptr<Handlers::TouchHandler> touchHandler;
    in.Optional(touchHandler);
    // The shared pointer ends with this method, so the component does not keep the touch handler
    // alive.
    _touchHandler = touchHandler.get();
    in.Optional(GrabHandler);
}

namespace {
// One material for every hand.
struct HandCollidersStaticState {
    Engine::Handle<Engine::PhysicMaterial> highFrictionMaterial;
};
} // namespace

Engine::PhysicMaterial* HandColliders::HighFrictionMaterial() {
    WW_ASSERT_MAIN_THREAD("HandColliders::HighFrictionMaterial");
    Engine::Handle<Engine::PhysicMaterial>& material =
        Engine::EngineState::Get<HandCollidersStaticState>(Engine::TeardownRank::LiveObjects).highFrictionMaterial;
    // Also true when an earlier material was destroyed, in which case a new one is made and takes
    // its place in the shared state.
    if (material.Get() == nullptr) {
        Engine::PhysicMaterial* made = Engine::PhysicMaterial::Create("Hand High Friction");
        made->SetDynamicFriction(1.0f);
        made->SetStaticFriction(1.0f);
        made->SetBounciness(0.0f);
        made->SetBounceCombine(Engine::PhysicMaterialCombine::Minimum);
        made->SetFrictionCombine(Engine::PhysicMaterialCombine::Average);
        material = made;
    }
    return material.Get();
}

void HandColliders::SetFingerColliders(std::vector<Engine::Collider*> colliders) {
    WW_ASSERT_MAIN_THREAD("HandColliders::SetFingerColliders");
    _fingerColliders.assign(colliders.begin(), colliders.end());
}

void HandColliders::SetPalmColliders(std::vector<Engine::Collider*> colliders) {
    WW_ASSERT_MAIN_THREAD("HandColliders::SetPalmColliders");
    _palmColliders.assign(colliders.begin(), colliders.end());
}

void HandColliders::Awake() {
    _handColliders.reserve(_fingerColliders.size() + 1);
    _stayCollisions = Common::CombinedCollisions(static_cast<int32_t>(_fingerColliders.size() + 1));

    Engine::SceneObject* parent = Engine::SceneObject::Create(std::string(SourceName(InputSource)) + " Colliders Parent");
    _collidersContainerParent = &parent->transform();
    Engine::SceneObject* container = Engine::SceneObject::Create("Colliders", &parent->transform());
    Engine::Transform& own = transform();
    // The container repeats the hand's own local pose and scale, so it coincides with the hand
    // whenever its parent is placed like the hand's parent.
    container->transform().SetLocalPositionAndRotation(own.localPosition(), own.localRotation());
    container->transform().SetLocalScale(own.localScale());
    _collidersContainer = &container->transform();

    _currentPhysicMaterial = HighFrictionMaterial();
    // A finger's slot is its type, so the list has to follow the enum: slot 4 is Index2. An empty
    // slot is skipped without renumbering, and slot 5 is still Index3.
    for (std::size_t i = 0; i < _fingerColliders.size(); ++i) {
        if (Engine::Collider* collider = _fingerColliders[i].Get())
            SetUpCollider(*collider, static_cast<HandCollider::ColliderType>(i), true);
    }
    // The test is on the slot, so if slot 0 is null no palm collider moves; the others are still
    // tagged, given the material and listed in _allHandColliders.
    for (std::size_t i = 0; i < _palmColliders.size(); ++i) {
        if (Engine::Collider* collider = _palmColliders[i].Get())
            SetUpCollider(*collider, HandCollider::ColliderType::Palm, i == 0);
    }
    // Bound to this raw pointer, which is why OnDestroy resets the subscription first.
    _stepBegin = Engine::FrameLoop::physicsStepBegin().Subscribe(
        Engine::Action::From<&HandColliders::OnPhysicsStepBegin>(this));
    _set = true;
}

void HandColliders::SetUpCollider(Engine::Collider& collider, HandCollider::ColliderType type, bool moveToContainer) {
    auto* handCollider = collider.sceneObject().AddComponent<HandCollider>();
    handCollider->Init(*this, collider, type);
    if (moveToContainer) {
        collider.transform().SetParent(_collidersContainer.Get(), true);
        // Only the first palm collider moves, and it joins the fingers whatever slots they left empty.
        _handColliders.emplace_back(handCollider);
    }
    _allHandColliders.emplace_back(handCollider);
    collider.SetSharedMaterial(_currentPhysicMaterial.Get());
}

std::vector<HandCollider*> HandColliders::Colliders() const {
    WW_ASSERT_MAIN_THREAD("HandColliders::Colliders");
    std::vector<HandCollider*> colliders;
    colliders.reserve(_handColliders.size());
    for (const auto& handCollider : _handColliders)
        if (HandCollider* c = handCollider.Get()) colliders.push_back(c);
    return colliders;
}

void HandColliders::OnPhysicsStepBegin() {
    // Cleared before the new step's contacts arrive; otherwise StayRoutine would send those of the
    // step before again.
    _stayCollisions.Clear();
    std::erase_if(_handColliders, [](const auto& c) { return c.IsNull(); });
    std::erase_if(_allHandColliders, [](const auto& c) { return c.IsNull(); });
}

Engine::Routine HandColliders::StayRoutine() {
    while (true) {
        co_yield Engine::WaitForFixedUpdate{};
        // By now the step's contacts have been gathered. A step without any raises no event.
        if (_stayCollisions.Count() > 0) HandCollisionStayEvent.Invoke(*this, _stayCollisions);
        if (!enabled()) co_return;
    }
}

void HandColliders::OnEnable() {
    // On the first enable the colliders are still as Awake left them; later ones undo the
    // SetActive(false) of OnDisable.
    if (!_firstEnable) {
        for (const auto& handle : _allHandColliders)
            if (HandCollider* handCollider = handle.Get()) handCollider->sceneObject().SetActive(true);
    }
    _firstEnable = false;
    StartRoutine(StayRoutine());
}

// The moved colliders sit in a container outside the hand and do not follow this component's
// state, so they are switched off one by one.
void HandColliders::OnDisable() {
    for (const auto& handle : _allHandColliders)
        if (HandCollider* handCollider = handle.Get()) handCollider->sceneObject().SetActive(false);
}

void HandColliders::OnDestroy() {
    _stepBegin.Reset();
    for (const auto& handle : _handColliders)
        if (HandCollider* handCollider = handle.Get()) Engine::Object::Destroy(&handCollider->sceneObject());
    _handColliders.clear();
    _allHandColliders.clear();
}

void HandColliders::SetIgnoreCollisionWith(Engine::Collider* collider, bool ignore) {
    WW_ASSERT_MAIN_THREAD("HandColliders::SetIgnoreCollisionWith");
    if (collider == nullptr) return;
    // Goes through all tagged colliders, so a contact of one finger settles it for the whole hand,
    // palm colliders left in place included.
    for (const auto& handle : _allHandColliders) {
        HandCollider* handCollider = handle.Get();
        Engine::Collider* own = handCollider != nullptr ? handCollider->Collider() : nullptr;
        if (own != nullptr) Engine::Physics::IgnoreCollision(own, collider, ignore);
    }
}

void HandColliders::ReportCollisionEnter(const Engine::Collision* collision) {
    WW_ASSERT_MAIN_THREAD("HandColliders::ReportCollisionEnter");
    if (collision == nullptr) return;
    Engine::Collider* other = collision->collider();
    if (other == nullptr || other->isTrigger()) return;
    Common::PhysicsBody body;
    // The order matters: TryGetPhysicsBody fills body before its mass is read. The limit itself is
    // allowed, so a mass of 100000 is reported and anything above it is ignored.
    if (other->sceneObject().isStatic() || !Common::TryGetPhysicsBody(*collision, body) ||
        body.mass() > MaxCollidingMass) {
        SetIgnoreCollisionWith(other, true);
        return;
    }
    if (Handlers::TouchHandler* touchHandler = _touchHandler.Get()) touchHandler->ReportCollisionEnter(collision);
    HandCollisionEnterEvent.Invoke(*this, *collision);
}

void HandColliders::ReportCollisionStay(const Engine::Collision* collision) {
    WW_ASSERT_MAIN_THREAD("HandColliders::ReportCollisionStay");
    // Kept for StayRoutine rather than sent, so listeners get one call per step however many
    // colliders touch.
    if (collision != nullptr) _stayCollisions.Add(*collision);
}

void HandColliders::ReportCollisionExit(const Engine::Collision* collision) {
    WW_ASSERT_MAIN_THREAD("HandColliders::ReportCollisionExit");
    if (collision == nullptr) return;
    // The handle reads null when no touch handler was bound or it has gone; the event is raised
    // all the same.
    if (Handlers::TouchHandler* touchHandler = _touchHandler.Get()) touchHandler->ReportCollisionExit(collision);
    HandCollisionExitEvent.Invoke(*this, *collision);
}

} // namespace Verrin::Interaction::Hand
