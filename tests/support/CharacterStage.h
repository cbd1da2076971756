/*
 * Builds a small world in a test engine in which interactable characters can run from the filling
 * ring through the dialogue request to the ending. The stage's constructor makes what all
 * characters share: the variable assets, the icon prefab, the player, the world object and the
 * icon target. Each call to AddCharacter then builds one character under the world and wires it to
 * those shared objects. Tests drive it by moving the player, switching the world off and on, and
 * reading the shared variables. The engine must outlive the stage, which keeps a reference to it.
 */
#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/Outline.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/animation/SkinnedMeshRenderer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/data/Asset.h"
#include "engine/data/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "game/rewards/Doober.h"
#include "game/rewards/DooberSpawner.h"
#include "game/scenes/SceneLoader.h"
#include "game/variables/BoolVariable.h"
#include "game/variables/YarnProgramVariable.h"
#include "game/world/CharacterView.h"
#include "game/world/CharacterViewController.h"
#include "game/world/CharacterViewVariable.h"
#include "game/world/InteractableCharacter.h"
#include "game/world/InteractableCharacterCollection.h"
#include "game/world/InteractableCharacterVariable.h"

#include "tests/support/TestEngine.h"

// A spawner for stages without a level interface: it sends doobers to a rectangle of its own
// overlay canvas and counts the arrivals.
class CountingDooberSpawner : public DooberSpawner {
public:
    // Null until set; AddCharacter points it at the stage's counter rectangle.
    Handle<RectTransform> target;
    int arrivals = 0;

protected:
    RectTransform* Target() override { return target.Get(); }
    void OnComplete() override { ++arrivals; }
};

// A level in miniature for the characters: a player, a "World" holding the characters, each with
// its ring on a world canvas, a focus camera (inactive), a hell portal animator, end particles, a
// placed visual and a reward-icon spawner; and the shared assets a level and its dialogue use.
// Characters are built active unless told; the caller places the player.
class CharacterStage {
public:
    explicit CharacterStage(TestEngine& engine) : _engine(engine), dooberPrefab("Icon", engine) {
        AssetDatabase& assets = engine.Module<AssetDatabase>();
        collection = &assets.Create<InteractableCharacterCollection>("Characters");
        currentCharacter = &assets.Create<InteractableCharacterVariable>("CurrentCharacter");
        currentProgram = &assets.Create<YarnProgramVariable>("CurrentYarnProgram");
        currentView = &assets.Create<CharacterViewVariable>("CurrentCharacterView");
        screenFade = &assets.Create<BoolVariable>("ScreenFade");

        // The icon is built in the prefab's own template scene, so it is not an object of the
        // scene under test.
        GameObject& icon = dooberPrefab.templateScene().CreateGameObject("Icon");
        RectTransform::Ensure(icon);
        icon.AddComponent<Doober>();
        dooberPrefab.SetRoot(&icon);

        player = &engine.Create("Player").transform();
        world = &engine.Create("World");
        // The hud and the player stand outside the world object, so switching the world off to
        // mimic a running dialogue leaves both active.
        GameObject& hud = engine.Create("Hud");
        hud.AddComponent<Canvas>();
        GameObject& counter = engine.Create("Counter", &hud);
        iconTarget = &RectTransform::Ensure(counter);
        iconTarget->SetSizeDelta({100, 100});
        iconTarget->SetPosition({900, 1800, 0});
    }

