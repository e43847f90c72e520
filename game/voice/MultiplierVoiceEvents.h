#pragma once
// The concept multiplier commands: one event type per command (listeners are per type), all with the
// same manner fields, read by the concept handlers through IMultiplierVoiceEvent. The fields and the
// family's shared Configure are BaseMultiplierVoiceEvent's; every command but friction also carries
// IsContextual (ContextualMultiplierVoiceEvent), which nothing sets or reads: it stays false.
#include "game/voice/IMultiplierVoiceEvent.h"

namespace Verrin::WildWeave::Voice {

// The manner fields of a multiplier command, rewritten by every Configure.
struct BaseMultiplierVoiceEvent : IMultiplierVoiceEvent {
    bool IsReset = false;
    bool IsReversed = false;
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;
    bool IsAbsolute = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { ConfigureMultiplierVoiceEvent(*this, intent); }
};

struct ContextualMultiplierVoiceEvent : BaseMultiplierVoiceEvent {
    bool IsContextual = false;
};

// "make it bouncy": raises the bounciness.
struct MakeBouncyVoiceEvent : ContextualMultiplierVoiceEvent {};

// "decrease it": lowers every concept of a concept entity target.
struct MakeDecreaseVoiceEvent : ContextualMultiplierVoiceEvent {};

// "make it faster": raises the speed.
struct MakeFasterVoiceEvent : ContextualMultiplierVoiceEvent {};

// "make it slippery": lowers the friction multiplier (its handler turns the direction round).
struct MakeFrictionVoiceEvent : BaseMultiplierVoiceEvent {};

// "make it healthier": raises the health.
struct MakeHealthierVoiceEvent : ContextualMultiplierVoiceEvent {};

// "make it heavier": raises the mass.
struct MakeHeavierVoiceEvent : ContextualMultiplierVoiceEvent {};

// "make it higher": raises the pitch.
struct MakeHigherPitchVoiceEvent : ContextualMultiplierVoiceEvent {};

// "increase it": raises every concept of a concept entity target.
struct MakeIncreaseVoiceEvent : ContextualMultiplierVoiceEvent {};

// "make it lighter": lowers the mass.
struct MakeLighterVoiceEvent : ContextualMultiplierVoiceEvent {};

// "make it lower": lowers the pitch.
struct MakeLowerPitchVoiceEvent : ContextualMultiplierVoiceEvent {};

// "make it slower": lowers the speed.
struct MakeSlowerVoiceEvent : ContextualMultiplierVoiceEvent {};

// "make it stronger": raises the strength.
struct MakeStrongerVoiceEvent : ContextualMultiplierVoiceEvent {};

// "make it weaker": lowers the strength.
struct MakeWeakerVoiceEvent : ContextualMultiplierVoiceEvent {};

// "make it bigger": raises the size.
struct MakeGrowVoiceEvent : ContextualMultiplierVoiceEvent {};

// "make it smaller": lowers the size.
struct MakeShrinkVoiceEvent : ContextualMultiplierVoiceEvent {};

} // namespace Verrin::WildWeave::Voice
