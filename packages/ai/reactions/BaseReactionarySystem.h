#pragma once
// The base of the creatures' reaction systems (bound under "Reactions"): short reactions that keep the
// main behaviour ("Actions") quiet. A new reaction is refused while another runs or is paused unless
// forced (a forced one interrupts it first); an accepted one interrupts the main behaviour's action
// (after the replaced reaction's interruption) and is then begun. It listens for spotted enemies only
// while enabled; disabling it interrupts its reaction. Main thread only.
#include "engine/core/Ref.h"
#include "engine/runtime/IInjectableComponent.h"
#include "packages/ai/behaviour/BaseBehavior.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/ai/interfaces/IReactionSystem.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::AI::ReactionarySystem {

class BaseReactionarySystem : public Behavior::BaseBehavior, public Interfaces::IReactionSystem, public Engine::IInjectableComponent {
public:
    BaseReactionarySystem() = default;
    // A copy starts idle and unsubscribed; its parts come from its own container.
    BaseReactionarySystem(const BaseReactionarySystem& other) : Behavior::BaseBehavior(other), Engine::IInjectableComponent(other) {}
    ~BaseReactionarySystem() override { Unsubscribe(); }

    void InjectMembers(Engine::DI::Injector& in) override;

    // From acceptance until the wrapper's check after the reaction ended.
    bool IsInAnReaction() const override { return _currentAction != nullptr; }

protected:
    bool ChangeAction(const std::shared_ptr<Actions::BaseAction>& newAction, bool forceAction) override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnEnemySpottedEvent(Verrin::Entities::Entity) {}

    Engine::Ref<Interfaces::IBehavior> _actionBehavior;
    Engine::Ref<Interfaces::IPerception> _perception;

private:
    Interfaces::EnemySpottedEventHandler SpottedHandler();
    void Unsubscribe() noexcept;
    // The perception the handler was added to, which may differ from a later injected one.
    Engine::Ref<Interfaces::IPerception> _subscribedTo;
};

} // namespace Verrin::AI::ReactionarySystem
