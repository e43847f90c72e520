/*
 * Checks how companion object references become interface pointers, singly and in lists. The two
 * differ on a wrong type: a single field keeps its old value, while a list entry becomes null.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Application.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/serialized-interfaces/SerializeInterfaceAttribute.h"

using Verrin::SerializedInterfaces::SerializeInterfaceAttribute;
using ObjectField = SerializeInterfaceAttribute::ObjectField;

namespace {

class IFleeBehavior {
public:
    virtual ~IFleeBehavior() = default;
};
// The interface is a second base beside the component, so the conversion has to cast across from
// the engine object; Other has no such base and fails that cast.
class Flee : public Engine::SceneComponent, public IFleeBehavior {};
class Other : public Engine::SceneComponent {};

class SerializeInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Application::Reset(); }
    void TearDown() override { Engine::Application::Reset(); }
};

} // namespace

TEST_F(SerializeInterfaceTest, CompanionFillsEmptiesOrLeavesTheField) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Agent");
    Flee* flee = object->AddComponent<Flee>();
    Other* other = object->AddComponent<Other>();

    IFleeBehavior* field = nullptr;
    SerializeInterfaceAttribute::ConvertObjectToInterface(field, ObjectField(flee));
    EXPECT_EQ(field, flee);
    SerializeInterfaceAttribute::ConvertObjectToInterface(field, ObjectField(other));
    EXPECT_EQ(field, flee);
    // The handle is taken while the component lives, so that it refers to a destroyed object
    // afterwards and not to nothing from the start.
    ObjectField companion(flee);
    Engine::Object::DestroyImmediate(flee);
    SerializeInterfaceAttribute::ConvertObjectToInterface(field, companion);
    EXPECT_EQ(field, nullptr);
}

TEST_F(SerializeInterfaceTest, ListsKeepTheirLengthAndAbsentOnesBecomeEmpty) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Agent");
    Flee* flee = object->AddComponent<Flee>();
    Other* other = object->AddComponent<Other>();
    // Starts filled, so that an absent list visibly clears it.
    std::vector<IFleeBehavior*> field{flee, flee, flee};
    SerializeInterfaceAttribute::ConvertObjectToInterfaceList(field, nullptr);
    EXPECT_TRUE(field.empty());
    const std::vector<ObjectField> companions{ObjectField(other), ObjectField(flee), ObjectField()};
    // The result keeps the companions' order and length, so indices still match.
    SerializeInterfaceAttribute::ConvertObjectToInterfaceArray(field, &companions);
    EXPECT_EQ(field, (std::vector<IFleeBehavior*>{nullptr, flee, nullptr}));
}
