#pragma once
// Phone settings ("ios", version 0): whether the augmented-reality view is on. Turning it on is
// reported to analytics as "RealityModeOptIn".
#include <cstdint>
#include <string>

#include "engine/core/CallbackList.h"
#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::Save {

class IOSSaveData : public Saving::SaveData {
public:
    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "ios"; }
    void Reset() override { _realityModeEnabled = false; }
    void SerializeFields(Saving::SaveFields& fields) override { fields("_realityModeEnabled", _realityModeEnabled); }

    bool RealityModeEnabled() const noexcept { return _realityModeEnabled; }
    void SetRealityModeEnabled(bool value);

    Engine::CallbackList<void()> RealityModeChangedEvent;

private:
    bool _realityModeEnabled = false;
};

} // namespace Verrin::WildWeave::Save
