/*
 * Checks how a saved window placement is read from window.json, fitted to the connected displays
 * and used by the real window. The first tests feed files and display lists straight to
 * ReadWindowPlacement and FitWindowPlacement. The later ones write window.json into the engine's
 * data folder, create the window, and then look at its size, its position or the file left after
 * it closes. The file has to be in place before SdlFrontEnd::Create.
 */
#include "app/desktop/WindowPlacement.h"

#include <climits>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/desktop/SdlFrontEnd.h"
#include "tests/support/TestEngine.h"
#include "tests/support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// One file content and its expected outcome. A missing file is the one row with neither a
// placement nor a problem, since having nothing saved is no error.
struct ReadRow {
    const char* what;
    const char* text;  // nullptr: no file at all
    bool read;         // a placement comes back
    bool problem;      // one line says what was wrong
};

TEST(WindowPlacement, ReadsOnlyWholeNumbersAndSaysWhatIsWrongOtherwise) {
    const ReadRow rows[] = {
        {"a saved placement", R"({"x": 10, "y": 20, "width": 360, "height": 640})", true, false},
        {"no position", R"({"width": 360, "height": 640})", true, false},
        {"no file", nullptr, false, false},
        {"a string width", R"({"x": 10, "y": 20, "width": "wide", "height": 640})", false, true},
        {"a null height", R"({"x": 10, "y": 20, "width": 360, "height": null})", false, true},
        {"a string x", R"({"x": "left", "y": 20, "width": 360, "height": 640})", false, true},
        {"a null y", R"({"x": 10, "y": null, "width": 360, "height": 640})", false, true},
        {"a fraction", R"({"x": 10, "y": 20, "width": 360.5, "height": 640})", false, true},
        {"an array", "[1, 2, 3]", false, true},
        {"not JSON", "{width", false, true},
        {"empty", "", false, true},
    };
    TestEngine engine;
    const std::string path = engine.dataFolder() + "/window.json";
    for (const ReadRow& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts without the previous row's file, or the row with no file would read an
        // old one.
        fs::remove(path);
        if (row.text != nullptr) {
            std::ofstream(path) << row.text;
        }
        std::string problem;
        EXPECT_EQ(ReadWindowPlacement(path, problem).has_value(), row.read);
        EXPECT_EQ(!problem.empty(), row.problem) << problem;
    }
}

TEST(WindowPlacement, AFolderOrAFifoInPlaceOfTheFileIsRefusedAtOnce) {
    TestEngine engine;
    const std::string path = engine.dataFolder() + "/window.json";
    std::string problem;
    fs::create_directories(path);
    EXPECT_FALSE(ReadWindowPlacement(path, problem));
    EXPECT_NE(problem.find("folder"), std::string::npos) << problem;
    // mkfifo fails if the path exists, so the empty folder has to go first.
    fs::remove(path);
    // A FIFO with no writer: a blocking open would wait here for good.
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    EXPECT_FALSE(ReadWindowPlacement(path, problem));
    // problem still held the folder's message before this call, so a different text is looked for
    // to show that the FIFO was reported.
    EXPECT_NE(problem.find("not a regular file"), std::string::npos) << problem;
}

TEST(WindowPlacement, HugeNumbersAreClampedInsteadOfWrapping) {
    TestEngine engine;
    const std::string path = engine.dataFolder() + "/window.json";
    // x and y fit in 64 bits but not in an int; the width is 2^64 - 1, which would turn into -1 if
    // it were taken as a signed number.
    std::ofstream(path)
        << R"({"x": 99999999999, "y": -99999999999, "width": 18446744073709551615, "height": 640})";
    std::string problem;
    const std::optional<WindowPlacement> read = ReadWindowPlacement(path, problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->x, INT_MAX);
    EXPECT_EQ(read->y, INT_MIN);
    EXPECT_EQ(read->width, INT_MAX);
}

// A saved placement and what it should become, both written as width, height, x, y.
struct FitRow {
    const char* what;
    WindowPlacement saved;
    WindowPlacement fitted;
};

