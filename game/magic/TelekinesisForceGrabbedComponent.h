#pragma once
// On an object that a hand's force grab pulls into it (HandEntity), and on that hand the mark that it
// pulls.
#include "packages/entities/core/Entity.h"

namespace WildWeave {

struct TelekinesisForceGrabbedComponent {
    Verrin::Entities::Entity HandEntity;
};

struct IsTelekinesisForceGrabbing {};

} // namespace WildWeave
