// The game heard as a player hears it: OpenAL Soft's wave writer stands in for the speakers, and
// each run's file is measured (root mean square over a time window) after the run ends.
//
// OpenAL Soft reads its configuration once per process, so every run is a child process of its own
// with its own file. A run plays at real time where it listens (the writer mixes at real time) and
// as fast as it can where it only has to get somewhere.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/audio/WavDecoder.h"
#include "engine/data/Asset.h"
#include "engine/scenes/SceneManager.h"

#include "game/GameContent.h"
#include "game/variables/SavedIntVariable.h"

#include "audio/OpenAlMixer.h"
#include "driver/ChatReader.h"
#include "driver/PlayerDriver.h"
#include "tests/support/TestEngine.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// What one run does once the content is loaded; it records the moments it listens for.
struct Session {
    int musicVolume = 100;
    int effectsVolume = 100;
    bool tapOption = false;
};

// The moments of a run in seconds since the device opened, by name ("level shown", ...).
using Marks = std::map<std::string, double>;

class Child {
public:
    Child(TestEngine& engine, const fs::path& marksFile)
        : _engine(engine), _driver(engine), _chat(_driver), _marks(marksFile) {
        _driver.SetFailureHandler([](const std::string& message) {
            std::fprintf(stderr, "%s\n", message.c_str());
            std::_Exit(3);
        });
        _driver.SetFrameStepper([this](float seconds) {
            _engine.Step(seconds);
            if (_realTime) {
                _due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(seconds));
                std::this_thread::sleep_until(_due);
            }
        });
    }

    int Play(const Session& run) {
        LoadGameContent(_engine, PACTUM_SOURCE_DIR "/content");
        _engine.Module<AssetDatabase>().Find<SavedIntVariable>("MusicVolume")->SetValue(run.musicVolume);
        _engine.Module<AssetDatabase>().Find<SavedIntVariable>("EffectsVolume")->SetValue(run.effectsVolume);
        if (!_engine.Module<OpenAlMixer>().Open()) {
            return 4;
        }
        _opened = Clock::now();
        _engine.Module<SceneManager>().LoadSceneAsync("Boot");
        const ScreenReader& screen = _driver.screen();
        _driver.StepUntil([&] { return screen.TextOf("Character Counter") == "0/3"; }, 600, "level 1");
        Listen("level", 0.8);
        if (run.tapOption) {
            _chat.WaitForOptions(1200);
            Listen("options", 0.8);
            Mark("tap");
            _realTime = true;
            _due = Clock::now();
            _chat.Choose(0);
            Listen("after tap", 0.5);
        }
        Mark("close");
        _engine.Module<OpenAlMixer>().Close();
        return 0;
    }

private:
    // Plays `seconds` at real time; marks its start and end.
    void Listen(const std::string& name, double seconds) {
        _realTime = true;
        _due = Clock::now();
        Mark(name + " from");
        _driver.Step(static_cast<int>(seconds * 60.0));
        Mark(name + " to");
        _realTime = false;
    }

    void Mark(const std::string& name) {
        _marks << name << '\t' << std::chrono::duration<double>(Clock::now() - _opened).count() << '\n';
        _marks.flush();
    }

    TestEngine& _engine;
    PlayerDriver _driver;
    ChatReader _chat;
    std::ofstream _marks;
    Clock::time_point _opened;
    Clock::time_point _due;
    bool _realTime = false;
};

struct Heard {
    DecodedSound sound;
    Marks marks;

