#pragma once
// The concept multiplier commands: one event type per command, all with the same manner fields, read by
// the concept handlers through IMultiplierVoiceEvent. Each configures through the family's shared
// Configure. IsContextual is carried but nothing sets or reads it; it stays false.
//
// The order of the fields is each command's stored order (some declare IsReversed first).
#include "game/voice/IMultiplierVoiceEvent.h"

namespace Verrin::WildWeave::Voice {

// "make it bouncy": raises the bounciness.
struct MakeBouncyVoiceEvent : IMultiplierVoiceEvent {
    bool IsReversed = false;
    bool IsReset = false;
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;
    bool IsAbsolute = false;
    bool IsContextual = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { ConfigureMultiplierVoiceEvent(*this, intent); }
};

// "decrease it": lowers every concept of a concept entity target.
struct MakeDecreaseVoiceEvent : IMultiplierVoiceEvent {
    bool IsReset = false;
    bool IsReversed = false;
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;
    bool IsAbsolute = false;
    bool IsContextual = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { ConfigureMultiplierVoiceEvent(*this, intent); }
};

// "make it faster": raises the speed.
struct MakeFasterVoiceEvent : IMultiplierVoiceEvent {
    bool IsReversed = false;
    bool IsReset = false;
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;
    bool IsAbsolute = false;
    bool IsContextual = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { ConfigureMultiplierVoiceEvent(*this, intent); }
};

// "make it slippery": lowers the friction multiplier (its handler turns the direction round).
struct MakeFrictionVoiceEvent : IMultiplierVoiceEvent {
    bool IsReset = false;
    bool IsReversed = false;
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;
    bool IsAbsolute = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { ConfigureMultiplierVoiceEvent(*this, intent); }
};

// "make it healthier": raises the health.
struct MakeHealthierVoiceEvent : IMultiplierVoiceEvent {
    bool IsReset = false;
    bool IsReversed = false;
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;
    bool IsAbsolute = false;
    bool IsContextual = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { ConfigureMultiplierVoiceEvent(*this, intent); }
};

// "make it heavier": raises the mass.
struct MakeHeavierVoiceEvent : IMultiplierVoiceEvent {
    bool IsReset = false;
    bool IsReversed = false;
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;
    bool IsAbsolute = false;
    bool IsContextual = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { ConfigureMultiplierVoiceEvent(*this, intent); }
};

// "make it higher": raises the pitch.
struct MakeHigherPitchVoiceEvent : IMultiplierVoiceEvent {
    bool IsReset = false;
    bool IsReversed = false;
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;
    bool IsAbsolute = false;
    bool IsContextual = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { ConfigureMultiplierVoiceEvent(*this, intent); }
};

// "increase it": raises every concept of a concept entity target.
struct MakeIncreaseVoiceEvent : IMultiplierVoiceEvent {
    bool IsReset = false;
    bool IsReversed = false;
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;
    bool IsAbsolute = false;
    bool IsContextual = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { ConfigureMultiplierVoiceEvent(*this, intent); }
};

// "make it lighter": lowers the mass.
struct MakeLighterVoiceEvent : IMultiplierVoiceEvent {
    bool IsReset = false;
    bool IsReversed = false;
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;
    bool IsAbsolute = false;
    bool IsContextual = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { ConfigureMultiplierVoiceEvent(*this, intent); }
};

// "make it lower": lowers the pitch.
struct MakeLowerPitchVoiceEvent : IMultiplierVoiceEvent {
    bool IsReset = false;
    bool IsReversed = false;
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;
    bool IsAbsolute = false;
    bool IsContextual = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { ConfigureMultiplierVoiceEvent(*this, intent); }
};

// "make it slower": lowers the speed.
struct MakeSlowerVoiceEvent : IMultiplierVoiceEvent {
    bool IsReversed = false;
    bool IsReset = false;
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;
    bool IsAbsolute = false;
    bool IsContextual = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { ConfigureMultiplierVoiceEvent(*this, intent); }
};

// "make it stronger": raises the strength.
struct MakeStrongerVoiceEvent : IMultiplierVoiceEvent {
    bool IsReversed = false;
    bool IsReset = false;
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;
    bool IsAbsolute = false;
    bool IsContextual = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { ConfigureMultiplierVoiceEvent(*this, intent); }
};

// "make it weaker": lowers the strength.
struct MakeWeakerVoiceEvent : IMultiplierVoiceEvent {
    bool IsReversed = false;
    bool IsReset = false;
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;
    bool IsAbsolute = false;
    bool IsContextual = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { ConfigureMultiplierVoiceEvent(*this, intent); }
};

// "make it bigger": raises the size.
struct MakeGrowVoiceEvent : IMultiplierVoiceEvent {
    bool IsReversed = false;
    bool IsReset = false;
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;
    bool IsAbsolute = false;
    bool IsContextual = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { ConfigureMultiplierVoiceEvent(*this, intent); }
};

// "make it smaller": lowers the size.
struct MakeShrinkVoiceEvent : IMultiplierVoiceEvent {
    bool IsReversed = false;
    bool IsReset = false;
    Intents::AmountModifier AmountModifier = Intents::AmountModifier::None;
    bool IsAbsolute = false;
    bool IsContextual = false;

    void Configure(const ::Verrin::Intents::Intent& intent) { ConfigureMultiplierVoiceEvent(*this, intent); }
};

} // namespace Verrin::WildWeave::Voice
