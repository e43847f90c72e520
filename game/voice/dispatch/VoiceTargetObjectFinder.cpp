#include "game/voice/dispatch/VoiceTargetObjectFinder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Transform.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/entities/components/ListComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentsRegistry.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/voice/LabelsComponent.h"
#include "packages/voice/NearbyMatchingEntities.h"
#include "packages/voice/PrevTargetLabelComponent.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;
namespace Words = ::Verrin::WildWeave::Voice::Intents;

namespace {

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return (x >= 'A' && x <= 'Z' ? x - 'A' + 'a' : x) == (y >= 'A' && y <= 'Z' ? y - 'A' + 'a' : y);
    });
}

bool HoldsAny(const std::vector<::Verrin::Common::WeightedItem<std::string>>& items, const std::string& word) {
    return std::ranges::any_of(items, [&](const auto& item) { return EqualsIgnoringCase(item._item, word); });
}

bool Matches(const ::Verrin::Voice::LabelsComponent& labels, const std::string& label, const std::vector<std::string>& specifiers) {
    if (!HoldsAny(labels.Labels, label)) return false;
    return std::ranges::all_of(specifiers, [&](const std::string& specifier) { return HoldsAny(labels.Specifiers, specifier); });
}

bool IsPluralDemonstrative(Words::Demonstrative demonstrative) {
    return demonstrative == Words::Demonstrative::These || demonstrative == Words::Demonstrative::Those ||
           demonstrative == Words::Demonstrative::Them;
}

} // namespace

Entity VoiceTargetObjectFinder::LastTarget() const {
    return !_lastTarget.IsNull() && !_lastTarget.IsDestroyed() ? _lastTarget : Entity::Null;
}

Entity VoiceTargetObjectFinder::GazedEntity() const {
    Engine::Vector3 origin;
    Engine::Vector3 direction;
    if (_userInfo != nullptr && _userInfo->IsLoaded() && _userInfo->Head() != nullptr) {
        const ::Verrin::Common::ITransform& head = _userInfo->Head()->Transform();
        origin = head.position();
        direction = head.rotation() * Engine::Vector3::forward();
    } else if (Engine::Camera* camera = Engine::Camera::main()) {
        origin = camera->transform().position();
        direction = camera->transform().forward();
    } else {
        return Entity::Null;
    }
    Engine::RaycastHit hit;
    if (!Engine::Physics::Raycast(origin, direction, hit, maxGazeDistance)) return Entity::Null;
    Entity entity;
    // The user's own body is never what they mean.
    if (!::Verrin::Entities::TryGetEntity(hit, entity) || entity.IsPartOfUser()) return Entity::Null;
    return entity;
}

Entity VoiceTargetObjectFinder::FindEntity(const ::Verrin::Intents::Intent& intent, VoiceEventTargetQueryData& queryData) {
    queryData = VoiceEventTargetQueryData{};
    Words::TargetSpecificityComponent specificity;
    if (intent.TryGet(specificity)) queryData.TargetSpecificity = specificity.TargetSpecificity;
    Words::DemonstrativeComponent demonstrative;
    const bool hasDemonstrative = intent.TryGet(demonstrative);
    queryData.Plural = queryData.TargetSpecificity == Words::TargetSpecificity::All ||
                       (hasDemonstrative && IsPluralDemonstrative(demonstrative.Demonstrative));
    Words::TargetLabelComponent label;
    if (intent.TryGet(label)) queryData.Target = label.Label;
    ::Verrin::Entities::Components::ListComponent<Words::TargetSpecifierComponent> specifierList;
    if (intent.TryGetList(specifierList)) {
        std::vector<std::string> specifiers;
        for (const Words::TargetSpecifierComponent& specifier : specifierList) specifiers.push_back(specifier.Specifier);
        queryData.TargetSpecifiers = std::move(specifiers);
    }

    const Entity gazed = GazedEntity();
    Entity target = Entity::Null;
    if (queryData.HasTarget()) {
        const std::vector<std::string> noSpecifiers;
        const std::vector<std::string>& specifiers = queryData.TargetSpecifiers ? *queryData.TargetSpecifiers : noSpecifiers;
        std::vector<Entity> matching;
        for (const Entity entity : ::Verrin::Entities::Components::EntityComponentsRegistry<::Verrin::Voice::LabelsComponent>::GetEntities())
            if (Matches(entity.Get<::Verrin::Voice::LabelsComponent>(), *queryData.Target, specifiers)) matching.push_back(entity);
        if (const auto at = std::ranges::find(matching, gazed); at != matching.end() && at != matching.begin())
            std::rotate(matching.begin(), at, at + 1);
        if (!matching.empty()) {
            std::size_t chosen = 0;
            if (queryData.TargetSpecificity == Words::TargetSpecificity::Random)
                chosen = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int32_t>(matching.size())));
            target = matching[chosen];
            if (queryData.Plural) {
                matching.erase(matching.begin() + static_cast<std::ptrdiff_t>(chosen));
                target.Set(::Verrin::Voice::NearbyMatchingEntities{std::move(matching)});
            }
            target.Set(::Verrin::Voice::PrevTargetLabelComponent{*queryData.Target, specifiers});
            if (target == gazed) queryData.TargetingType = TargetingType::Gaze;
        }
    } else if (!gazed.IsNull()) {
        target = gazed;
        queryData.TargetingType = TargetingType::Gaze;
    } else {
        target = LastTarget();
    }
    if (!target.IsNull()) _lastTarget = target;
    return target;
}

} // namespace Verrin::WildWeave::Voice
