#pragma once
// A collectable item (a sticker, a lock ward), made as a data asset under the resources folder
// "Unlockables". Its id is the key in the "unlockables" save record; its entity, made on first request,
// carries the unlock events.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "packages/entities/core/Entity.h"
#include "packages/scene/platforms/Platform.h"
#include "packages/unlockables/ScriptableObjectIdAttribute.h"

namespace Verrin::Unlockables {

class Unlockable : public Engine::Object {
public:
    Unlockable() = default;
    explicit Unlockable(std::string name) : Engine::Object(std::move(name)) {}

    // [ScriptableObjectId]
    std::string _id;
    // The sprite shown for it.
    Engine::Handle<Engine::Object> _icon;
    std::string _name;
    std::string _description;
    bool _isActive = true;
    WildWeave::PlatformMask _platform;

    const std::string& ID() const noexcept { return _id; }
    const Engine::Handle<Engine::Object>& Icon() const noexcept { return _icon; }
    const std::string& Name() const noexcept { return _name; }
    const std::string& Description() const noexcept { return _description; }
    bool IsActive() const noexcept { return _isActive; }
    const WildWeave::PlatformMask& Platform() const noexcept { return _platform; }
    // Made the first time it is asked for, then always the same.
    Entities::Entity Entity();
    bool IsUnlocked();

private:
    Entities::Entity _entity = Entities::Entity::Null;
};

} // namespace Verrin::Unlockables
