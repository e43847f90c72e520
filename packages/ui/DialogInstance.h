#pragma once
// One opening of the modal dialog. Ids come from one counter for the whole process, starting at 1; the
// null instance (id 0) stands for no dialog.
#include <cstdint>

namespace Verrin::UI {

class DialogInstance {
public:
    constexpr DialogInstance() noexcept = default;

    // The next id of the counter. Main thread only.
    static DialogInstance New() noexcept;
    static constexpr DialogInstance Null() noexcept { return {}; }

    constexpr uint64_t id() const noexcept { return _id; }
    constexpr bool IsNull() const noexcept { return _id == 0; }
    friend constexpr bool operator==(DialogInstance, DialogInstance) noexcept = default;

private:
    constexpr explicit DialogInstance(uint64_t id) noexcept : _id(id) {}
    uint64_t _id = 0;
};

} // namespace Verrin::UI
