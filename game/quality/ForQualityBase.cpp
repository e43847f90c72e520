/*
 * Links the static quality manager to the derived class: raised levels pass through a private
 * filter, while the call made on enable goes straight to the override.
 */
#include "game/quality/ForQualityBase.h"

namespace Verrin::WildWeave::Quality {

using Rendering::QualityLevel;
using Rendering::QualityManager;

void ForQualityBase::OnEnable() {
    QualityManager::SubscribeQualityLevelChanged(Handler());
    OnQualityLevelChanged(QualityManager::Level());
}

void ForQualityBase::OnDisable() { QualityManager::UnsubscribeQualityLevelChanged(Handler()); }

// Subscribing and unsubscribing both build their delegate here, so the two match.
Rendering::QualityLevelEventHandler ForQualityBase::Handler() {
    return Rendering::QualityLevelEventHandler::From<&ForQualityBase::HandleQualityLevelChanged>(this);
}

void ForQualityBase::HandleQualityLevelChanged(QualityLevel level) {
    if (isActiveAndEnabled()) OnQualityLevelChanged(level);
}

} // namespace Verrin::WildWeave::Quality
