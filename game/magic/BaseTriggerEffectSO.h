#pragma once
// A data asset that describes a resistance effect of a controller's trigger. The spells each hold one;
// applying it to a controller is left to a platform that has such triggers, so executing does nothing
// yet. StartEffect executes the effect. Main thread only.
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "packages/input/actions/ITriggerEffects.h"

namespace WildWeave {

class BaseTriggerEffectSO : public Engine::Object, public Verrin::Input::ITriggerEffects {
public:
    void StartEffect(Verrin::Input::InputSource inputSource) override { ExecuteEffect(inputSource); }

protected:
    BaseTriggerEffectSO() = default;
    explicit BaseTriggerEffectSO(std::string name) : Engine::Object(std::move(name)) {}
};

} // namespace WildWeave
