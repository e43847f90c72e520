#pragma once
// The field tables of the entity proxies a scene places (EntityBehavior with its component list, and
// its bases for references). The list's elements are boxed values (BoxedValueCodec.h): a component type is
// written in it once its table is registered and entered with BoxedValueTypes. Guarded; main thread,
// at start-up.
namespace Verrin::Entities {
void RegisterEntitiesProxiesFieldTables();
}
