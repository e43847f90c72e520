#pragma once
// The player's consent to analytics ("analytics", version 0): whether the terms were accepted and
// whether data sharing was switched off. Both setters store and then raise their event on every set,
// changed or not; the analytics manager opens and closes data collection from those events.
#include <cstdint>
#include <string>

#include "engine/base/Delegate.h"
#include "engine/core/CallbackList.h"
#include "packages/saving/SaveData.h"

namespace Verrin::Analytics::Core {

class AnalyticsSaveData : public Saving::SaveData {
public:
    using AnalyticsSaveDataEventHandler = Engine::Delegate<void()>;

    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "analytics"; }
    // Consent survives a progress reset.
    void Reset() override {}
    void SerializeFields(Saving::SaveFields& fields) override {
        fields("_hasAcceptedEULA", _hasAcceptedEULA);
        fields("_hasOptedOutOfAnalytics", _hasOptedOutOfAnalytics);
    }

    bool HasAcceptedEula() const noexcept { return _hasAcceptedEULA; }
    void SetHasAcceptedEula(bool value) {
        _hasAcceptedEULA = value;
        HasAcceptedEulaChangedEvent.Invoke();
    }
    bool HasOptedOutOfAnalytics() const noexcept { return _hasOptedOutOfAnalytics; }
    void SetHasOptedOutOfAnalytics(bool value) {
        _hasOptedOutOfAnalytics = value;
        HasOptedOutOfAnalyticsChangedEvent.Invoke();
    }

    // The service's user id, empty before it has started.
    std::string GetAnalyticsID() const;

    Engine::CallbackList<void()> HasAcceptedEulaChangedEvent;
    Engine::CallbackList<void()> HasOptedOutOfAnalyticsChangedEvent;

private:
    bool _hasAcceptedEULA = false;
    bool _hasOptedOutOfAnalytics = false;
};

} // namespace Verrin::Analytics::Core
