/*
 * Answers every grab-offset query with the same type, whichever input source is asked about. The
 * type comes from the constructor or from the container, and is null if neither gave one.
 */
#pragma once
// Flat-screen play: one grab-offset type for every source.
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "packages/interaction/contracts/GrabOffsetType.h"
#include "packages/interaction/contracts/IGrabOffsetGrabHandler.h"

namespace WildWeave {

class MonitorModeGrabOffsetTypeHandler final : public Verrin::Interaction::GrabOffset::IGrabOffsetTypeHandler {
public:
    MonitorModeGrabOffsetTypeHandler() = default;
    explicit MonitorModeGrabOffsetTypeHandler(Verrin::Interaction::GrabOffset::GrabOffsetType* type) : _grabOffsetType(type) {}

    void InjectMembers(Engine::DI::Injector& in) {
        std::shared_ptr<Verrin::Interaction::GrabOffset::GrabOffsetType> type;
        in.Optional(type);
        // A container without the type leaves the constructor's choice in place. The local
        // shared_ptr ends with this call; only the handle stays.
        if (type != nullptr) _grabOffsetType = type.get();
    }

    Verrin::Interaction::GrabOffset::GrabOffsetType* GetGrabOffsetType(Verrin::Input::InputSource) const override {
        return _grabOffsetType.Get();
    }

private:
    Engine::Handle<Verrin::Interaction::GrabOffset::GrabOffsetType> _grabOffsetType;
};

} // namespace WildWeave
