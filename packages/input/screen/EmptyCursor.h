#pragma once
// No cursor: never locked or virtual, no physical mouse; the position is only stored; lock requests
// are refused and not kept.
#include "packages/input/screen/ICursor.h"

namespace Verrin::Input {

class EmptyCursor final : public ICursor {
public:
    bool IsLocked() const override { return _isLocked; }
    bool IsVirtual() const override { return _isVirtual; }
    bool IsPhysicalMouseAvailable() const override { return _isPhysicalMouseAvailable; }
    Engine::Vector2 Position() const override { return _position; }
    void SetPosition(Engine::Vector2 position) override { _position = position; }
    void SubscribeStateChangedEvent(const CursorStateChangedEventHandler&) override {}
    void UnsubscribeStateChangedEvent(const CursorStateChangedEventHandler&) override {}
    bool WantToSetLock(const std::string&, int, bool, bool) override { return false; }
    void RemoveLock(const std::string&) override {}

private:
    bool _isLocked = false;
    bool _isVirtual = false;
    bool _isPhysicalMouseAvailable = false;
    Engine::Vector2 _position = Engine::Vector2::zero();
};

} // namespace Verrin::Input
