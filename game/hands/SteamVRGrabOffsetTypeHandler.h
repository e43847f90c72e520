#pragma once
// Offsets authored per controller model; no type is answered for any source yet.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "packages/interaction/contracts/GrabOffsetType.h"
#include "packages/interaction/contracts/IGrabOffsetGrabHandler.h"

namespace WildWeave {

struct SteamVRControllerString {
    std::string DeviceName;
    Engine::Handle<Verrin::Interaction::GrabOffset::GrabOffsetType> LeftGrabOffsetType;
    Engine::Handle<Verrin::Interaction::GrabOffset::GrabOffsetType> RightGrabOffsetType;
};

class SteamVRGrabOffsetTypeHandler final : public Verrin::Interaction::GrabOffset::IGrabOffsetTypeHandler {
public:
    explicit SteamVRGrabOffsetTypeHandler(std::vector<SteamVRControllerString> controllers = {})
        : _controllers(std::move(controllers)) {}

    Verrin::Interaction::GrabOffset::GrabOffsetType* GetGrabOffsetType(Verrin::Input::InputSource) const override {
        return nullptr;
    }

private:
    std::vector<SteamVRControllerString> _controllers;
};

// Editor helper for authoring those offsets; no behaviour in play.
class SteamVRGrabOffsetEditorHelper : public Engine::SceneComponent {};

} // namespace WildWeave
