#pragma once
// The record classes the installers bind: every concrete SaveData and SessionSaveData class registers
// once at start-up (SaveDataTypes::Register<LocomotionSaveData>()), by an explicit call. Registering a
// class again changes nothing. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/TypeName.h"
#include "packages/saving/SaveData.h"
#include "packages/saving/SessionSaveData.h"

namespace Verrin::Saving {

class SaveDataTypes {
public:
    // The record to hand out for a class: the run's own when it has one, else `make`'s new one (made
    // in the asking container).
    using RecordCallback =
        std::function<std::shared_ptr<SaveData>(std::type_index type, const std::function<std::shared_ptr<SaveData>()>& make)>;

    struct SaveDataType {
        std::type_index type;
        // Namespaces and class joined by "." ("Verrin.Saving.LocomotionSaveData").
        std::string fullName;
        // A fresh record with its defaults, outside any container.
        std::function<std::shared_ptr<SaveData>()> create;
        // Binds the class to itself, cached, to the record `record` hands out when first asked for.
        std::function<void(Engine::DI::DiContainer&, const RecordCallback& record)> bind;
    };

    struct SessionSaveDataType {
        std::type_index type;
        std::string fullName;
        std::function<void(Engine::DI::DiContainer&)> bind;
        // Puts the container's record of the class back to its defaults (the progress reset); made when
        // the container has none yet.
        std::function<void(Engine::DI::DiContainer&)> reset;
    };

    template <class T>
    static void Register() {
        static_assert(!std::is_abstract_v<T> && std::is_default_constructible_v<T>, "A record class must be concrete and default-constructible.");
        static_assert(std::is_base_of_v<SaveData, T> != std::is_base_of_v<SessionSaveData, T>,
                      "A record class derives from SaveData or from SessionSaveData.");
        const std::type_index type(typeid(T));
        if constexpr (std::is_base_of_v<SaveData, T>) {
            if (Find(type) != nullptr) return;
            AddSaveData(SaveDataType{
                type, FullName(type), [] { return std::shared_ptr<SaveData>(std::make_shared<T>()); },
                [](Engine::DI::DiContainer& container, const RecordCallback& record) {
                    container.Bind<T>()
                        .FromMethod([record](Engine::DI::DiContainer& owner) {
                            // The callback hands out a record of exactly this class.
                            return std::static_pointer_cast<T>(record(std::type_index(typeid(T)), [&owner] {
                                return std::shared_ptr<SaveData>(owner.Instantiate<T>());
                            }));
                        })
                        .AsCached();
                }});
        } else {
            for (const SessionSaveDataType& t : SessionClasses())
                if (t.type == type) return;
            AddSessionSaveData(SessionSaveDataType{
                type, FullName(type), [](Engine::DI::DiContainer& container) { container.Bind<T>().AsCached(); },
                [](Engine::DI::DiContainer& container) {
                    if (const std::shared_ptr<T> record = container.TryResolve<T>()) record->ResetSessionData();
                }});
        }
    }

    // In registration order.
    static const std::vector<SaveDataType>& SaveDataClasses();
    static const std::vector<SessionSaveDataType>& SessionClasses();
    static const SaveDataType* Find(std::type_index type);

    // The type's name with its namespaces joined by "." (the compiler's spelling otherwise).
    static std::string FullName(std::type_index type);

    // Forgets every registration. For tests.
    static void Clear();

private:
    static void AddSaveData(SaveDataType type);
    static void AddSessionSaveData(SessionSaveDataType type);
};

} // namespace Verrin::Saving
