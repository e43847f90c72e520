/*
 * Checks the locomotion names, the JSON form of the save record with its upgrades, the record's
 * events, and a full save and load. The record tests work on bare objects, while the last test
 * goes through the saving installer with an in-memory file store that outlives the simulated
 * restart.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "packages/locomotion/LocomotionName.h"
#include "packages/locomotion/LocomotionSaveData.h"
#include "packages/saving/SaveJson.h"
#include "packages/saving/testing/SavingTestSupport.h"

namespace LocomotionRecordTests {

using namespace Verrin::Locomotion;
using Verrin::Saving::SaveJson;

// Teleport belongs to neither group despite its closeness to the telepath modes, and None is a
// valid name that answers false to both questions.
TEST(LocomotionNameTest, GroupsAndOutOfRangeValues) {
    const struct {
        LocomotionName name;
        bool telepath;
        bool smooth;
    } cases[] = {
        {LocomotionName::Telepath, true, false},
        {LocomotionName::TelepathSmooth, true, false},
        {LocomotionName::Teleport, false, false},
        {LocomotionName::SmoothMovementController, false, true},
        {LocomotionName::SmoothMovementHead, false, true},
        {LocomotionName::None, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocomotionNameExtensions::IsTelepath(c.name), c.telepath);
        EXPECT_EQ(LocomotionNameExtensions::IsSmoothMovement(c.name), c.smooth);
    }
    // The names run from 0 to 5, with None last, so 6 and -1 are the nearest values outside on
    // either side.
    for (int32_t bad : {6, -1}) {
        try {
            LocomotionNameExtensions::IsTelepath(static_cast<LocomotionName>(bad));
            // Reached only if nothing was thrown. It records the failure and lets the loop go on
            // to the next value.
            ADD_FAILURE() << bad;
        } catch (const Engine::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), "locomotionName");
            EXPECT_NE(std::string(e.what()).find(std::to_string(bad)), std::string::npos);
        }
        EXPECT_THROW(LocomotionNameExtensions::IsSmoothMovement(static_cast<LocomotionName>(bad)),
                     Engine::ArgumentOutOfRangeException);
    }
}

TEST(LocomotionSaveDataTest, StoredFormAndUpgrades) {
    LocomotionSaveData record;
    // Compares the whole text, so field order, field names and the numbers of the modes are all
    // fixed here. Renumbering the names would change what existing saves mean.
    EXPECT_EQ(SaveJson::ToJson(record),
              R"({"_version":1,"_currentLocomotion":0,"_currentHandLocomotion":5,"_smoothRotation":false})");
    // The same number can mean different modes in the two layouts: 5 is SmoothMovementHead in
    // version 0, but in version 1 it is None, which a controller mode may not be, so it reads as
    // Telepath. In version 1, 3 names SmoothMovementController and is read as SmoothMovementHead.
    // Numbers that name nothing, such as 7 or 9, also give Telepath.
    const struct {
        const char* json;
        LocomotionName controller;
        LocomotionName hand;
    } cases[] = {
        {R"({"_version":0,"_currentLocomotion":5})", LocomotionName::SmoothMovementHead, LocomotionName::None},
        {R"({"_version":0,"_currentLocomotion":7})", LocomotionName::Telepath, LocomotionName::None},
        {R"({"_version":0,"_currentLocomotion":4})", LocomotionName::Teleport, LocomotionName::None},
        {R"({"_version":0,"_currentLocomotion":1})", LocomotionName::TelepathSmooth, LocomotionName::None},
        {R"({"_version":1,"_currentLocomotion":3})", LocomotionName::SmoothMovementHead, LocomotionName::None},
        {R"({"_version":1,"_currentLocomotion":5})", LocomotionName::Telepath, LocomotionName::None},
        {R"({"_version":1,"_currentLocomotion":9,"_currentHandLocomotion":2})", LocomotionName::Telepath,
         LocomotionName::Teleport},
        // A hand mode that names nothing falls back to the controller mode.
        {R"({"_version":1,"_currentLocomotion":2,"_currentHandLocomotion":42})", LocomotionName::Teleport,
         LocomotionName::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A fresh record per case: fields missing from the JSON keep their defaults, not values
        // from the case before.
        LocomotionSaveData read;
        SaveJson::FromJsonOverwrite(c.json, read);
        EXPECT_EQ(read.CurrentLocomotion(), c.controller);
        EXPECT_EQ(read.CurrentHandLocomotion(), c.hand);
    }
}

TEST(LocomotionSaveDataTest, SettersRaiseEveryTimeAndResetRaisesNothing) {
    LocomotionSaveData record;
    std::vector<LocomotionName> controller;
    std::vector<LocomotionName> hand;
    record.SubscribeLocomotionChangedEvent(
        LocomotionEventHandler::FromLambda(&controller, [&](LocomotionName n) { controller.push_back(n); }));
    record.SubscribeHandLocomotionChangedEvent(
        LocomotionEventHandler::FromLambda(&hand, [&](LocomotionName n) { hand.push_back(n); }));
    // Telepath is already the present value, and the event is still expected.
    record.SetCurrentLocomotion(LocomotionName::Telepath);
    record.SetCurrentLocomotion(LocomotionName::Teleport);
    record.SetCurrentHandLocomotion(LocomotionName::TelepathSmooth);
    record.SetSmoothRotation(true);
    // All three fields differ from their defaults by now, and the lists are compared only
    // afterwards, so an event raised by the reset would show up as an extra entry.
    record.Reset();
    EXPECT_EQ(controller, (std::vector<LocomotionName>{LocomotionName::Telepath, LocomotionName::Teleport}));
    EXPECT_EQ(hand, (std::vector<LocomotionName>{LocomotionName::TelepathSmooth}));
    EXPECT_EQ(record.CurrentLocomotion(), LocomotionName::Telepath);
    EXPECT_EQ(record.CurrentHandLocomotion(), LocomotionName::None);
    EXPECT_FALSE(record.SmoothRotation());
}

class LocomotionSavingTest : public Verrin::Saving::Tests::SavingFixture {};

// The store is created outside the inner scope and handed to both containers, so it is what
// carries the choice over.
TEST_F(LocomotionSavingTest, ChoiceSurvivesARestart) {
    // The type is registered before each Install, and again after Restart.
    Verrin::Saving::SaveDataTypes::Register<LocomotionSaveData>();
    auto io = std::make_shared<Verrin::Saving::Tests::MemorySaveFileIO>();
    {
        auto container = Install(io);
        auto record = container->Resolve<LocomotionSaveData>();
        record->SetCurrentLocomotion(LocomotionName::Teleport);
        record->SetCurrentHandLocomotion(LocomotionName::TelepathSmooth);
        record->SetSmoothRotation(true);
        // Stops the test here if saving failed, as the checks after the restart would then say
        // nothing about loading.
        ASSERT_TRUE(Verrin::Saving::SaveDataInstaller::SaveAll());
    }
    Restart();
    Verrin::Saving::SaveDataTypes::Register<LocomotionSaveData>();
    auto container = Install(io);
    auto record = container->Resolve<LocomotionSaveData>();
    // All three values differ from the defaults, so a record that was merely created anew would
    // fail.
    EXPECT_EQ(record->CurrentLocomotion(), LocomotionName::Teleport);
    EXPECT_EQ(record->CurrentHandLocomotion(), LocomotionName::TelepathSmooth);
    EXPECT_TRUE(record->SmoothRotation());
}

} // namespace LocomotionRecordTests
