/*
 * Builds entities whose components arrive boxed in a proxy's list, and reports the type id that
 * such a box carries.
 */
#include "packages/entities/linkage/list-adder/ListAdder.h"

#include <vector>

#include "engine/scene/SceneObject.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/linkage/typed-reader/TypedReader.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace Verrin::Entities::Linkage {

Entity CreateListedEntity(const std::string& name, int32_t value) {
    Engine::SceneObject* object = Engine::SceneObject::Create(name);
    // Done before the proxy is added, so the proxy joins an object that is already inactive; its
    // entity can still be returned below.
    object->SetActive(false);
    auto* proxy = object->AddComponent<EntityBehavior>(std::vector<BoxedValue>{
        BoxedValue::Of(Components::BeingComponent{}), BoxedValue::Of(ListedValueComponent{value})});
    return proxy->Entity();
}

Engine::TypeId ListedBeingType() { return BoxedValue::Of(Components::BeingComponent{}).Type(); }

} // namespace Verrin::Entities::Linkage
