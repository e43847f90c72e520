/*
 * Arbitrates between owners that want the mouse cursor locked, free or virtual, and tracks a
 * pointer position. Requests sit in one list sorted by falling priority, and both adding and
 * removing one end in CheckState, which compares the front entry with the present state and
 * applies and announces a difference. The position is separate from this: Initialize seeds it and
 * Tick refreshes it.
 */
#include "game/flow/DefaultCursor.h"

#include <algorithm>
#include <exception>

#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputDevices.h"

namespace Verrin::WildWeave {

bool DefaultCursor::IsPhysicalMouseAvailable() const { return Engine::Mouse::current() != nullptr; }

bool DefaultCursor::WantToSetLock(const std::string& key, int priority, bool locked, bool useVirtualForGamepad) {
    const PrioritizedKey entry{key, priority, locked, useVirtualForGamepad};
    // Equality compares keys alone, so this finds the owner's earlier request whatever its
    // priority or flags were.
    auto found = std::find(_keys.begin(), _keys.end(), entry);
    // With an unchanged priority the entry is overwritten in place and keeps its rank among
    // equals. A changed priority means removal and a fresh insertion, since the old slot could
    // break the sort order.
    if (found != _keys.end() && found->Priority == priority) {
        *found = entry;
    } else {
        if (found != _keys.end()) _keys.erase(found);
        // After every entry of the same or a higher priority.
        const auto at = std::find_if(_keys.begin(), _keys.end(), [&](const PrioritizedKey& k) { return k.Priority < priority; });
        // With priorities 10, 5, 5 in the list, a new 5 goes to the end and a new 7 goes between
        // the 10 and the first 5.
        _keys.insert(at, entry);
    }
    return CheckState();
}

void DefaultCursor::RemoveLock(const std::string& key) {
    const auto found = std::find_if(_keys.begin(), _keys.end(), [&](const PrioritizedKey& k) { return k.Key == key; });
    if (found == _keys.end()) return;
    _keys.erase(found);
    CheckState();
}

bool DefaultCursor::IsLocked() const { return Engine::Cursor::lockState() == Engine::CursorLockMode::Locked; }

bool DefaultCursor::CheckState() {
    const bool locked = !_keys.empty() && _keys.front().WantsLocked;
    const bool isVirtual = !_keys.empty() && _keys.front().WantsVirtual;
    if (locked == IsLocked() && isVirtual == _isVirtual) return locked;
    Engine::Cursor::SetLockState(locked ? Engine::CursorLockMode::Locked : Engine::CursorLockMode::None);
    // Stored before the listeners run, so one that asks IsVirtual gets the new value.
    _isVirtual = isVirtual;
    Engine::Cursor::SetVisible(!locked && !isVirtual);
    _stateChangedEvent.InvokeGuarded([](const std::exception& e) { Engine::Log::Exception(e); }, locked, isVirtual);
    return locked;
}

void DefaultCursor::Initialize() {
    // A 1920 by 1080 screen gives (960, 540).
    _position = Engine::Vector2(static_cast<float>(Engine::Screen::width()) * 0.5f,
                                static_cast<float>(Engine::Screen::height()) * 0.5f);
}

void DefaultCursor::Tick() {
    // While a mouse is present this overwrites whatever SetPosition stored; without one, the
    // stored position stays.
    if (const Engine::Mouse* mouse = Engine::Mouse::current()) _position = mouse->position();
}

} // namespace Verrin::WildWeave
