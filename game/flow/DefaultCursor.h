#pragma once
// The cursor the root install binds when no platform bound one. Lock requests are kept per owner key,
// highest priority first (a new entry after those of equal priority); the top entry decides whether
// the cursor is locked and virtual, no entry means neither. A change of that state raises
// StateChangedEvent(locked, isVirtual) once; a request that changes nothing raises nothing.
// WantToSetLock returns the resulting locked state.
//
// The locked state is the engine's cursor's (Engine::Cursor): a change locks or frees it, and shows it
// only when neither locked nor virtual. Whoever else locks the engine's cursor directly changes what
// IsLocked reads, and the next check puts it back to what the top entry wants. Initialise puts Position at the centre of the screen; each tick it follows the mouse while one is
// present. Main thread only.
#include <string>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ITickable.h"
#include "engine/di/Interfaces.h"
#include "engine/math/Vector2.h"
#include "packages/input/screen/ICursor.h"

namespace Verrin::WildWeave {

class DefaultCursor final : public Input::ICursor, public Engine::DI::IInitializable, public Engine::DI::ITickable {
public:
    using DiInterfaces = Engine::DI::Interfaces<Input::ICursor>;

    // One owner's request. Entries are the same request when their keys are.
    struct PrioritizedKey {
        std::string Key;
        int Priority = 0;
        bool WantsLocked = false;
        bool WantsVirtual = false;

        friend bool operator==(const PrioritizedKey& a, const PrioritizedKey& b) { return a.Key == b.Key; }
    };

    bool IsLocked() const override;
    bool IsVirtual() const override { return _isVirtual; }
    bool IsPhysicalMouseAvailable() const override;
    Engine::Vector2 Position() const override { return _position; }
    void SetPosition(Engine::Vector2 position) override { _position = position; }
    void SubscribeStateChangedEvent(const Input::CursorStateChangedEventHandler& handler) override {
        _stateChangedEvent.Add(handler);
    }
    void UnsubscribeStateChangedEvent(const Input::CursorStateChangedEventHandler& handler) override {
        _stateChangedEvent.Remove(handler);
    }
    bool WantToSetLock(const std::string& key, int priority, bool locked, bool useVirtualForGamepad) override;
    void RemoveLock(const std::string& key) override;

    void Initialize() override;
    void Tick() override;

private:
    bool CheckState();

    std::vector<PrioritizedKey> _keys;
    bool _isVirtual = false;
    Engine::Vector2 _position;
    Engine::CallbackList<void(bool, bool)> _stateChangedEvent;
};

} // namespace Verrin::WildWeave
