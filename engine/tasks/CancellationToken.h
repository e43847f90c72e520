#pragma once
// Cancellation: a CancellationSource cancels, its tokens observe. Main thread only.
//
// Callbacks registered on a token run once, at Cancel (at once when registered on a cancelled token);
// a CancellationRegistration removes its callback when it goes. A default token is never cancelled.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class SceneComponent;

namespace Detail {
struct CancelState {
    bool canceled = false;
    uint64_t nextId = 1;
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
    void Cancel();
};
} // namespace Detail

class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<Detail::CancelState> state, uint64_t id) : _state(std::move(state)), _id(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept : _state(std::move(other._state)), _id(other._id) { other._id = 0; }
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration() { Dispose(); }
    // Removes the callback (nothing when it ran already).
    void Dispose();

private:
    std::weak_ptr<Detail::CancelState> _state;
    uint64_t _id = 0;
};

class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const noexcept { return _state && _state->canceled; }
    bool CanBeCanceled() const noexcept { return _state != nullptr; }
    // OperationCanceledException when cancelled.
    void ThrowIfCancellationRequested() const;
    // The callback runs at cancellation, or at once when the token is cancelled already.
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

    friend bool operator==(const CancellationToken& a, const CancellationToken& b) noexcept { return a._state == b._state; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<Detail::CancelState> state) : _state(std::move(state)) {}
    std::shared_ptr<Detail::CancelState> _state;
};

// Copies share one cancellation.
class CancellationSource {
public:
    CancellationSource() : _state(std::make_shared<Detail::CancelState>()) {}

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const noexcept { return _state->canceled; }
    // Cancels and runs the registered callbacks in registration order (a callback's exception is
    // logged and the others still run). A second call does nothing.
    void Cancel() { _state->Cancel(); }

    // The source of the component's current enable period: cancelled when the component is disabled,
    // deactivated or destroyed; asked again after the component was enabled anew, it is a new source.
    // Asked while the component is not active and enabled, it is a cancelled source.
    static CancellationSource ForComponent(SceneComponent& component);

    friend bool operator==(const CancellationSource& a, const CancellationSource& b) noexcept { return a._state == b._state; }

private:
    explicit CancellationSource(std::shared_ptr<Detail::CancelState> state) : _state(std::move(state)) {}
    std::shared_ptr<Detail::CancelState> _state;
};

} // namespace Engine
