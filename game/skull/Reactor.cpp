/*
 * Gathers authored and container-bound reactions into one list, injects them and switches them
 * together with the component. OnInject builds that list, and OnEnable and OnDisable walk it, so
 * injection has to come before enabling: until then the list is empty and no reaction is switched.
 */
#include "game/skull/Reactor.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "game/skull/ConditionsReaction.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

Reactor::Reactor() {
    static const bool registered = (Engine::ComponentTypes::Register<Reactor>(&Reactor::CopyFields), true);
    (void)registered;
}

void Reactor::CopyFields(const Reactor& from, Reactor& to) {
    // Template and scene builds make fresh reactions; a copy of a live object shares its reactions.
    to._reactions = from._reactions;
}

void Reactor::InjectMembers(Engine::DI::Injector& in) { in.Method(this, &Reactor::OnInject, {{}, {.optional = true}}); }

void Reactor::OnInject(Engine::DI::DiContainer& parentContext, std::vector<std::shared_ptr<Reaction>> additionalReactions) {
    using Verrin::Entities::Entity;
    using Verrin::Entities::EntityProxy;
    _container = parentContext.CreateSubContainer();
    Verrin::Entities::EntityProxy* proxy = sceneObject().GetComponent<EntityProxy>();
    if (parentContext.IsValidating()) {
        _container->Bind<Entity>().FromInstance(Entity::Null);
    } else if (proxy == nullptr) {
        Engine::Log::Error("The reactor on '" + sceneObject().name() + "' has no entity proxy on its object; its reactions get no entity.");
        _container->Bind<Entity>().FromInstance(Entity::Null);
    } else {
        // The lambda captures a handle instead of the raw proxy pointer and asks for the entity
        // only when something first resolves it; AsCached keeps that answer for later requests.
        const Engine::Handle<EntityProxy> handle(proxy);
        _container->Bind<Entity>().FromMethod([handle] { return EntityProxy::ToEntity(handle); }).AsCached();
    }

    // Assigning over the old list, rather than appending to it, keeps a second injection from
    // doubling the reactions.
    _combinedReactions = _reactions;
    _combinedReactions.insert(_combinedReactions.end(), additionalReactions.begin(), additionalReactions.end());
    for (const std::shared_ptr<Reaction>& reaction : _combinedReactions) QueueReactionForInject(*_container, reaction);
    // Comes last, once the entity binding is in place and the whole list has been queued.
    _container->ResolveRoots();
}

void Reactor::OnEnable() {
    for (const std::shared_ptr<Reaction>& reaction : _combinedReactions)
        if (reaction != nullptr) reaction->SetIsEnabled(true);
}

void Reactor::OnDisable() {
    for (const std::shared_ptr<Reaction>& reaction : _combinedReactions)
        if (reaction != nullptr) reaction->SetIsEnabled(false);
}

void QueueReactionForInject(Engine::DI::DiContainer& container, const std::shared_ptr<Reaction>& reaction) {
    if (reaction == nullptr) return;
    container.QueueForInject(reaction);
    // The cast gives null for a reaction without conditions, which is then queued alone.
    if (const auto* conditional = dynamic_cast<const IConditionalReaction*>(reaction.get()))
        for (const std::shared_ptr<ReactionCondition<>>& condition : conditional->Conditions())
            if (condition != nullptr) container.QueueForInject(condition);
}

} // namespace WildWeave
