#pragma once
// A slot's identifier in saved equipment. Default holds a random GUID made once per run, the first time
// the type is used, so every slot left at the default shares it within the run and a saved entry cannot
// tell them apart: a slot whose equipment must survive a restart needs a fixed identifier of its own.
// Only slots that carry one can be chosen by a wearable.
#include <string>
#include <utility>

namespace Scavenger_Update {

struct EquippableSlotIDComponent {
    std::string _slotId;

    EquippableSlotIDComponent() = default;
    explicit EquippableSlotIDComponent(std::string slotId) : _slotId(std::move(slotId)) {}

    const std::string& SlotID() const noexcept { return _slotId; }

    // The run's shared default (canonical GUID text).
    static const EquippableSlotIDComponent& Default();
};

} // namespace Scavenger_Update
