#pragma once
// The character's holder of reactions, on its scene object (beside its entity proxy).
//
// _reactions is the authored list (scene data, each entry a reaction class with its settings). When the
// scene's container injects the component, OnInject makes a child container of the injecting one that
// binds Entity to the entity of the proxy on this object (the null entity while the container only
// validates, or when the object has no proxy: logged), combines _reactions with every Reaction bound in
// the enclosing containers (in that order), and injects each reaction, and each condition of a
// conditional one, from the child container. Enabling the component enables every combined reaction in
// list order; disabling disables them in the same order. Empty entries are skipped. Main thread only.
#include <memory>
#include <vector>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/skull/Reaction.h"

namespace Engine::DI {
class DiContainer;
}

namespace WildWeave {

class Reactor final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    Reactor();
    static void CopyFields(const Reactor& from, Reactor& to);

    std::vector<std::shared_ptr<Reaction>> _reactions;

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnInject(Engine::DI::DiContainer& parentContext, std::vector<std::shared_ptr<Reaction>> additionalReactions);

    const std::vector<std::shared_ptr<Reaction>>& CombinedReactions() const noexcept { return _combinedReactions; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Engine::DI::DiContainer> _container;
    std::vector<std::shared_ptr<Reaction>> _combinedReactions;
};

// Queues the reaction and each of its conditions for injection from the container; null entries are
// skipped. Whoever holds reactions of its own (a reactor, a tutorial's lines) injects them this way.
void QueueReactionForInject(Engine::DI::DiContainer& container, const std::shared_ptr<Reaction>& reaction);

} // namespace WildWeave
