#pragma once
// The concept types: named, multipliable properties of an entity. A concept value wraps the concept
// entity it stands for and nothing else, so an entity's storage can be read as a concept (Entity::As).
#include <concepts>
#include <type_traits>

#include "packages/entities/core/Entity.h"

namespace WildWeave {

// The marker every concept type derives from.
struct IAbstractEntityConcept {};

template <class T>
concept EntityConcept = std::derived_from<T, IAbstractEntityConcept> && std::is_standard_layout_v<T> &&
                        sizeof(T) == sizeof(Verrin::Entities::Entity) && requires(T concept_) {
                            { concept_.Entity } -> std::convertible_to<Verrin::Entities::Entity>;
                        };

struct AttackConcept : IAbstractEntityConcept { ::Verrin::Entities::Entity Entity; };
struct BouncinessConcept : IAbstractEntityConcept { ::Verrin::Entities::Entity Entity; };
struct FrictionConcept : IAbstractEntityConcept { ::Verrin::Entities::Entity Entity; };
// The world entity's gravity concept is the world's gravity.
struct GravityConcept : IAbstractEntityConcept { ::Verrin::Entities::Entity Entity; };
struct HealthConcept : IAbstractEntityConcept { ::Verrin::Entities::Entity Entity; };
// The parent of the magic's sub-concepts.
struct MagicConcept : IAbstractEntityConcept { ::Verrin::Entities::Entity Entity; };
struct MassConcept : IAbstractEntityConcept { ::Verrin::Entities::Entity Entity; };
struct MovementConcept : IAbstractEntityConcept { ::Verrin::Entities::Entity Entity; };
struct PitchConcept : IAbstractEntityConcept { ::Verrin::Entities::Entity Entity; };
struct SizeConcept : IAbstractEntityConcept { ::Verrin::Entities::Entity Entity; };
struct SpeedConcept : IAbstractEntityConcept { ::Verrin::Entities::Entity Entity; };
struct StrengthConcept : IAbstractEntityConcept { ::Verrin::Entities::Entity Entity; };
// The world entity's time concept is the game's time scale.
struct TimeConcept : IAbstractEntityConcept { ::Verrin::Entities::Entity Entity; };
struct DamageResistanceConcept : IAbstractEntityConcept { ::Verrin::Entities::Entity Entity; };
// Sub-concepts of the magic, named in concept paths only.
struct WWSwordConcept : IAbstractEntityConcept { ::Verrin::Entities::Entity Entity; };
struct WWTornadoConcept : IAbstractEntityConcept { ::Verrin::Entities::Entity Entity; };

} // namespace WildWeave
