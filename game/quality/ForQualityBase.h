#pragma once
// The base of the components that follow the quality level while enabled: each enable subscribes to
// the level's changes and applies the current level at once; each disable unsubscribes. A raising that
// began before a disable (a sibling switched this object off) no longer reaches it. Main thread only.
#include "engine/scene/SceneComponent.h"
#include "packages/rendering/QualityManager.h"

namespace Verrin::WildWeave::Quality {

class ForQualityBase : public Engine::SceneComponent {
public:
    void OnEnable() override;
    void OnDisable() override;

protected:
    ForQualityBase() = default;
    ForQualityBase(const ForQualityBase& other) : Engine::SceneComponent(other) {}

    virtual void OnQualityLevelChanged(Rendering::QualityLevel level) = 0;

private:
    Rendering::QualityLevelEventHandler Handler();
    void HandleQualityLevelChanged(Rendering::QualityLevel level);
};

} // namespace Verrin::WildWeave::Quality
