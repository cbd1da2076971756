/*
 * Checks how an IntReference reports changes of its own constant or of a linked variable. Handlers
 * are added by reading the reference's list, extending it and installing it again, and that
 * installation is what hooks the reference to its variable. The tests compare the number of
 * handlers on the variable before and after to see hooks appear, stay and go.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/Asset.h"

#include "game/variables/IntReference.h"
#include "game/variables/IntVariable.h"

#include "tests/support/TestEngine.h"

namespace {

using Changes = std::vector<std::pair<int, int>>;

// The list is a copy, so the new handler counts only once SetEventValueChanged installs it. The
// handler refers to the caller's vector, which must outlive the reference's notifications.
void Listen(IntReference& reference, Changes& changes) {
    auto list = reference.EventValueChanged();
    list += [&changes](int oldValue, int newValue) {
        changes.emplace_back(oldValue, newValue);
    };
    reference.SetEventValueChanged(list);
}

class ReferenceTest : public ::testing::Test {
protected:
    TestEngine engine;
    IntVariable& variable = engine.Module<AssetDatabase>().Create<IntVariable>("Level");
};

TEST_F(ReferenceTest, ConstantRaisesOnlyWhenWrittenThroughItWithADifferentValue) {
    IntReference reference(3);
    Changes changes;
    Listen(reference, changes);
    reference.SetValue(4);
    // Writing 4 over 4 is no change, so the list keeps its single entry.
    reference.SetValue(4);
    EXPECT_FALSE(reference.UsesVariable());
    EXPECT_EQ(reference.Value(), 4);
    EXPECT_EQ(changes, (Changes{{3, 4}}));
}

TEST_F(ReferenceTest, LinkedReferenceHearsDirectAssignmentsOfItsVariable) {
    IntReference reference(&variable);
    Changes changes;
    Listen(reference, changes);
    variable.SetValue(2);
    reference.SetValue(5);
    reference.SetValue(5);
    EXPECT_EQ(variable.Value(), 5);
    // A write through a linked reference sets the variable and also the reference's own constant
    // field.
    EXPECT_EQ(reference._value, 5);
    EXPECT_EQ(changes, (Changes{{0, 2}, {2, 5}}));
}

TEST_F(ReferenceTest, ReferenceWhoseListWasNeverInstalledDoesNotReact) {
    IntReference reference(&variable);
    const std::size_t before = variable.EventValueChanged.size();
    variable.SetValue(9);
    EXPECT_EQ(variable.EventValueChanged.size(), before);
    // It still reads through to the variable.
    EXPECT_EQ(reference.Value(), 9);
}

TEST_F(ReferenceTest, HookIsMadeOnceAndKeptWhenTheListEmpties) {
    IntReference reference(&variable);
    const std::size_t before = variable.EventValueChanged.size();
    Changes changes;
    Listen(reference, changes);
    // The empty list drops the handler but leaves the hook on the variable. The second Listen
    // reuses it, so the count is one above the start and the write of 1 is recorded once.
    reference.SetEventValueChanged({});
    Listen(reference, changes);
    EXPECT_EQ(variable.EventValueChanged.size(), before + 1);
    variable.SetValue(1);
    EXPECT_EQ(changes, (Changes{{0, 1}}));
}

TEST_F(ReferenceTest, DestroyedReferenceLeavesItsVariableAndACopyStartsUnhooked) {
    const std::size_t before = variable.EventValueChanged.size();
    Changes changes;
    {
        IntReference reference(&variable);
        Listen(reference, changes);
        // The copy takes over the link but neither the handlers nor the hook, so the variable
        // still has one extra handler, not two.
        IntReference copy(reference);
        EXPECT_TRUE(copy.EventValueChanged().empty());
        EXPECT_EQ(copy._variable, &variable);
        EXPECT_EQ(variable.EventValueChanged.size(), before + 1);
    }
    // Both references ended with the block and the hook went with them; the write of 3 must not
    // reach a dead reference.
    EXPECT_EQ(variable.EventValueChanged.size(), before);
    variable.SetValue(3);
    EXPECT_TRUE(changes.empty());
}

}  // namespace
