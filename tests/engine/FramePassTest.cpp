#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "support/TestEngine.h"

// The frame pass visits only the components that update, from a list kept in step with the screen's
// components: every change to them, even one made by an update in the middle of the pass, must show
// in the updates of that frame and the next as a pass over every component would show it.
namespace {

// Writes "frame:name" to the log at each update and runs its action once, in its first update.
class Part : public engine::Component {
public:
    Part(std::vector<std::string>& log, std::string name, std::function<void()> action = {})
        : log_(log), name_(std::move(name)), action_(std::move(action)) {}
    void Update() override {
        log_.push_back(std::to_string(GetEngine().Time().frameCount) + ":" + name_);
        if (action_) std::exchange(action_, {})();
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
    std::function<void()> action_;
};

// A part without an update of its own that may still fall asleep, which no idle frame may then pass.
class Dozer : public engine::Component {
public:
    void Doze() { Sleep(); }
};

struct PassCase {
    std::string name;
    // Builds the screen's parts into `log`; `engine` and `scene` are the test's.
    std::function<void(engine::Engine&, engine::Scene&, std::vector<std::string>&)> build;
    std::vector<std::string> updates;  // over the first three frames
};

void PrintTo(const PassCase& c, std::ostream* out) { *out << c.name; }

class FramePass : public ::testing::TestWithParam<PassCase> {};

TEST_P(FramePass, UpdatesWhatAPassOverEveryComponentWould) {
    TestEngine tester;
    std::vector<std::string> log;
    tester.engine.RegisterScene(1, [&](engine::Scene& scene) { GetParam().build(tester.engine, scene, log); });
    tester.engine.RegisterScene(2, [&](engine::Scene& scene) { scene.Add<Part>(log, "next"); });
    tester.engine.OpenScene(1);
    for (int i = 0; i < 3; ++i) tester.Frame();
    EXPECT_EQ(log, GetParam().updates);
}

const PassCase kPassCases[] = {
    {"APartAddedByAnUpdateUpdatesFromTheNextFrame",
     [](engine::Engine&, engine::Scene& scene, std::vector<std::string>& log) {
         scene.Add<Part>(log, "a", [&scene, &log] { scene.Add<Part>(log, "late"); });
         scene.Add<Part>(log, "b");
     },
     {"1:a", "1:b", "2:a", "2:b", "2:late", "3:a", "3:b", "3:late"}},
    {"APartDestroyedByAnEarlierOneIsNotUpdatedAgain",
     [](engine::Engine&, engine::Scene& scene, std::vector<std::string>& log) {
         auto doomed = std::make_shared<Part*>();
         scene.Add<Part>(log, "a", [&scene, doomed] { scene.Destroy(**doomed); });
         *doomed = &scene.Add<Part>(log, "doomed");
         scene.Add<Part>(log, "c");
     },
     {"1:a", "1:c", "2:a", "2:c", "3:a", "3:c"}},
    {"APartDestroyedByALaterOneHadItsUpdateInThatFrame",
     [](engine::Engine&, engine::Scene& scene, std::vector<std::string>& log) {
         Part& doomed = scene.Add<Part>(log, "doomed");
         scene.Add<Part>(log, "b", [&scene, &doomed] { scene.Destroy(doomed); });
     },
     {"1:doomed", "1:b", "2:b", "3:b"}},
    {"KeptPartsUpdateBeforeTheScreensWhenAddedAfterThem",
     [](engine::Engine& engine, engine::Scene& scene, std::vector<std::string>& log) {
         scene.Add<Part>(log, "screen", [&engine, &log] { engine.KeepAlive(std::make_unique<Part>(log, "kept")); });
     },
     {"1:screen", "2:kept", "2:screen", "3:kept", "3:screen"}},
    {"AScreenOpenedByAnUpdateEndsTheOldScreensPass",
     [](engine::Engine& engine, engine::Scene& scene, std::vector<std::string>& log) {
         scene.Add<Part>(log, "a", [&engine] { engine.OpenScene(2); });
         scene.Add<Part>(log, "b");
     },
     {"1:a", "2:next", "3:next"}},
};

INSTANTIATE_TEST_SUITE_P(Changes, FramePass, ::testing::ValuesIn(kPassCases),
                         [](const ::testing::TestParamInfo<PassCase>& info) { return info.param.name; });

TEST(FramePassIdle, APartWithoutUpdateThatFallsAsleepStopsIdleFrames) {
    TestEngine tester;
    tester.engine.SetUnobserved(true);
    Dozer* dozer = nullptr;
    tester.engine.RegisterScene(1, [&dozer](engine::Scene& scene) { dozer = &scene.Add<Dozer>(); });
    tester.engine.OpenScene(1);
    tester.Frame();  // its first update tells the pass it has none
    auto fewMore = [&tester](const engine::GameTime& time) { return time.frameCount < tester.engine.Time().frameCount + 5; };
    ASSERT_GT(tester.engine.IdleFrames(1.0f / 60, fewMore), 0);
    dozer->Doze();
    EXPECT_EQ(tester.engine.IdleFrames(1.0f / 60, fewMore), 0);
}

}  // namespace
