#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "support/TestEngine.h"

// A screen keeps what Find answered until its components change: each change must show in the next answer.
namespace {

class Marker : public engine::Component {};
class Special : public Marker {};
class Other : public engine::Component {};

// Looks for a Marker while it is destroyed, as a part that tells another it goes does.
class Goodbye : public engine::Component {
public:
    explicit Goodbye(Marker** seen) : seen_(seen) {}
    ~Goodbye() override { *seen_ = scene->Find<Marker>(); }
    engine::Scene* scene = nullptr;

private:
    Marker** seen_;
};

class SceneFind : public ::testing::Test {
protected:
    SceneFind() {
        tester.engine.RegisterScene(1, [](engine::Scene&) {});
        tester.engine.OpenScene(1);
    }
    engine::Scene& scene() { return *tester.engine.CurrentScene(); }
    TestEngine tester;
};

TEST_F(SceneFind, AComponentAddedAfterAMissIsFound) {
    scene().Add<Other>();
    EXPECT_EQ(scene().Find<Marker>(), nullptr);
    Special& special = scene().Add<Special>();
    EXPECT_EQ(scene().Find<Marker>(), &special);
    EXPECT_EQ(scene().Find<Special>(), &special);
    EXPECT_EQ(scene().Find<Other>(), scene().Components()[0].get());
}

TEST_F(SceneFind, ADestroyedComponentIsFoundUntilCollectedThenTheNextOneIs) {
    Marker& first = scene().Add<Marker>();
    Special& second = scene().Add<Special>();
    EXPECT_EQ(scene().Find<Marker>(), &first);
    scene().Destroy(first);
    EXPECT_EQ(scene().Find<Marker>(), &first);  // it goes at the end of the frame
    tester.Frame();
    EXPECT_EQ(scene().Find<Marker>(), &second);
    scene().Destroy(second);
    tester.Frame();
    EXPECT_EQ(scene().Find<Marker>(), nullptr);
}

TEST(SceneFindOnClose, ADestructorFindsOnlyWhatIsStillThere) {
    TestEngine tester;
    Marker* seen = reinterpret_cast<Marker*>(&tester);  // anything but what Find may answer
    tester.engine.RegisterScene(1, [&seen](engine::Scene& s) {
        s.Add<Goodbye>(&seen).scene = &s;
        s.Add<Marker>();
    });
    tester.engine.RegisterScene(2, [](engine::Scene&) {});
    tester.engine.OpenScene(1);
    ASSERT_NE(tester.engine.CurrentScene()->Find<Marker>(), nullptr);
    tester.engine.OpenScene(2);  // newest first: the marker is gone before the goodbye
    EXPECT_EQ(seen, nullptr);
}

}  // namespace
