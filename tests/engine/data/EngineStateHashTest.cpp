/*
 * Checks that the state hash follows what a world holds and not how its engine came to hold it.
 * The byte hash is tested alone first; then two engines that build the same World must agree, and
 * a parameterized test hashes a World, applies one Change and expects another value. World is the
 * shared starting point, so a Change tests something only if it departs from what World's
 * constructor sets.
 */
#include "engine/data/EngineStateHash.h"

#include <cstdint>
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/core/StateHash.h"
#include "engine/core/Transform.h"
#include "engine/data/Asset.h"

#include "tests/support/TestEngine.h"

namespace {

TEST(StateHash, IsFnv1aOverTheBytesAndEndsEachTextSoSplitsDiffer) {
    // Published FNV-1a 64 values.
    EXPECT_EQ(Fnv1a64(""), 0xCBF29CE484222325ull);
    EXPECT_EQ(Fnv1a64("a"), 0xAF63DC4C8601EC8Cull);
    EXPECT_EQ(Fnv1a64("foobar"), 0x85944171F73967E8ull);

    // Without an end after each text both hashes would run over the same bytes a, b, c and agree,
    // and a letter moved from one text to the next would go unseen.
    StateHash ab_c;
    ab_c.Add("ab");
    ab_c.Add("c");
    StateHash a_bc;
    a_bc.Add("a");
    a_bc.Add("bc");
    EXPECT_NE(ab_c.Value(), a_bc.Value());

    // The two zeros compare equal as floats and differ only in the sign bit, so this holds only
    // while floats are hashed by their bits.
    StateHash zero;
    zero.Add(0.0f);
    StateHash negativeZero;
    negativeZero.Add(-0.0f);
    EXPECT_NE(zero.Value(), negativeZero.Value());
}

// A data asset whose part of the state is one counter.
class Tally : public Asset {
public:
    int count = 0;
    // The counter reaches the hash only through this override: AssetStateChanged below fails if it
    // is left out.
    void AddToStateHash(StateHash& hash) const override { hash.Add(static_cast<std::uint32_t>(count)); }
};

// A small world: a parent with a child in the test scene, and one tally.
struct World {
    // Members are initialised in the order they are declared, so parent must stay above child,
    // which takes its address. The members are references to what the engine made, so the World
    // must not be used after its engine is gone.
    explicit World(TestEngine& engine)
        : parent(engine.Create("Parent")),
          child(engine.Create("Child", &parent)),
          tally(engine.Module<AssetDatabase>().Create<Tally>("Tally")) {
        child.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    }
    GameObject& parent;
    GameObject& child;
    Tally& tally;
};

TEST(EngineStateHash, TwoEnginesHoldingTheSameWorldHashAlike) {
    TestEngine first;
    World a(first);
    // Another seed, and an asset with no state of its own made first so that every identity
    // differs: none of that is the world's state.
    TestEngine second(99);
    second.Module<AssetDatabase>().Create<Asset>("Spare");
    World b(second);
    EXPECT_EQ(EngineStateHash(first), EngineStateHash(second));
}

// The name ends up in the test's name, so it must be unique in the list and hold only letters,
// digits and underscores.
struct Change {
    const char* name;
    std::function<void(World&)> apply;
};

class EngineStateHashSees : public ::testing::TestWithParam<Change> {};

TEST_P(EngineStateHashSees, TheChange) {
    TestEngine engine;
    World world(engine);
    const std::uint64_t before = EngineStateHash(engine);
    GetParam().apply(world);
    EXPECT_NE(EngineStateHash(engine), before);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, EngineStateHashSees,
    ::testing::Values(Change{"ChildMoved",
                             [](World& w) {
                                 w.child.transform().SetLocalPosition({1.0f, 2.0f, 3.5f});
                             }},
                      Change{"ParentMovedCarryingTheChild",
                             [](World& w) {
                                 // The child's local values stay as World set them; only the
                                 // parent's position is written.
                                 w.parent.transform().SetLocalPosition({0.0f, 0.0f, 0.001f});
                             }},
                      Change{"ChildTurned",
                             [](World& w) {
                                 w.child.transform().SetLocalRotation(
                                     glm::angleAxis(0.1f, glm::vec3(0, 1, 0)));
                             }},
                      Change{"ChildScaled",
                             [](World& w) {
                                 w.child.transform().SetLocalScale({1.0f, 2.0f, 1.0f});
                             }},
                      Change{"ChildDeactivated",
                             [](World& w) {
                                 w.child.SetActive(false);
                             }},
                      Change{"ChildRenamed",
                             [](World& w) {
                                 w.child.SetName("Other");
                             }},
                      Change{"AssetStateChanged",
                             [](World& w) {
                                 w.tally.count = 1;
                             }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
