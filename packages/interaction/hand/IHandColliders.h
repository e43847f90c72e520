#pragma once
// A hand's physical colliders, as grab handlers see them.
namespace Engine {
class Collider;
}

namespace Verrin::Interaction::Hand {

class IHandColliders {
public:
    virtual ~IHandColliders() = default;
    virtual bool IsEnabled() const = 0;
    virtual void SetIsEnabled(bool value) = 0;
    // Switches collisions between every collider of the hand and the given one off or on.
    virtual void SetIgnoreCollisionWith(Engine::Collider* collider, bool ignore) = 0;
};

} // namespace Verrin::Interaction::Hand
