/*
 * Registers ObjectContext with an empty field table, once however often the function is called.
 */
#include "engine/runtime/RuntimeFieldTables.h"

#include "engine/runtime/ObjectContext.h"
#include "engine/scene/data/FieldTable.h"

namespace Engine {

void RegisterRuntimeFieldTables() {
    FieldTables::RegisterOnce("Engine.Runtime", [] { FieldTableBuilder<ObjectContext>("Engine.ObjectContext").Register(); });
}

} // namespace Engine
