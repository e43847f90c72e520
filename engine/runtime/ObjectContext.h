#pragma once
// A context on a scene object: the root of an object-template copy that has a sub-container of its
// own (each hand of the player's rig). The sub-tree under it belongs to that container: the injecting
// walks of other containers (a scene's, a template instantiation's) stop at it.
//
// FromNewTemplate gives the install step of such a sub-container, for
//
//     Container().Bind<HandReferences, Entity>().WithId(Hand::Left)
//         .FromSubContainerResolve(Engine::ObjectContext::FromNewTemplate(leftHandTemplate, rigTransform))
//         .AsCached();
//
// It makes a copy of the template switched off under the runtime's inactive holder, adds this
// component to the copy's root (keeping the container weakly: the binding owns it), moves the copy
// under `parent` (none, or a parent that is gone: the root of the active scene) with the template's
// local pose, runs the copy's installer components in the sub-container (each injected, then
// installed, in hierarchy order), injects the copy's IInjectableComponent components from it, and
// only then switches the copy on (when the template's root is active), so nothing of it wakes before
// its container is filled. A validating container leaves the copy switched off. When a step fails
// the copy is destroyed and the error goes on.
//
// A template whose root carries this component itself ("Engine.ObjectContext" in a template file) is
// a copy with a context of its own wherever it is made: the injecting instantiator makes it a
// sub-container of the asking container, installs and injects the copy from it the same way, and the
// context owns that container, so it lives exactly as long as the copy (a creature spawned by a
// dungeon's spawners, each with its own parts).
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"

namespace Engine {

class ObjectContext final : public SceneComponent {
public:
    // The context's container; null once the binding that owned it is gone.
    std::shared_ptr<DI::DiContainer> Container() const { return _owned ? _owned : _container.lock(); }

    // NullReferenceException (when run) for a template that is not set or was destroyed.
    static std::function<void(DI::DiContainer&)> FromNewTemplate(Handle<ObjectTemplate> objectTemplate, Handle<Transform> parent = {});

    // Copies start without a container: each copy is filled by its own.
    static void CopyFields(const ObjectContext& from, ObjectContext& to);

    // The copy rooted at `made` (switched off, its context component on its root) gets a
    // sub-container of `parent` that this context owns: the copy's installers fill it, in hierarchy
    // order, and its injectable components are injected from it. Returns that container.
    static std::shared_ptr<DI::DiContainer> InstallOwnContext(DI::DiContainer& parent, SceneObject& made);

private:
    static void Install(DI::DiContainer& container, SceneObject& made);

    std::weak_ptr<DI::DiContainer> _container;
    std::shared_ptr<DI::DiContainer> _owned;
};

} // namespace Engine
