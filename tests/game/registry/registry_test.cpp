/*
 * Checks the two process-wide registries, which both look entries up by type. Pool creates a
 * missing entry on demand and rejects null, whereas Controllers hands out null for a missing class
 * and accepts null as an entry.
 */
#include "game/core/registry/controllers.h"
#include "game/core/registry/pool.h"

#include <gtest/gtest.h>

#include "tests/game/support/engine_log_capture.h"

namespace {

using game::core::Controllers;
using game::core::Pool;

struct Record {
    // A default other than zero shows that the pool really built the object.
    int value = 7;
};
struct Controller {
    int id = 0;
};

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared before as well as after, since entries left by other tests in the process would
        // be found here.
        Pool::Clear();
        Controllers::Clear();
    }
    void TearDown() override {
        Pool::Clear();
        Controllers::Clear();
    }
};

TEST_F(RegistryTest, PoolCreatesADefaultOnceAndSetReplacesIt) {
    Record& first = Pool::Get<Record>();
    EXPECT_EQ(first.value, 7);
    first.value = 8;
    EXPECT_EQ(&Pool::Get<Record>(), &first);

    auto replacement = std::make_shared<Record>();
    replacement->value = 42;
    Pool::Set(replacement);
    // The same address means the pool keeps the given object itself and not a copy.
    EXPECT_EQ(&Pool::Get<Record>(), replacement.get());
}

TEST_F(RegistryTest, SettingNothingIsRefusedAndKeepsTheEntry) {
    fizzwell::testing::EngineLogCapture log;
    Pool::Get<Record>().value = 3;
    Pool::Set(std::shared_ptr<Record>());
    EXPECT_EQ(Pool::Get<Record>().value, 3);
    EXPECT_TRUE(log.Contains("error Cannot set null object to Pool"));
}

TEST_F(RegistryTest, ControllersAreFoundByClassAndAnAbsentOneIsStoredWithAnError) {
    EXPECT_EQ(Controllers::Get<Controller>(), nullptr);
    Controller a, b;
    Controllers::Add(&a);
    // There is one slot per class, so the later controller takes the earlier one's place.
    Controllers::Add(&b);
    EXPECT_EQ(Controllers::Get<Controller>(), &b);

    fizzwell::testing::EngineLogCapture log;
    Controllers::Add<Controller>(nullptr);
    // Unlike in Pool, the null replaces the entry: b is no longer found.
    EXPECT_EQ(Controllers::Get<Controller>(), nullptr);
    EXPECT_TRUE(log.Contains("error add null controller"));
}

}  // namespace
