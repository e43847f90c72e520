#pragma once
// The pointer cursor and its lock requests: requests are kept per owner key and the one of highest
// priority decides; WantToSetLock returns the resulting locked state.
#include <string>

#include "engine/base/Delegate.h"
#include "engine/math/Vector2.h"

namespace Verrin::Input {

using CursorStateChangedEventHandler = Engine::Delegate<void(bool locked, bool isVirtual)>;

class ICursor {
public:
    virtual ~ICursor() = default;
    // The pointer is captured by the game.
    virtual bool IsLocked() const = 0;
    // A software cursor driven by a gamepad is shown instead of the system pointer.
    virtual bool IsVirtual() const = 0;
    virtual bool IsPhysicalMouseAvailable() const = 0;
    // Screen position in pixels.
    virtual Engine::Vector2 Position() const = 0;
    virtual void SetPosition(Engine::Vector2 position) = 0;
    virtual void SubscribeStateChangedEvent(const CursorStateChangedEventHandler& handler) = 0;
    virtual void UnsubscribeStateChangedEvent(const CursorStateChangedEventHandler& handler) = 0;
    virtual bool WantToSetLock(const std::string& key, int priority, bool locked, bool useVirtualForGamepad) = 0;
    virtual void RemoveLock(const std::string& key) = 0;
};

} // namespace Verrin::Input
