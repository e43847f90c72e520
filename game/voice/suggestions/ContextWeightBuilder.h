#pragma once
// How much a collection's suggestions fit an entity. The weight starts at 1; rules (the
// WeightComputerExtensions of the design, here members that chain) add to it, subtract from it or null
// it, and once nulled no rule clears it. "Has T" means an enabled component T on the context entity.
#include "game/concepts/ConceptComponents.h"
#include "game/voice/suggestions/VoiceSuggestionWords.h"
#include "packages/common/physics/PhysicsBody.h"
#include "packages/entities/components/ImmuneToMagicComponentExtensions.h"
#include "packages/entities/components/ValueComponent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"

namespace Verrin::WildWeave::Voice {

struct ContextWeightBuilder {
    explicit ContextWeightBuilder(const SuggestionContext& context) noexcept : SuggestionContext(context) {}

    float Weight = 1.0f;
    bool IsNulled = false;
    Voice::SuggestionContext SuggestionContext;

    // 0 when nulled, else the weight.
    float Value() const noexcept { return IsNulled ? 0.0f : Weight; }
    ContextWeightBuilder& Null() noexcept {
        IsNulled = true;
        return *this;
    }

    ContextWeightBuilder& BaseWeight(float weight) noexcept {
        Weight = weight;
        return *this;
    }
    template <class T>
    ContextWeightBuilder& Requires() {
        return NullUnless(Has<T>());
    }
    template <class T>
    ContextWeightBuilder& RequiresValue() {
        return NullUnless(Has<::Verrin::Entities::Components::ValueComponent<T>>());
    }
    // Owns a concept of that kind.
    template <class T>
    ContextWeightBuilder& RequiresConcept() {
        return NullUnless(Has<::WildWeave::SubConceptComponent<T>>());
    }
    ContextWeightBuilder& RequiresPhysicsBody() { return RequiresValue<Common::PhysicsBody>(); }
    template <class T>
    ContextWeightBuilder& Forbids() {
        return NullUnless(!Has<T>());
    }
    template <class T>
    ContextWeightBuilder& ForbidsValue() {
        return NullUnless(!Has<::Verrin::Entities::Components::ValueComponent<T>>());
    }
    ContextWeightBuilder& ForbidsPhysicsBody() { return ForbidsValue<Common::PhysicsBody>(); }
    template <class T>
    ContextWeightBuilder& Prefers(float weight) {
        if (Has<T>()) Weight += weight;
        return *this;
    }
    template <class T>
    ContextWeightBuilder& PrefersNo(float weight) {
        if (!Has<T>()) Weight += weight;
        return *this;
    }
    template <class T>
    ContextWeightBuilder& Avoids(float weight) {
        if (Has<T>()) Weight -= weight;
        return *this;
    }
    template <class T>
    ContextWeightBuilder& AvoidsNo(float weight) {
        if (!Has<T>()) Weight -= weight;
        return *this;
    }
    // Nulls when immune to any of the flags.
    ContextWeightBuilder& NotImmuneTo(::Verrin::Entities::Components::MagicImmunities immunities) {
        return NullUnless(!::Verrin::Entities::Components::ImmuneToMagicComponentExtensions::IsImmuneToMagicAny(SuggestionContext.Entity, immunities));
    }
    // Nulls when immune to all of the flags.
    ContextWeightBuilder& NotImmuneToAll(::Verrin::Entities::Components::MagicImmunities immunities) {
        return NullUnless(!::Verrin::Entities::Components::ImmuneToMagicComponentExtensions::IsImmuneToMagicAll(SuggestionContext.Entity, immunities));
    }
    ContextWeightBuilder& Not(::Verrin::Entities::Entity entity) noexcept { return NullUnless(SuggestionContext.Entity != entity); }
    ContextWeightBuilder& Only(::Verrin::Entities::Entity entity) noexcept { return NullUnless(SuggestionContext.Entity == entity); }

private:
    template <class T>
    bool Has() const {
        return SuggestionContext.Entity.Has<T>();
    }
    ContextWeightBuilder& NullUnless(bool condition) noexcept {
        if (!condition) IsNulled = true;
        return *this;
    }
};

} // namespace Verrin::WildWeave::Voice
