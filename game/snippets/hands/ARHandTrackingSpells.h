/*
 * Declares a component whose references arrive by two routes: Wiring names _handTracking for
 * lookup among components, and InjectMembers asks the container for the three shared services. The
 * other fields start from the defaults given here.
 */
#pragma once
// The settings and working state for casting tower spells with hands tracked by the phone's reality
// mode: smoothing, grab distances per spell, the touch spells and how long tracking may drop out. It
// has no behaviour of its own; it only carries these values.
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector2.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/snippets/hands/ARHandTracking.h"
#include "game/snippets/hands/TowerSpell.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/interaction-indirect/IIndirectInteraction.h"
#include "packages/interaction-indirect/IIndirectInteractionHandler.h"
#include "packages/scene/user/IUserInfo.h"

namespace Snippets {

class ARHandTrackingSpells : public Verrin::Common::WiredComponent<ARHandTrackingSpells>,
                             public Engine::IInjectableComponent {
public:
    struct TowerSpellGrabDistance {
        // An entry left unfilled has the Unknown spell and 0.4, the same distance as
        // _handDefaultDistance.
        TowerSpell Spell = TowerSpell::Unknown;
        float Distance = 0.4f;
    };

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&ARHandTrackingSpells::_handTracking));
    }

    void InjectMembers(Engine::DI::Injector& in) override;

    float _handPositionSmoothTime = 0.01f;
    float _handDefaultDistance = 0.4f;
    // A plain list, so nothing here stops one spell from having two entries.
    std::vector<TowerSpellGrabDistance> _towerSpellGrabDistances;
    float _stopAfterTrackingLossTime = 1.0f;
    std::vector<TowerSpell> _touchSpells;
    float _touchSpellsMaxDistance = 1.0f;
    Engine::Handle<ARHandTracking> _handTracking;

    std::shared_ptr<Verrin::Entities::UserEntities> _userEntities;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Verrin::Interaction::Indirect::IIndirectInteractionHandler> _interactionHandler;

    // A raw pointer, unlike the shared services above: this component does not keep the
    // interaction alive or free it.
    Verrin::Interaction::Indirect::IIndirectInteraction* _spellInteraction = nullptr;
    bool _isGrabbing = false;
    float _timeSinceGestureChanged = 0.0f;
    float _timeSinceWasTracking = 0.0f;
    Engine::Vector2 _thumbTipSmooth;
    // Each smoothed point has a velocity of its own; sharing one would let the thumb's motion
    // disturb the palm's.
    Engine::Vector2 _thumbTipSmoothVelocity;
    Engine::Vector2 _palmSmooth;
    Engine::Vector2 _palmSmoothVelocity;
    TowerSpell _activeTowerSpell = TowerSpell::Unknown;
    bool _isTouchSpell = false;
    // Sets, so an entity counts once however often it is added.
    std::unordered_set<Verrin::Entities::Entity> _prevTouchingEntities;
    std::unordered_set<Verrin::Entities::Entity> _tempTouchingEntities;
    // Starts at 0, not at the 0.4 default distance.
    float _currentSpellGrabDistance = 0.0f;
};

} // namespace Snippets
