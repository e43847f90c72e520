/*
 * Wipes the player's progress in a fixed order and then reloads the tower. Preferences go first,
 * then the records this run has made, then those that exist in storage only, then the project
 * context's session records. LoadTowerSceneEvent comes last, so whatever answers it finds the
 * progress already reset. Failures to save are gathered in one flag.
 */
#include "game/tower-services/debug/ResetProgressManager.h"

#include <exception>
#include <set>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/di/ProjectContext.h"
#include "engine/files/Preferences.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/saving/SaveDataInstaller.h"
#include "packages/saving/SaveDataTypes.h"

namespace WildWeave::TowerServices {

using Verrin::Entities::Events::EntityEvents;
using Verrin::Saving::SaveDataInstaller;
using Verrin::Saving::SaveDataTypes;

namespace {

// The stored records of the classes not made in this run: read, reset and written back.
bool ResetStoredRecordsNotMadeYet() {
    const std::shared_ptr<Verrin::Saving::ISaveFileIO> io = SaveDataInstaller::SaveFileIO();
    // With no file IO there are no stored records to reach, which counts as success.
    if (!io) return true;
    std::set<std::type_index> made;
    // typeid of the dereferenced record gives its concrete class, so it can be matched against the
    // registered types below.
    for (const auto& record : SaveDataInstaller::SaveDatas()) made.insert(std::type_index(typeid(*record)));
    bool saved = true;
    for (const SaveDataTypes::SaveDataType& type : SaveDataTypes::SaveDataClasses()) {
        if (made.contains(type.type)) continue;
        // The try block sits inside the loop so that one unreadable record costs only itself.
        try {
            bool read = false;
            const std::shared_ptr<Verrin::Saving::SaveData> record = SaveDataInstaller::TryRead(*io, type.type, read);
            if (!read || !record) continue;
            record->Reset();
            SaveDataInstaller::Write(*record, *io);
        } catch (const std::exception& e) {
            Engine::Log::Error("The progress reset could not reset the stored " + type.fullName + ": " + e.what());
            saved = false;
        }
    }
    return saved;
}

} // namespace

void ResetProgressManager::ResetProgress(const std::vector<std::string>& progressPreferenceKeys) {
    for (const std::string& key : progressPreferenceKeys) Engine::Preferences::DeleteKey(key);
    if (!progressPreferenceKeys.empty()) Engine::Preferences::Save();
    bool saved = SaveDataInstaller::ResetAll();
    // The call stands left of && so that it runs even when ResetAll returned false; the other way
    // round, the short circuit would skip the stored records.
    saved = ResetStoredRecordsNotMadeYet() && saved;
    if (Engine::DI::ProjectContext::HasInstance())
        for (const SaveDataTypes::SessionSaveDataType& type : SaveDataTypes::SessionClasses())
            type.reset(Engine::DI::ProjectContext::Instance().Container());
    if (!saved) Engine::Log::Error("The progress reset could not save every record; the tower loads all the same.");
    EntityEvents::Invoke(Verrin::WildWeave::LoadTowerSceneEvent{});
}

void ResetProgressManager::OnEnable() { EntityEvents::SubscribeTo<&ResetProgressManager::OnResetProgress>(this); }

void ResetProgressManager::OnDisable() { EntityEvents::UnsubscribeFrom<&ResetProgressManager::OnResetProgress>(this); }

void ResetProgressManager::OnResetProgress(ResetProgressEvent&) { ResetProgress(_progressPreferenceKeys); }

} // namespace WildWeave::TowerServices
