#pragma once
// Editor-set references typed by an interface. The component keeps the interface field and beside it a
// companion engine-object reference (named like the field with "🅘" appended in its field table, and
// marked ObjectFieldTypeAttribute<TInterface> so that the editor offers only matching objects). After
// loading, the companion is converted into the interface field; before storing nothing is converted
// outside the editor, so the companion keeps what was loaded.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"

namespace Verrin::SerializedInterfaces {

// Marks the companion field with the interface its object must implement.
template <class TInterface>
struct ObjectFieldTypeAttribute {
    using Type = TInterface;
};

// An editor display mark; no field of the game carries it.
struct ShowNothingAttribute {};

struct SerializeInterfaceAttribute {
    using ObjectField = Engine::Handle<Engine::Object>;

    // An empty or destroyed companion empties the field; one that implements the interface is stored;
    // one of another type leaves the field as it was.
    template <class TInterface>
    static void ConvertObjectToInterface(TInterface*& interfaceField, const ObjectField& objectField) {
        Engine::Object* object = objectField.Get();
        if (object == nullptr) {
            interfaceField = nullptr;
            return;
        }
        if (auto* matching = dynamic_cast<TInterface*>(object)) interfaceField = matching;
    }
    // Outside the editor the companion is left as loaded.
    template <class TInterface>
    static void ConvertInterfaceToObject(TInterface* interfaceField, ObjectField& objectField) {
        (void)interfaceField;
        (void)objectField;
    }

    // An absent list (null) becomes an empty one; otherwise one entry per companion, an entry of the
    // wrong type or an empty one being null.
    template <class TInterface>
    static void ConvertObjectToInterfaceArray(std::vector<TInterface*>& interfaceField,
                                              const std::vector<ObjectField>* objectField) {
        std::vector<TInterface*> converted;
        if (objectField != nullptr) {
            converted.reserve(objectField->size());
            for (const ObjectField& entry : *objectField) converted.push_back(dynamic_cast<TInterface*>(entry.Get()));
        }
        interfaceField = std::move(converted);
    }
    template <class TInterface>
    static void ConvertObjectToInterfaceList(std::vector<TInterface*>& interfaceField,
                                             const std::vector<ObjectField>* objectField) {
        ConvertObjectToInterfaceArray(interfaceField, objectField);
    }
    template <class TInterface>
    static void ConvertInterfaceToObjectArray(const std::vector<TInterface*>& interfaceField,
                                              std::vector<ObjectField>& objectField) {
        (void)interfaceField;
        (void)objectField;
    }
    template <class TInterface>
    static void ConvertInterfaceToObjectList(const std::vector<TInterface*>& interfaceField,
                                             std::vector<ObjectField>& objectField) {
        (void)interfaceField;
        (void)objectField;
    }
};

} // namespace Verrin::SerializedInterfaces
