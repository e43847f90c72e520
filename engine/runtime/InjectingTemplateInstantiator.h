#pragma once
// Makes object-template copies through a container. The copy is made switched off under the
// runtime's inactive holder, placed, has every IInjectableComponent of its hierarchy injected by the
// asking container, and is only then switched on (when the template's root is active), so that its
// components' Awake and OnEnable see the services. When injection or placing fails the copy is
// destroyed (it never woke) and the error goes on. A validating container leaves the copy switched off.
// A template whose root carries an ObjectContext gets a context of its own instead (ObjectContext.h):
// the asking container is its parent.
#include "engine/runtime/ObjectTemplateInstantiator.h"

namespace Engine {

class InjectingTemplateInstantiator final : public ObjectTemplateInstantiator {
public:
    SceneObject* Instantiate(DI::DiContainer& container, const ObjectTemplate& objectTemplate,
                             const TemplatePlacement& placement) override;
};

} // namespace Engine
