/*
 * Checks which characters an InputField keeps for several content types, and how touches, typing
 * and the return key take it into and out of an edit. The first test sets text from code. The
 * second runs the whole input path: touches and text are queued, handled when the engine steps its
 * frames, and seen in the field's text, its label and its onEndEdit calls.
 */
#include "engine/ui/InputField.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/Text.h"

#include "tests/support/TestEngine.h"

TEST(InputField, KeepsOnlyWhatItsContentTypeAccepts) {
    TestEngine engine;
    InputField& field = engine.Create("Field").AddComponent<InputField>();
    struct Row {
        ContentType type;
        const char* set;
        const char* kept;
    };
    // A character that does not fit is dropped and the rest stays. A minus counts only in front,
    // so "4-5" becomes 45 and "--7" keeps one sign; a decimal keeps its first point only, so
    // "-1.5.2" becomes -1.52.
    const Row rows[] = {
        {ContentType::Standard, "Hello, world!", "Hello, world!"},
        {ContentType::Standard, "two\nlines", "twolines"},
        {ContentType::IntegerNumber, "-12a3", "-123"},
        {ContentType::IntegerNumber, "4-5", "45"},
        {ContentType::IntegerNumber, "--7", "-7"},
        {ContentType::DecimalNumber, "-1.5.2", "-1.52"},
        {ContentType::Alphanumeric, "a_b c9!", "abc9"},
        {ContentType::Pin, "-12.3", "123"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.set);
        field.SetContentType(row.type);
        field.SetText(row.set);
        EXPECT_EQ(field.text(), row.kept);
    }
    // The last row left the field on Pin, which would drop the letters before the limit could be
    // seen to cut them.
    field.SetContentType(ContentType::Standard);
    field.SetCharacterLimit(3);
    field.SetText("abcdef");
    EXPECT_EQ(field.text(), "abc");
}

TEST(InputField, TypingEditsTheFocusedFieldAndLeavingItEndsTheEdit) {
    TestEngine engine;
    engine.Create("EventSystem").AddComponent<StandaloneInputModule>();
    Canvas& canvas = engine.Create("Canvas").AddComponent<Canvas>();
    GameObject& object = engine.Create("Field", &canvas.gameObject());
    object.AddComponent<Image>();
    static_cast<RectTransform&>(object.transform()).SetSizeDelta({400, 80});  // centred on the screen
    InputField& field = object.AddComponent<InputField>();
    field.SetContentType(ContentType::IntegerNumber);
    Text& label = engine.Create("Text", &object).AddComponent<Text>();
    // The label is a child of the field, and as a raycast target it could take the press meant for
    // the field.
    label.SetRaycastTarget(false);
    field.SetTextComponent(&label);
    std::vector<std::string> ends;
    field.onEndEdit.AddListener([&](std::string text) { ends.push_back(text); });

    InputModule& input = engine.Module<InputModule>();
    input.QueueTouch(0, TouchPhase::Began, {540, 960});
    input.QueueTouch(0, TouchPhase::Ended, {540, 960});
    engine.StepFrames(2);
    ASSERT_TRUE(field.isFocused());
    input.QueueText("1x2");
    // The x is refused, and the 5 is typed and erased again within the same frame, so 12 remains.
    input.QueueText("5\b");
    engine.StepFrames(1);
    EXPECT_EQ(field.text(), "12");
    EXPECT_EQ(label.text(), "12");
    EXPECT_TRUE(ends.empty());

    // A press elsewhere takes the focus away.
    input.QueueTouch(0, TouchPhase::Began, {50, 50});
    input.QueueTouch(0, TouchPhase::Ended, {50, 50});
    engine.StepFrames(2);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"12"}));

    // Return ends the edit too; typing without focus changes nothing.
    field.ActivateInputField();
    // The 3 is added to 12, the line break ends the edit with 123, and the 4 arrives when the
    // field no longer has the focus.
    input.QueueText("3\n4");
    engine.StepFrames(1);
    EXPECT_EQ(ends, (std::vector<std::string>{"12", "123"}));
    input.QueueText("9");
    engine.StepFrames(1);
    EXPECT_EQ(field.text(), "123");

    // Pressed again right after a return, it is focused again and takes what is typed.
    input.QueueTouch(0, TouchPhase::Began, {540, 960});
    input.QueueTouch(0, TouchPhase::Ended, {540, 960});
    engine.StepFrames(2);
    ASSERT_TRUE(field.isFocused());
    // Focusing keeps the old text and typing goes on at its end: 123 becomes 1237.
    input.QueueText("7\n");
    engine.StepFrames(1);
    EXPECT_EQ(ends, (std::vector<std::string>{"12", "123", "1237"}));
}
