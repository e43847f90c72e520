#pragma once
// The game's analytics events; names and parameter names are sent exactly as written here.
#include <string>

#include "engine/platform/AnalyticsService.h"

namespace Verrin::Analytics::CustomEvents {

struct UserOptedOutEvent : Engine::AnalyticsEvent {
    explicit UserOptedOutEvent(bool optedOut) : AnalyticsEvent("UserOptedOut") { Add("OptedOut", optedOut); }
};

struct SceneEnteredEvent : Engine::AnalyticsEvent {
    explicit SceneEnteredEvent(const std::string& sceneName) : AnalyticsEvent("SceneEntered") {
        Add("SceneName", sceneName);
    }
};

struct SceneExitedEvent : Engine::AnalyticsEvent {
    SceneExitedEvent(const std::string& sceneName, float ingameDurationInScene, float realtimeDurationInScene)
        : AnalyticsEvent("SceneExited") {
        Add("SceneName", sceneName);
        Add("IngameDurationInScene", ingameDurationInScene);
        Add("RealtimeDurationInScene", realtimeDurationInScene);
    }
};

// The device and how the game runs on it, read from the platform when made.
struct DeviceInfoEvent : Engine::AnalyticsEvent {
    DeviceInfoEvent();
};

} // namespace Verrin::Analytics::CustomEvents
