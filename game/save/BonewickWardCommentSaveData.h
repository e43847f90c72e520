/*
 * Holds a single counter that is saved under one key and returns to 0 on reset. Changing it
 * notifies nobody, so readers have to ask for the current count.
 */
#pragma once
// How many ward unlocks the skull has commented on ("Ward Comments", version 0).
#include <cstdint>
#include <string>

#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::Save {

class BonewickWardCommentSaveData : public Saving::SaveData {
public:
    int32_t Version() const override { return _version; }
    std::string Identifier() const override { return _identifier; }
    void Reset() override { _numberOfUnlocks = 0; }
    void SerializeFields(Saving::SaveFields& fields) override { fields("_numberOfUnlocks", _numberOfUnlocks); }

    int32_t NumberOfUnlocks() const noexcept { return _numberOfUnlocks; }
    void SetNumberOfUnlocks(int32_t value) noexcept { _numberOfUnlocks = value; }

private:
    // The const members rule out assigning one record to another; change the counter through its
    // setter.
    const std::string _identifier = "Ward Comments";
    const int32_t _version = 0;
    int32_t _numberOfUnlocks = 0;
};

} // namespace Verrin::WildWeave::Save