TEST(WindowPlacement, FitsOnAConnectedDisplay) {
    // A 1280 x 1024 screen with a 24-pixel panel at the top, and a second one to its right.
    const DisplayArea displays[] = {{0, 24, 1280, 1000}, {1280, 0, 1920, 1080}};
    // The first display ends at y = 24 + 1000 = 1024, so a window 640 high moves up to 384. A
    // window from x = 1200 to 1560 has 80 columns on the first display and 280 on the second, so
    // it goes to 1280. The 16384 square covers 1280 x 1000 of the first and 1920 x 1080 of the
    // second, so it takes the second's size. A window that touches no display loses its position,
    // and one without a position is bounded by the first display.
    const FitRow rows[] = {
        {"inside the first", {360, 640, 100, 100}, {360, 640, 100, 100}},
        {"inside the second", {360, 640, 1500, 100}, {360, 640, 1500, 100}},
        {"off every display", {540, 960, 100000, 100000}, {540, 960, std::nullopt, std::nullopt}},
        {"far to the left", {540, 960, -31072, -31072}, {540, 960, std::nullopt, std::nullopt}},
        {"no position", {540, 960, std::nullopt, std::nullopt}, {540, 960, std::nullopt, std::nullopt}},
        {"hanging off the bottom", {360, 640, 100, 900}, {360, 640, 100, 384}},
        {"under the panel", {360, 640, 100, 0}, {360, 640, 100, 24}},
        {"across both, mostly the second", {360, 640, 1200, 100}, {360, 640, 1280, 100}},
        {"taller than the screen", {540, 16384, 0, 24}, {540, 1000, 0, 24}},
        {"absurdly large, on the display it covers most", {16384, 16384, 0, 0}, {1920, 1080, 1280, 0}},
        {"absurdly large, no position",
         {16384, 16384, std::nullopt, std::nullopt},
         {1280, 1000, std::nullopt, std::nullopt}},
        {"below the minimum", {-5, 0, 10, 30}, {kMinWindowWidth, kMinWindowHeight, 10, 30}},
        {"the largest numbers",
         {INT_MAX, INT_MAX, INT_MAX, INT_MAX},
         {1280, 1000, std::nullopt, std::nullopt}},
        {"the smallest numbers",
         {INT_MIN, INT_MIN, INT_MIN, INT_MIN},
         {kMinWindowWidth, kMinWindowHeight, std::nullopt, std::nullopt}},
    };
    for (const FitRow& row : rows) {
        SCOPED_TRACE(row.what);
        const WindowPlacement fitted = FitWindowPlacement(row.saved, displays);
        EXPECT_EQ(fitted.width, row.fitted.width);
        EXPECT_EQ(fitted.height, row.fitted.height);
        EXPECT_EQ(fitted.x, row.fitted.x);
        EXPECT_EQ(fitted.y, row.fitted.y);
    }
    // With no display known, only the size is bounded.
    const WindowPlacement unknown = FitWindowPlacement({16384, 20000, 5, 5}, {});
    EXPECT_EQ(unknown.width, kMaxWindowSide);
    EXPECT_EQ(unknown.height, kMaxWindowSide);
    // A position cannot be checked against no displays, so it is dropped.
    EXPECT_FALSE(unknown.x);
}

// The window itself, started with a broken or hostile window.json: it opens at the defaults, says so
// once, and writes a good file when it closes.
struct HostileFile {
    // Ends the generated test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* text;  // nullptr: a FIFO
};

class WindowPlacementFile : public ::testing::TestWithParam<HostileFile> {};

TEST_P(WindowPlacementFile, OpensAtTheDefaultsAndWritesAGoodFileOnClose) {
    TestEngine engine;
    const std::string path = engine.dataFolder() + "/window.json";
    if (GetParam().text == nullptr) {
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
        std::ofstream(path) << GetParam().text;
    }
    DesktopOptions options;
    options.dataFolder = engine.dataFolder();
    options.hidden = true;
    std::string error;
    std::unique_ptr<SdlFrontEnd> window = SdlFrontEnd::Create(engine, options, error);
    // A machine that cannot open a window at all skips the test; another error still fails below.
    if (window == nullptr && error.find("cannot open a window") != std::string::npos) {
        GTEST_SKIP() << error;
    }
    ASSERT_NE(window, nullptr) << error;
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window->window(), &w, &h);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_EQ(engine.Warnings().size(), 1u);
    // Closing the window writes the file, so this comes before the read. ReadWindowPlacement
    // refuses a FIFO, so in that case a good read also shows that a regular file took its place.
    window.reset();
    std::string problem;
    const std::optional<WindowPlacement> saved = ReadWindowPlacement(path, problem);
    ASSERT_TRUE(saved) << problem;
    EXPECT_EQ(saved->width, 540);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, WindowPlacementFile,
    ::testing::Values(HostileFile{"StringWidth", R"({"x": 0, "y": 0, "width": "540", "height": 960})"},
                      HostileFile{"NullX", R"({"x": null, "y": 0, "width": 540, "height": 960})"},
                      HostileFile{"Fifo", nullptr}),
    [](const ::testing::TestParamInfo<HostileFile>& param) { return param.param.name; });

TEST(WindowPlacement, APositionOffTheScreenOpensTheWindowOnIt) {
    TestEngine engine;
    // Well-formed JSON with numbers too large for the screen: the size has to shrink and the
    // position be given up, without a warning, as nothing in the file is malformed.
    std::ofstream(engine.dataFolder() + "/window.json")
        << R"({"x": 100000, "y": 100000, "width": 16384, "height": 16384})";
    DesktopOptions options;
    options.dataFolder = engine.dataFolder();
    options.hidden = true;
    std::string error;
    std::unique_ptr<SdlFrontEnd> window = SdlFrontEnd::Create(engine, options, error);
    ASSERT_NE(window, nullptr) << error;
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    SDL_GetWindowPosition(window->window(), &x, &y);
    SDL_GetWindowSize(window->window(), &w, &h);
    EXPECT_LE(w, usable.w);
    EXPECT_LE(h, usable.h);
    EXPECT_GE(x, usable.x);
    EXPECT_GE(y, usable.y);
    EXPECT_LE(x + w, usable.x + usable.w);
    EXPECT_LE(y + h, usable.y + usable.h);
    EXPECT_TRUE(engine.Warnings().empty());
}

}  // namespace
