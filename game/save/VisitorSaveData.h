#pragma once
// Which default behaviours of the two visiting characters have played ("towerVisitor", version 1; the
// first layout reads unchanged). Left alone by the progress reset.
#include <cstdint>
#include <string>

#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::Save {

class VisitorSaveData : public Saving::SaveData {
public:
    int32_t Version() const override { return 1; }
    std::string Identifier() const override { return "towerVisitor"; }
    void Reset() override {
        _defaultIgorBehaviorPlayed = false;
        _defaultGoliathBehaviorPlayed = false;
    }
    void SerializeFields(Saving::SaveFields& fields) override {
        fields("_defaultIgorBehaviorPlayed", _defaultIgorBehaviorPlayed);
        fields("_defaultGoliathBehaviorPlayed", _defaultGoliathBehaviorPlayed);
    }

    bool DefaultIgorBehaviorPlayed() const noexcept { return _defaultIgorBehaviorPlayed; }
    void SetDefaultIgorBehaviorPlayed(bool value) noexcept { _defaultIgorBehaviorPlayed = value; }
    bool DefaultGoliathBehaviorPlayed() const noexcept { return _defaultGoliathBehaviorPlayed; }
    void SetDefaultGoliathBehaviorPlayed(bool value) noexcept { _defaultGoliathBehaviorPlayed = value; }

private:
    bool _defaultIgorBehaviorPlayed = false;
    bool _defaultGoliathBehaviorPlayed = false;
};

} // namespace Verrin::WildWeave::Save
