#pragma once
// The levels completed per mural ("level-progression", version 0).
//
// Stored as {"Murals": {"_keyValues": [{"Key": mural id, "Value": {"LevelsCompleted",
// "LastLevelSeenInCourtyard"}}, ...]}}, entries in ascending id. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ISerializationCallbackReceiver.h"
#include "packages/saving/SaveData.h"
#include "packages/saving/SaveFields.h"

namespace Verrin::WildWeave {

class LevelProgressionSaveData : public Saving::SaveData {
public:
    // One mural's progress.
    class Mural {
    public:
        // The highest level completed.
        int32_t LevelsCompleted = 0;
        // LevelsCompleted when the courtyard's frame last showed the mural.
        int32_t LastLevelSeenInCourtyard = 0;

        void SerializeFields(Saving::SaveFields& fields) {
            fields("LevelsCompleted", LevelsCompleted);
            fields("LastLevelSeenInCourtyard", LastLevelSeenInCourtyard);
        }
    };

    // The murals by id, stored as the list of its entries.
    class MuralDictionary : public std::map<int32_t, Mural>, public Engine::ISerializationCallbackReceiver {
    public:
        struct KeyValue {
            int32_t Key = 0;
            Mural Value;
            void SerializeFields(Saving::SaveFields& fields) {
                fields("Key", Key);
                fields("Value", Value);
            }
        };

        void SerializeFields(Saving::SaveFields& fields) { fields("_keyValues", _keyValues); }
        void OnBeforeSerialize() override;
        // A mural stored twice keeps its last entry.
        void OnAfterDeserialize() override;

    private:
        std::vector<KeyValue> _keyValues;
    };

    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "level-progression"; }
    void Reset() override { _murals.clear(); }
    void SerializeFields(Saving::SaveFields& fields) override { fields("Murals", _murals); }

    MuralDictionary& Murals() noexcept { return _murals; }
    const MuralDictionary& Murals() const noexcept { return _murals; }
    // The mural's entry, made empty when it has none.
    Mural& GetOrAddMural(int32_t muralID) { return _murals[muralID]; }

    // LevelsCompleted + 1, or 1 for a mural without an entry.
    int32_t GetLastIncompleteLevel(int32_t muralID) const;
    // Makes the mural's entry when missing. A level above the stored one is stored and announced with
    // NewDungeonLevelCompletedEvent on the null entity; any other level changes and raises nothing.
    // Levels need not follow each other.
    void SetLevelComplete(int32_t muralID, int32_t level);

private:
    MuralDictionary _murals;
};

} // namespace Verrin::WildWeave
