#pragma once
// "Turn it into a frog": raises PolymorphEvent on each entity of the command (from no source), which the
// tower's effect handler carries out. A transmutation. Commands naming several objects play one after
// another (BaseMagicVoiceEventHandlerMultiple). Main thread only.
#include "game/tower-spells/types/TowerMagicEffectEvents.h"
#include "game/voice/ObjectCommandVoiceEvents.h"
#include "game/voice/handlers/BaseMagicVoiceEventHandlerMultiple.h"

namespace Verrin::WildWeave::Voice {

class MakeFrogVoiceEventHandler : public BaseMagicVoiceEventHandlerMultiple<MakeFrogVoiceEvent> {
public:
    ::Verrin::Entities::Components::MagicImmunities MagicTypes() const override {
        return ::Verrin::Entities::Components::MagicImmunities::Transmutation;
    }

protected:
    void PlayEffect(MakeFrogVoiceEvent, ::Verrin::Entities::Entity entity) override {
        ::WildWeave::PolymorphEvent effect;
        ::Verrin::Entities::Events::EntityEvents::Invoke(effect, entity, ::Verrin::Entities::Entity::Null);
    }
};

} // namespace Verrin::WildWeave::Voice