    // A character at `position` under the world, with its parts named "<name>/Ring", "<name>/Focus"...
    InteractableCharacter& AddCharacter(const std::string& name, glm::vec3 position, bool build = true) {
        Scene& scene = _engine.scene();
        GameObject& root = scene.CreateGameObject(name, world);
        // Switched off before any component is added, so the character first becomes active with
        // its references filled in, among them the collection it registers with.
        root.SetActive(false);
        root.transform().SetPosition(position);

        GameObject& visual = scene.CreateGameObject("Visual", &root);
        auto& view = visual.AddComponent<CharacterView>();
        AnimatorDefinition faces;
        // The order of the layers matters: Base is layer 0 and Faces is layer 1, the indices by
        // which tests ask for DriveToHell and FaceAngry. The first state listed is the one a layer
        // starts in.
        faces.layers.push_back({"Base", {{"Idle", 1, true}, {"DriveToHell", 1, false}}, {}});
        faces.layers.push_back(
            {"Faces", {{"FaceNeutral", 1, true}, {"FaceAngry", 1, true}, {"FaceHappy", 1, true}}, {}});
        view._animator = visual.AddComponent<::Animator>(faces);
        view._outline = visual.AddComponent<Outline>();
        auto& controller = root.AddComponent<CharacterViewController>();
        // The visual is placed here by hand, so the controller is given its view directly.
        controller._currentInstance = view;

        GameObject& focus = scene.CreateGameObject("Focus", &root);
        focus.AddComponent<VirtualCamera>();
        focus.SetActive(false);

        GameObject& portal = scene.CreateGameObject("Portal", &root);
        AnimatorDefinition portalStates;
        // Closed is the only state, so the trigger has no open state to lead to; tests look at the
        // trigger itself with IsTriggerSet.
        portalStates.layers.push_back({"Base", {{"Closed", 1, true}}, {}});
        portalStates.parameters.push_back({"OpenPortal", AnimatorDefinition::ParameterType::Trigger, 0});
        auto& portalAnimator = portal.AddComponent<::Animator>(portalStates);

        GameObject& canvas = scene.CreateGameObject("Canvas", &root);
        canvas.AddComponent<Canvas>().SetRenderMode(RenderMode::WorldSpace);
        GameObject& ringObject = scene.CreateGameObject("Ring", &canvas);
        auto& ring = ringObject.AddComponent<Image>();

        auto& particles = scene.CreateGameObject("Particles", &root).AddComponent<ParticleSystem>();
        // Off, so that emission seen by a test comes from the character's ending and not from
        // activation.
        particles.playOnAwake = false;

        auto& spawner = root.AddComponent<CountingDooberSpawner>();
        // This points into the stage, so the stage must exist for as long as icons may be spawned.
        spawner._prefab = &dooberPrefab;
        spawner._source = root.transform();
        spawner.target = *iconTarget;

        auto& loader = root.AddComponent<SceneLoader>();
        // A test that lets a dialogue start needs a scene of this name in its content, as the
        // character tests write in their fixture.
        loader._sceneName = "Dialogue";

        auto& character = root.AddComponent<InteractableCharacter>();
        character._collection = collection;
        character._dialogueSceneLoader = loader;
        character._focusCamera = focus.GetComponent<VirtualCamera>();
        character._currentCharacter = currentCharacter;
        character._currentYarnProgram = currentProgram;
        character._characterViewController = controller;
        character._currentCharacterViewPrefab = currentView;
        // The whole canvas is listed, not just the ring, so the ring disappears with its parent
        // when the ending hides it.
        character._interactableCanvases = {Handle<GameObject>(canvas)};
        character._hellPortalAnimator = portalAnimator;
        character._interactionFillImage = ring;
        character._playerTransform = TransformReference(Handle<Transform>(*player));
        character._screenFadeActive = screenFade;
        character._endParticles = particles;
        character._dooberSpawner = spawner;
        // With build false the root stays inactive, so a test can still set fields such as
        // _startingFaceTrigger; it must then activate the root itself.
        if (build) {
            root.SetActive(true);
        }
        return character;
    }

    // The path is relative to the character, so the ring is "Canvas/Ring". The part must exist,
    // since the result of Find is used without a check.
    static GameObject& Part(InteractableCharacter& character, const std::string& part) {
        return character.transform().Find(part)->gameObject();
    }

    TestEngine& _engine;
    Prefab dooberPrefab;
    InteractableCharacterCollection* collection = nullptr;
    InteractableCharacterVariable* currentCharacter = nullptr;
    YarnProgramVariable* currentProgram = nullptr;
    CharacterViewVariable* currentView = nullptr;
    BoolVariable* screenFade = nullptr;
    Transform* player = nullptr;
    GameObject* world = nullptr;
    RectTransform* iconTarget = nullptr;
};
