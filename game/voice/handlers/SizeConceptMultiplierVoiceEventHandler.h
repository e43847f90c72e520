#pragma once
// "Make it bigger" / "smaller", and "make it this big" shown with the hands: the size concept (a
// non-physical modification; the default table; the scaling itself is the size effect's).
//
// Every command first forgets the last shown size. A Contextual command ("this big", "that much")
// evaluates sizeBehaviorGraphs in order against the body history; the first that holds gives its
// property "Size Vector" (the span between the hands). No graph holding (or no history): the command
// cannot be carried out, nothing changes and UnsuccessfulVoiceEvent is raised. With a span, an entity
// with world bounds gets the size multiplier that makes its extent along the span's direction equal to
// the span's length (its bounds' extents divided by its current multiplier are its own extents); an
// entity without bounds keeps its size. Other amounts are the base's. Main thread only.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/voice/handlers/BaseConceptMultiplierMagicVoiceEventHandler.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/IUserHistory.h"

namespace Verrin::WildWeave::Voice {

class SizeConceptMultiplierVoiceEventHandler
    : public BaseConceptMultiplierMagicVoiceEventHandler<MakeGrowVoiceEvent, MakeShrinkVoiceEvent, ::WildWeave::SizeConcept>,
      public Engine::IInjectableComponent {
public:
    static constexpr const char* SizeVectorProperty = "Size Vector";

    MagicImmunities MagicTypes() const override { return MagicImmunities::NonPhysicsModification; }

    void InjectMembers(Engine::DI::Injector& in) override { in.Optional(_userHistory); }
    void SetUserHistory(std::shared_ptr<Gestures::IUserHistory> userHistory) { _userHistory = std::move(userHistory); }

    // Editor data: the gestures that show a size with the hands, asked in order.
    void SetSizeBehaviorGraphs(std::vector<Engine::Handle<Gestures::BehaviorGraph>> graphs) { _sizeBehaviorGraphs = std::move(graphs); }
    const std::vector<Engine::Handle<Gestures::BehaviorGraph>>& sizeBehaviorGraphs() const noexcept { return _sizeBehaviorGraphs; }

    // The span the hands showed for the last command, if they showed one.
    const std::optional<Engine::Vector3>& lastSizeVector() const noexcept { return _lastSizeVector; }

protected:
    bool CanCarryOut(MultiplierVoiceCommand& voiceEvent) override;
    void ModifyMultiplier(Entity entity, bool increase, const MultiplierVoiceCommand& voiceEvent) override;

private:
    std::vector<Engine::Handle<Gestures::BehaviorGraph>> _sizeBehaviorGraphs;
    std::shared_ptr<Gestures::IUserHistory> _userHistory;
    std::optional<Engine::Vector3> _lastSizeVector;
};

} // namespace Verrin::WildWeave::Voice
