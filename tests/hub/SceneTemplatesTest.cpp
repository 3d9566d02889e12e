// The hub's and the run's templates built ahead of the first scene that copies them: built
// without a trace in play, the same as built on first use, and all a scene switch needs.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "content/SceneTemplates.h"
#include "hub/Loader.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "tests/hub/LoaderTestFixture.h"

namespace {

class SceneTemplatesTest : public HubLoadingTest {
protected:
  // A template's whole tree: names, flags, components and local poses, depth first.
  static std::string Describe(const GameObject& o, int depth = 0) {
    std::ostringstream out;
    const Vector3 p = o.transform().localPosition();
    out << std::string(depth, ' ') << o.name() << (o.activeSelf() ? "" : " (off)") << " " << o.tag() << " "
        << o.layer() << " @" << p.x << "," << p.y << "," << p.z << " [";
    for (const auto& c : o.components()) out << c->TypeName() << (c->enabled() ? " " : "(off) ");
    out << "]\n";
    for (size_t i = 0; i < o.childCount(); ++i) out << Describe(*o.GetChild(i), depth + 1);
    return out.str();
  }
  static std::map<std::string, std::string> DescribeRoots() {
    std::map<std::string, std::string> trees;
    for (const char* name : SceneTemplates::Roots()) trees[name] = Describe(*Templates::Get(name));
    return trees;
  }
  static size_t ObjectsInLoadedScenes() {
    size_t roots = 0;
    for (Scene* scene : SceneManager::LoadedScenes()) roots += scene->rootCount();
    return roots;
  }
  // The title, its loading played out, then the hub loaded to its end.
  void PlayTitleThenHub() {
    Load("StartScene");
    Step(30);
    Loader* hub = LoadHub();
    ASSERT_NE(hub, nullptr);
    TraceLoading(hub);
    ASSERT_TRUE(GameObject::FindObjectOfType<Loader>()->loadingFinished());
  }
};

// Building ahead draws no random number, prints nothing and puts nothing into the scenes.
TEST_F(SceneTemplatesTest, BuildingAheadLeavesNoTraceInPlay) {
  Load("StartScene");
  Random::Seed(41);
  const RandomState before = Random::state();
  const size_t lines = log.Lines().size(), objects = ObjectsInLoadedScenes(), built = Templates::BuiltCount();
  SceneTemplates::BuildAhead();
  const RandomState after = Random::state();
  EXPECT_TRUE(before.s0 == after.s0 && before.s1 == after.s1 && before.s2 == after.s2 && before.s3 == after.s3);
  EXPECT_EQ(log.Lines().size(), lines);
  EXPECT_EQ(ObjectsInLoadedScenes(), objects);
  // The roots bring the templates they hold with them: weapons, hulls, enemies, effects.
  EXPECT_GT(Templates::BuiltCount(), built + 100);
  for (const char* name : SceneTemplates::Roots()) {
    SCOPED_TRACE(name);
    GameObject* root = Templates::Get(name);
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->activeInHierarchy());
  }
  // A second call builds nothing more.
  const size_t all = Templates::BuiltCount();
  SceneTemplates::BuildAhead();
  EXPECT_EQ(Templates::BuiltCount(), all);
}

// Whichever scene a session starts in, once built ahead neither the hub (loaded twice, the
// second time left at once for a run) nor the run builds another template.
TEST_F(SceneTemplatesTest, NoSceneSwitchBuildsATemplateOnceBuiltAhead) {
  for (const char* start : {"StartScene", "ArcadeScene", "IdleScene"}) {
    SCOPED_TRACE(start);
    Engine::Reset();
    Load(start);
    SceneTemplates::BuildAhead();
    const size_t built = Templates::BuiltCount();
    Loader* hub = LoadHub();
    ASSERT_NE(hub, nullptr);
    TraceLoading(hub);
    EXPECT_EQ(Templates::BuiltCount(), built) << "the hub";
    Load("ArcadeScene");
    Step(60);
    EXPECT_EQ(Templates::BuiltCount(), built) << "the run";
    LoadHub();
    Step();
    Load("ArcadeScene");
    Step();
    EXPECT_EQ(Templates::BuiltCount(), built) << "the hub left while loading";
  }
}

// A template built ahead, after the title scene, is the very tree the hub's switch would
// have built on first use.
TEST_F(SceneTemplatesTest, ATemplateBuiltAheadIsTheOneBuiltOnFirstUse) {
  PlayTitleThenHub();
  const std::map<std::string, std::string> onFirstUse = DescribeRoots();

  Engine::Reset();
  Load("StartScene");
  SceneTemplates::BuildAhead();
  const std::map<std::string, std::string> ahead = DescribeRoots();
  for (const auto& [name, tree] : onFirstUse) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ahead.at(name), tree);
  }
}

}  // namespace
