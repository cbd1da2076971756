// The game is deterministic for a seed: the same headless play of level 1 (the fixed 1/60 s step,
// the driver's finger) leaves the same world. The hash covers every transform, every variable
// asset's value and where each dialogue runner stands, taken at three moments of the play.
//
// kExpectedHash is the recorded hash of this play on the content whose fingerprint is
// kRecordedContent. A change to the code that changes what the play does (timing, movement, the
// dialogue runtime) fails the test: update the value on purpose, and say so in the commit. While
// the content differs from the recording (writers change it often), the test still requires two
// plays to agree and prints the values to record.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/data/Asset.h"
#include "engine/dialogue/DialogueRunner.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameContent.h"
#include "game/variables/VariableBase.h"

#include "driver/ChatReader.h"
#include "driver/PlayerDriver.h"
#include "tests/support/TestEngine.h"

namespace {

constexpr std::uint64_t kExpectedHash = 0xD3DC13883BB7399Eull;
constexpr std::uint64_t kRecordedContent = 0x6F9A05D7C6A2E37Dull;

// FNV-1a over the exact bits of what it is fed.
class StateHash {
public:
    void Add(std::string_view text) {
        for (unsigned char c : text) {
            _hash = (_hash ^ c) * 1099511628211ull;
        }
        Add(std::uint32_t{0xFFu});  // ends each text, so "ab"+"c" differs from "a"+"bc"
    }
    void Add(std::uint32_t bits) {
        for (int i = 0; i < 4; ++i) {
            _hash = (_hash ^ ((bits >> (8 * i)) & 0xFFu)) * 1099511628211ull;
        }
    }
    void Add(float value) {
        std::uint32_t bits = 0;
        static_assert(sizeof(bits) == sizeof(value));
        std::memcpy(&bits, &value, sizeof(bits));
        Add(bits);
    }
    std::uint64_t value() const { return _hash; }

private:
    std::uint64_t _hash = 14695981039346656037ull;
};

void HashTree(const GameObject& object, StateHash& hash) {
    hash.Add(object.Name());
    hash.Add(std::uint32_t{object.activeSelf() ? 1u : 0u});
    const Transform& transform = object.transform();
    const glm::vec3 position = transform.position();
    const glm::quat rotation = transform.rotation();
    const glm::vec3 scale = transform.localScale();
    for (float part : {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w,
                       scale.x, scale.y, scale.z}) {
        hash.Add(part);
    }
    for (const auto& component : object.components()) {
        if (const auto* runner = dynamic_cast<const Yarn::DialogueRunner*>(component.get())) {
            hash.Add(runner->CurrentNodeName());
            hash.Add(std::uint32_t{runner->IsDialogueRunning() ? 1u : 0u});
        }
    }
    for (const auto& child : object.children()) {
        HashTree(*child, hash);
    }
}

void HashWorld(Engine& engine, StateHash& hash) {
    for (const auto& scene : engine.scenes()) {
        hash.Add(scene->Name());
        for (const auto& root : scene->rootObjects()) {
            HashTree(*root, hash);
        }
    }
    for (const auto& asset : engine.Module<AssetDatabase>().assets()) {
        if (const auto* variable = dynamic_cast<const VariableBase*>(asset.get())) {
            hash.Add(asset->Name());
            hash.Add(variable->GetValueAsObject().ToString());
        }
    }
}

// One play: level 1 opens, the opening dialogue is part read and then answered, the player walks
// toward the baker. The world is hashed while the dialogue types, after it, and after the walk.
std::uint64_t PlayLevelOne() {
    TestEngine engine;  // seeded, fixed step
    PlayerDriver driver(engine);
    ChatReader chat(driver);
    driver.SetFailureHandler([](const std::string& message) { ADD_FAILURE() << message; });
    LoadGameContent(engine, PACTUM_SOURCE_DIR "/content");
    engine.Module<SceneManager>().LoadSceneAsync("Boot");

    StateHash hash;
    const ScreenReader& screen = driver.screen();
    EXPECT_TRUE(driver.StepUntil([&] { return screen.TextOf("Character Counter") == "0/3"; }, 600,
                                 "level 1 with its counter at 0/3"));
    driver.Step(45);
    HashWorld(engine, hash);

    ChatReader::Playthrough play;
    play.answers = {"Who are you?", "Sounds fair.", "When do I start?"};
    EXPECT_TRUE(chat.PlayDialogue(play));
    HashWorld(engine, hash);

    EXPECT_TRUE(driver.DragToward("Baker", 1.5f));
    driver.Step(30);
    HashWorld(engine, hash);
    EXPECT_TRUE(engine.Errors().empty()) << engine.Errors().front();
    return hash.value();
}

// Every file of content/ the game may load, by path and bytes, in path order. The notes for writers
// (*.md) and the schema their editors read are left out: the game never opens them, and they change
// with every new type or how-to.
std::uint64_t ContentFingerprint() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PACTUM_SOURCE_DIR "/content")) {
        const std::filesystem::path& path = entry.path();
        if (entry.is_regular_file() && path.extension() != ".md" && path.filename() != "pactum.schema.json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    StateHash hash;
    for (const auto& file : files) {
        hash.Add(std::filesystem::relative(file, PACTUM_SOURCE_DIR "/content").generic_string());
        std::ifstream in(file, std::ios::binary);
        hash.Add(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    return hash.value();
}

std::string Hex(std::uint64_t value) {
    char text[32];
    std::snprintf(text, sizeof(text), "0x%016llX", static_cast<unsigned long long>(value));
    return text;
}

TEST(Determinism, TheSamePlayOfLevelOneLeavesTheSameWorld) {
    const std::uint64_t first = PlayLevelOne();
    const std::uint64_t second = PlayLevelOne();
    EXPECT_EQ(first, second);
    const std::uint64_t content = ContentFingerprint();
    if (content == kRecordedContent) {
        EXPECT_EQ(first, kExpectedHash) << "this play now hashes to " << Hex(first)
                                        << "; if the change to the play is intended, record that value";
    } else {
        std::printf(
            "Determinism: the content changed since the recording; to record this play set "
            "kRecordedContent = %sull and kExpectedHash = %sull\n",
            Hex(content).c_str(), Hex(first).c_str());
    }
}

}  // namespace
