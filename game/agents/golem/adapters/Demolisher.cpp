/*
 * Holds two one-shot reactions that do not call each other: one starts the explosive countdown,
 * the other swaps body meshes. Each sets its flag before acting, so a repeated call returns at
 * once.
 */
#include "game/agents/golem/adapters/Demolisher.h"

#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave::Agents::Golem {

namespace {
// An empty handle is skipped, so one unassigned piece does not hold back the others.
void SetActive(const Engine::Handle<Engine::SceneObject>& handle, bool active) {
    if (Engine::SceneObject* object = handle.Get()) object->SetActive(active);
}
} // namespace

DemolisherBehavior::DemolisherBehavior() {
    static const bool registered = (Engine::ComponentTypes::Register<DemolisherBehavior>(&DemolisherBehavior::CopyFields), true);
    (void)registered;
}

DemolisherBehavior::DemolisherBehavior(const DemolisherBehavior& other) : AI::Behavior::AgentBehavior(other) {
    CopyFields(other, *this);
}

// Nothing to copy: the ticker is looked up on the copy's own object, and the attack flag starts
// false.
void DemolisherBehavior::CopyFields(const DemolisherBehavior&, DemolisherBehavior&) {}

void DemolisherBehavior::OnComponentCreated() {
    AI::Behavior::AgentBehavior::OnComponentCreated();
    Run();
}

void DemolisherBehavior::Run() { _explosiveTicker = GetComponent<Explosive::ExplosiveTicker>(); }

void DemolisherBehavior::StartAttack() {
    if (_isAttacking) return;
    _isAttacking = true;
    // Looks again in case the ticker was not on the object yet when this component was created.
    if (_explosiveTicker.Get() == nullptr) Run();
    if (Explosive::ExplosiveTicker* ticker = _explosiveTicker.Get()) ticker->StartTicking();
}

DemolisherMeshRagdoller::DemolisherMeshRagdoller() {
    static const bool registered =
        (Engine::ComponentTypes::Register<DemolisherMeshRagdoller>(&DemolisherMeshRagdoller::CopyFields), true);
    (void)registered;
}

DemolisherMeshRagdoller::DemolisherMeshRagdoller(const DemolisherMeshRagdoller& other) : Engine::SceneComponent(other) {
    CopyFields(other, *this);
}

// _hasRagdolled is left out, so a copy-constructed component can still do its own swap.
void DemolisherMeshRagdoller::CopyFields(const DemolisherMeshRagdoller& from, DemolisherMeshRagdoller& to) {
    to._startingChest = from._startingChest;
    to._explodedChest = from._explodedChest;
    to._startingLeftArm = from._startingLeftArm;
    to._explodedLeftArm = from._explodedLeftArm;
    to._startingRightArm = from._startingRightArm;
    to._explodedRightArm = from._explodedRightArm;
}

void DemolisherMeshRagdoller::Ragdoll() {
    if (_hasRagdolled) return;
    _hasRagdolled = true;
    // The whole parts are hidden before the pieces appear, so both sets are not active together.
    SetActive(_startingChest, false);
    SetActive(_startingLeftArm, false);
    SetActive(_startingRightArm, false);
    SetActive(_explodedChest, true);
    SetActive(_explodedLeftArm, true);
    SetActive(_explodedRightArm, true);
}

} // namespace Verrin::WildWeave::Agents::Golem
