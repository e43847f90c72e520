/*
 * Hands the two layer masks to GetEntities at start-up, and pins their decimal values at compile
 * time so that a changed constant stops the build.
 */
#include "packages/entities/queries/GetEntitiesLayerMaskInitializer.h"

#include "packages/entities/queries/GetEntities.h"

namespace Verrin::Entities::Query {

static_assert(GetEntitiesLayerMaskInitializer::EntityLayerMask == 2232768);
static_assert(GetEntitiesLayerMaskInitializer::UserEntityLayerMask == 2101248);

void GetEntitiesLayerMaskInitializer::OnInitialize() noexcept {
    GetEntities::SetEntityLayerMask(EntityLayerMask);
    GetEntities::SetUserEntityLayerMask(UserEntityLayerMask);
}

} // namespace Verrin::Entities::Query
