/*
 * Checks the components that show a variable on screen: a string in a Text, a sprite in an Image,
 * and a bool through a Toggle and a pair of sprites. Each test wires the component on an inactive
 * object, activates it to get the initial value, then writes the variable and looks at the widget.
 * The toggle tests also fix the direction of the flow: the bool sets the toggle at enable, and the
 * toggle reaches the bool only through a listener added by hand.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/data/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include "game/variables/BoolVariable.h"
#include "game/variables/ImageReferenceBehaviour.h"
#include "game/variables/SpriteVariable.h"
#include "game/variables/StringVariable.h"
#include "game/variables/TextReferenceBehaviour.h"
#include "game/variables/ToggleBoolReference.h"

#include "tests/support/TestEngine.h"

namespace {

class UiReferenceBehaviourTest : public ::testing::Test {
protected:
    TestEngine engine;
    AssetDatabase& assets = engine.Module<AssetDatabase>();
    // Variables and components are given the plain addresses of these sprites and the tests
    // compare by address, so both live as long as the fixture.
    Sprite on{"On", Color::kWhite};
    Sprite off{"Off", Color::kBlack};
};

TEST_F(UiReferenceBehaviourTest, TextWithoutAssignedComponentUsesItsOwnFromTheFirstFrame) {
    auto& title = assets.Create<StringVariable>("Title");
    title._value = "Level 3";
    GameObject& label = engine.Create("Label");
    label.SetActive(false);
    auto& text = label.AddComponent<Text>();
    auto& behaviour = label.AddComponent<TextReferenceBehaviour>();
    behaviour._reference._variable = &title;
    label.SetActive(true);
    // No frame has been stepped: activation alone finds the Text on the same object and fills it.
    EXPECT_EQ(text.text(), "Level 3");
    title.SetValue("Level 4");
    EXPECT_EQ(text.text(), "Level 4");
}

TEST_F(UiReferenceBehaviourTest, TextAssignedElsewhereIsUsedAndNoTextAtAllIsQuiet) {
    GameObject& other = engine.Create("Other");
    auto& otherText = other.AddComponent<Text>();
    GameObject& label = engine.Create("Label");
    label.SetActive(false);
    auto& ownText = label.AddComponent<Text>();
    auto& behaviour = label.AddComponent<TextReferenceBehaviour>();
    behaviour._textComponent = Handle<Text>(&otherText);
    behaviour._reference._value = "hello";
    label.SetActive(true);
    EXPECT_EQ(otherText.text(), "hello");
    // An assigned component wins over the one on the same object, which stays empty.
    EXPECT_EQ(ownText.text(), "");

    GameObject& bare = engine.Create("Bare");
    // This object is active and has no Text at all. The value can still be written, and nothing is
    // logged as an error.
    bare.AddComponent<TextReferenceBehaviour>().SetValue("nobody shows this");
    EXPECT_TRUE(engine.Errors().empty());
}

TEST_F(UiReferenceBehaviourTest, ImageFollowsTheSpriteVariableIncludingNone) {
    auto& icon = assets.Create<SpriteVariable>("Icon");
    icon._value = &on;
    GameObject& object = engine.Create("Icon");
    object.SetActive(false);
    auto& image = object.AddComponent<Image>();
    auto& behaviour = object.AddComponent<ImageReferenceBehaviour>();
    behaviour._image = Handle<Image>(&image);
    behaviour._reference._variable = &icon;
    object.SetActive(true);
    EXPECT_EQ(image.sprite(), &on);
    icon.SetValue(&off);
    EXPECT_EQ(image.sprite(), &off);
    // None is a value like the others here: it clears the image and does not leave the last sprite
    // standing.
    icon.SetValue(nullptr);
    EXPECT_EQ(image.sprite(), nullptr);
}

TEST_F(UiReferenceBehaviourTest, SpriteVariableNotifiesOnlyForAnotherSprite) {
    auto& icon = assets.Create<SpriteVariable>("Icon");
    int changes = 0;
    icon.EventValueChanged += [&](const Sprite*, const Sprite*) {
        ++changes;
    };
    // The variable starts with none, so this write is no change. Of the four writes in a row only
    // none to on and on to none count, which makes two.
    icon.SetValue(nullptr);
    icon.SetValue(&on);
    icon.SetValue(&on);
    icon.SetValue(nullptr);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(icon.GetValueAsObject(), Boxed());
    icon.SetValue(&off);
    // A sprite is boxed as its id, while none gives an empty box.
    EXPECT_EQ(icon.GetValueAsObject(), Boxed(off.Id()));
}

class ToggleBoolReferenceTest : public UiReferenceBehaviourTest {
protected:
    // Leaves the object inactive, so a test can still add listeners before it activates the object
    // itself. The Image component is added in both cases and only the link to it depends on
    // withImage; a test can then see that an unlinked image stays untouched.
    void Build(bool withImage) {
        object = &engine.Create("Setting");
        object->SetActive(false);
        toggle = &object->AddComponent<Toggle>();
        image = &object->AddComponent<Image>();
        behaviour = &object->AddComponent<ToggleBoolReference>();
        behaviour->_toggle = Handle<Toggle>(toggle);
        if (withImage) {
            behaviour->_image = Handle<Image>(image);
        }
        behaviour->_isOnSprite = &on;
        behaviour->_isOffSprite = &off;
        behaviour->_reference._variable = &haptics;
    }

    // The base fixture is built first, so assets is ready when this initializer uses it.
    BoolVariable& haptics = assets.Create<BoolVariable>("Haptics");
    GameObject* object = nullptr;
    Toggle* toggle = nullptr;
    Image* image = nullptr;
    ToggleBoolReference* behaviour = nullptr;
};

TEST_F(ToggleBoolReferenceTest, EnableSetsTheToggleAndChangesOnlySwapTheSprite) {
    haptics._value = false;
    Build(true);
    object->SetActive(true);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(image->sprite(), &off);

    haptics.SetValue(true);
    EXPECT_EQ(image->sprite(), &on);
    EXPECT_FALSE(toggle->isOn()) << "only the enable step puts the toggle in the bool's state";

    // Nothing listens to the toggle in this test, so neither write reaches the bool. The toggle
    // ends up off while the bool is true, and that difference lets the next step show what
    // enabling does.
    toggle->SetIsOn(true);
    toggle->SetIsOn(false);
    EXPECT_TRUE(haptics.Value()) << "the component never writes the toggle back";

    object->SetActive(false);
    // Enabling again copies the bool into the toggle: off becomes on.
    object->SetActive(true);
    EXPECT_TRUE(toggle->isOn());
}

TEST_F(ToggleBoolReferenceTest, ToggleWiredToTheBehaviourReachesTheBool) {
    haptics._value = true;
    Build(false);
    // This listener closes the loop: a change of the toggle goes to the behaviour, which writes it
    // through its reference into the linked bool.
    toggle->onValueChanged.AddListener([this](bool isOn) { behaviour->SetValue(isOn); });
    object->SetActive(true);
    toggle->SetIsOn(false);
    EXPECT_FALSE(haptics.Value());
    EXPECT_EQ(image->sprite(), nullptr) << "without an image nothing shows a sprite";
    EXPECT_TRUE(engine.Errors().empty());
}

}  // namespace
