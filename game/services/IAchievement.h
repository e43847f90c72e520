#pragma once
// One achievement as a back end knows it.
#include <string>

#include "game/services/Achievements.h"

namespace Managers::Achievements {

class IAchievement {
public:
    virtual ~IAchievement() = default;
    virtual Achievements ID() const = 0;
    virtual const std::string& Name() const = 0;
    virtual const std::string& Description() const = 0;
    virtual bool IsUnlocked() const = 0;
};

} // namespace Managers::Achievements