    // Where a mark falls in the file. The writer's thread starts a moment after the device opens (a
    // long moment on a busy machine) and then writes at real time until the device closes, so the
    // file ends at the "close" mark and starts that long before it.
    double At(const std::string& mark) const {
        return marks.at(mark) - (marks.at("close") - static_cast<double>(sound.DurationSeconds()));
    }
    double RmsBetween(double fromSeconds, double toSeconds) const {
        const auto channels = static_cast<std::size_t>(sound.channels);
        const auto first = static_cast<std::size_t>(std::max(0.0, fromSeconds) * sound.sampleRate) * channels;
        const std::size_t last =
            std::min(sound.samples.size(), static_cast<std::size_t>(toSeconds * sound.sampleRate) * channels);
        double sum = 0.0;
        for (std::size_t i = first; i < last; ++i) {
            const double v = sound.samples[i] / 32767.0;
            sum += v * v;
        }
        return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : -1.0;
    }
    // The loudness of each tenth of a second between two marks, for a failure's message.
    std::string Profile(const std::string& from, const std::string& to) const {
        std::ostringstream out;
        out << "loudness by 0.1 s from '" << from << "':";
        for (double t = At(from); t < At(to); t += 0.1) {
            out << ' ' << RmsBetween(t, t + 0.1);
        }
        return out.str();
    }
};

// Plays `run` in a child process whose OpenAL writes to a file, and reads what it wrote.
Heard Hear(const Session& run, const std::string& name) {
    const fs::path folder =
        fs::temp_directory_path() / ("pactum-hear-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path wav = folder / "out.wav";
    const fs::path marks = folder / "marks.txt";
    std::ofstream(folder / "alsoft.conf")
        << "[general]\ndrivers = wave\n[wave]\nfile = " << wav.string() << "\n";

    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("ALSOFT_CONF", (folder / "alsoft.conf").c_str(), 1);
        int code = 5;
        {
            TestEngine engine;
            code = Child(engine, marks).Play(run);
        }
        std::_Exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run failed with status " << status;

    Heard heard;
    std::ifstream wavFile(wav, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(wavFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(DecodeWav(bytes, heard.sound), "") << wav;
    std::ifstream marksFile(marks);
    std::string line;
    while (std::getline(marksFile, line)) {
        const auto tab = line.find('\t');
        heard.marks[line.substr(0, tab)] = std::stod(line.substr(tab + 1));
    }
    fs::remove_all(folder);
    return heard;
}

// Windows are trimmed at their start: the writer mixes in periods and, on a busy machine, catches up
// late, so a sound can land in the file a little off the moment it was played.
constexpr double kMargin = 0.1;
// The sounds just before the options (the last bubble's pop) have this long to be over.
constexpr double kSettleSeconds = 0.4;
// What counts as hearing something: the quietest sound the game makes is well above this.
constexpr double kAudible = 0.01;

TEST(HearTheGameTest, ALevelStartPlaysItsMusic) {
    const Heard heard = Hear({}, "level");
    ASSERT_TRUE(heard.marks.count("level to"));
    const double rms = heard.RmsBetween(heard.At("level from") + kMargin, heard.At("level to"));
    EXPECT_GT(rms, kAudible);
    RecordProperty("rms", std::to_string(rms));
}

TEST(HearTheGameTest, ATappedOptionIsHeardOverSilentMusic) {
    Session run;
    run.musicVolume = 0;
    run.tapOption = true;
    const Heard heard = Hear(run, "option");
    ASSERT_TRUE(heard.marks.count("after tap to"));
    const double waiting =
        heard.RmsBetween(heard.At("options from") + kSettleSeconds, heard.At("options to"));
    const double tapped = heard.RmsBetween(heard.At("tap"), heard.At("after tap to"));
    EXPECT_LT(waiting, kAudible / 10) << "nothing plays while the options wait, with the music at 0; "
                                      << heard.Profile("level from", "after tap to");
    EXPECT_GT(tapped, kAudible);
    RecordProperty("rms_waiting", std::to_string(waiting));
    RecordProperty("rms_tapped", std::to_string(tapped));
}

TEST(HearTheGameTest, VolumesAtZeroAreSilence) {
    Session run;
    run.musicVolume = 0;
    run.effectsVolume = 0;
    run.tapOption = true;
    const Heard heard = Hear(run, "muted");
    ASSERT_TRUE(heard.marks.count("after tap to"));
    ASSERT_GT(heard.sound.FrameCount(), static_cast<std::size_t>(heard.sound.sampleRate))
        << "the writer ran for the whole run";
    EXPECT_EQ(heard.RmsBetween(0.0, 1e9), 0.0);
}

}  // namespace
