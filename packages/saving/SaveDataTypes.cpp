/*
 * Holds one process-wide list for each kind of record class, filled through Register and walked
 * when containers are bound, and spells type names with dots.
 */
#include "packages/saving/SaveDataTypes.h"

#include "engine/core/MainThread.h"

#include <utility>

namespace Verrin::Saving {

namespace {

struct Registrations {
    std::vector<SaveDataTypes::SaveDataType> saveData;
    std::vector<SaveDataTypes::SessionSaveDataType> sessionSaveData;
};

// Built on the first call, so a registration made during static initialisation finds the lists
// ready.
Registrations& R() {
    static Registrations registrations;
    return registrations;
}

} // namespace

const std::vector<SaveDataTypes::SaveDataType>& SaveDataTypes::SaveDataClasses() {
    WW_ASSERT_MAIN_THREAD("SaveDataTypes::SaveDataClasses");
    return R().saveData;
}

const std::vector<SaveDataTypes::SessionSaveDataType>& SaveDataTypes::SessionClasses() {
    WW_ASSERT_MAIN_THREAD("SaveDataTypes::SessionClasses");
    return R().sessionSaveData;
}

// The pointer leads into the list itself: a later registration or Clear can invalidate it. Null
// when the class is not registered.
const SaveDataTypes::SaveDataType* SaveDataTypes::Find(std::type_index type) {
    WW_ASSERT_MAIN_THREAD("SaveDataTypes::Find");
    for (const SaveDataType& t : R().saveData)
        if (t.type == type) return &t;
    return nullptr;
}

std::string SaveDataTypes::FullName(std::type_index type) {
    WW_ASSERT_MAIN_THREAD("SaveDataTypes::FullName");
    std::string name = Engine::DI::TypeName(type);
    // "A::B::C" becomes "A.B::C", then the search resumes just past the new dot and gives "A.B.C".
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) name.replace(at, 2, ".");
    return name;
}

void SaveDataTypes::Clear() {
    WW_ASSERT_MAIN_THREAD("SaveDataTypes::Clear");
    R().saveData.clear();
    R().sessionSaveData.clear();
}

// Appends without looking for duplicates; Register has already done that.
void SaveDataTypes::AddSaveData(SaveDataType type) { R().saveData.push_back(std::move(type)); }

void SaveDataTypes::AddSessionSaveData(SessionSaveDataType type) { R().sessionSaveData.push_back(std::move(type)); }

} // namespace Verrin::Saving
