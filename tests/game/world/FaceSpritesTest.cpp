#include "game/world/FaceSprites.h"

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include "game/world/WorldRegistration.h"

#include "tests/support/TestEngine.h"

namespace {

TEST(FaceSprites, TheFaceFollowsTheStateTheFacesLayerPlays) {
    TestEngine engine;
    // As in the game: the registry knows the type, and re-points its described handles on copies.
    engine.Module<TypeRegistry>().Use(&RegisterWorldTypes);
    AnimatorDefinition definition;
    definition.layers.push_back({"Base", {{"Idle", 1.0f, true}}, {}});
    definition.layers.push_back(
        {"Faces", {{"FaceNeutral", 1.0f, true}, {"FaceHappy", 1.0f, true}, {"FaceOdd", 1.0f, true}}, {}});
    GameObject& view = engine.Create("View");
    auto& animator = view.AddComponent<Animator>(definition);
    GameObject& face = engine.Create("Face", &view);
    auto& renderer = face.AddComponent<SpriteRenderer>();
    const Sprite neutral("Neutral", Color::kWhite);
    const Sprite happy("Happy", Color::kYellow);
    auto& faces = view.AddComponent<FaceSprites>();
    faces._animator = animator;
    faces._renderer = renderer;
    faces._faces = {{"FaceNeutral", &neutral}, {"FaceHappy", &happy}};

    engine.StepFrames(1);
    EXPECT_EQ(renderer.sprite(), &neutral);  // the layer's default state
    animator.Play("FaceHappy", 1);
    engine.StepFrames(1);
    EXPECT_EQ(renderer.sprite(), &happy);
    animator.Play("FaceOdd", 1);  // no face listed: the face stays
    engine.StepFrames(1);
    EXPECT_EQ(renderer.sprite(), &happy);
    // A copy of the view shows its own face.
    GameObject& copy = engine.Instantiate(view, engine.scene());
    copy.GetComponent<Animator>()->Play("FaceNeutral", 1);
    engine.StepFrames(1);
    EXPECT_EQ(copy.children()[0]->GetComponent<SpriteRenderer>()->sprite(), &neutral);
    EXPECT_EQ(renderer.sprite(), &happy);
    EXPECT_TRUE(engine.Errors().empty());
}

}  // namespace
