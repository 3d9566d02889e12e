/*
 * Checks the order of lifecycle hooks by letting a component append a line to one shared event
 * list from each hook, then comparing that list with the expected sequence. Tests build objects,
 * advance frames with Step and read the list; it is emptied before each test, and again inside a
 * test when only later events matter. Creation and activation show up in the list at once, whereas
 * destruction and scene changes take effect during Step. A second component, which holds a static
 * handle to itself, covers singleton claims. The remaining tests cover cloning, lookup by name or
 * path, and reparenting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Singleton.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "support/HeadlessFixture.h"

namespace {
// Lives outside the components so that OnDestroy entries can still be read after the component
// that wrote them is gone.
std::vector<std::string> g_events;

// The label is read when a hook runs, not when the component is created, so changing it between
// hooks alters only the entries that follow.
class Recorder : public Component {
  GAME_COMPONENT(Recorder)
public:
  std::string label = "r";
  // Used by the clone test to see whether a copied reference points into the copy or still at the
  // original target.
  Ref<GameObject> other;
  void Awake() override { g_events.push_back(label + ".Awake"); }
  void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
  void Start() override { g_events.push_back(label + ".Start"); }
  void Update() override { g_events.push_back(label + ".Update"); }
  void LateUpdate() override { g_events.push_back(label + ".LateUpdate"); }
  void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
};

class Keeper : public Component {
  GAME_COMPONENT(Keeper)
public:
  // Being static, the handle outlives every scene and test; it has to read empty once its
  // component is destroyed, or be reset by hand.
  static Ref<Keeper> instance;
  void Awake() override { ClaimSingleton(instance, this); }
};
Ref<Keeper> Keeper::instance;

class LifecycleTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    // Clearing after the base set-up also drops anything logged during it.
    g_events.clear();
  }
};

// Drops each event that contains the fragment. Passing "Update" removes both "r.Update" and
// "r.LateUpdate", which lets a test ignore whether updates ran in the frame of a destroy.
std::vector<std::string> Without(const std::vector<std::string>& events, const std::string& fragment) {
  std::vector<std::string> out;
  for (const auto& e : events)
    if (e.find(fragment) == std::string::npos) out.push_back(e);
  return out;
}
}  // namespace

TEST_F(LifecycleTest, HooksRunInOrderAndStartPrecedesFirstUpdate) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>();
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));  // synchronously
  Step();
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
  g_events.clear();
  go->SetActive(false);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnDisable"}));
  Step();
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnDisable"}));  // no updates while inactive
  g_events.clear();
  // Switching back on logs only OnEnable: Awake has already run and is not repeated.
  go->SetActive(true);
  Destroy(go);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.OnEnable"}));  // destroy waits for the end of frame
  // Taken after Destroy but before the frame ends, while the component still exists, so the handle
  // must turn empty by itself during Step.
  Ref<Recorder> handle = r;
  Step();
  EXPECT_EQ(Without(g_events, "Update"), (std::vector<std::string>{"r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeStartsBeforeItsFirstUpdate) {
  GameObject* go = GameObject::Create("a");
  Step();
  // AddComponent has already run Awake and OnEnable under the default label when the new one is
  // assigned, hence "r." on the first two entries and "late." on the rest.
  go->AddComponent<Recorder>()->label = "late";
  Step();
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable", "late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveParentHidesChildUntilActivated) {
  GameObject* parent = GameObject::Create("parent");
  // Switched off before the child exists, so the child is never active in the hierarchy and its
  // Awake is held back rather than run and undone.
  parent->SetActive(false);
  GameObject* child = GameObject::Create("child", parent);
  child->AddComponent<Recorder>();
  EXPECT_TRUE(g_events.empty());
  // The child's own flag stays true; only the combined state, which includes its parents, is
  // false.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  // Moving under an inactive parent deactivates.
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  child->SetParent(hidden);
  EXPECT_EQ(g_events.back(), "r.OnDisable");
}

TEST_F(LifecycleTest, SceneBuildDefersHooksAndTeardownRunsThem) {
  SceneManager::RegisterBuilder("LifecycleScene", [](Scene&) {
    GameObject* go = GameObject::Create("built");
    auto* r = go->AddComponent<Recorder>();
    r->label = "configured";  // set before its Awake runs
  });
  SceneManager::RegisterBuilder("OtherScene", [](Scene&) { GameObject::Create("other"); });
  Load("LifecycleScene");
  // Hooks wait until the builder has returned, so both entries carry the configured label, unlike
  // a component added at run time. Start is still to come.
  EXPECT_EQ(g_events, (std::vector<std::string>{"configured.Awake", "configured.OnEnable"}));
  g_events.clear();
  SceneManager::LoadScene("OtherScene");
  EXPECT_NE(GameObject::Find("built"), nullptr);  // a single load takes effect at the end of the frame
  Step();
  // Start appears because the old scene still gets its frame before it is torn down.
  EXPECT_EQ(Without(g_events, "Update"), (std::vector<std::string>{"configured.Start", "configured.OnDisable", "configured.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("built"), nullptr);
  EXPECT_NE(GameObject::Find("other"), nullptr);
}

TEST_F(LifecycleTest, HandlesInStaticsReadEmptyAfterSceneLoadButKeptObjectsSurvive) {
  SceneManager::RegisterBuilder("KeepA", [](Scene&) {
    GameObject::Create("keeper")->AddComponent<Keeper>();
    GameObject* kept = GameObject::Create("kept");
    DontDestroyOnLoad(kept);
  });
  SceneManager::RegisterBuilder("KeepB", [](Scene&) {});
  Load("KeepA");
  ASSERT_TRUE(Keeper::instance);
  // Held across the load so that the last check can prove the same object survived, not a new one
  // with the same name.
  Ref<GameObject> kept = GameObject::Find("kept");
  SceneManager::LoadScene("KeepB");
  Step();
  // Nothing resets the static here; it reads empty because its object went away with the first
  // scene.
  EXPECT_FALSE(Keeper::instance);
  EXPECT_TRUE(kept);
  EXPECT_EQ(GameObject::Find("kept"), kept.get());
}

TEST_F(LifecycleTest, SingletonKeepsFirstAndLaterCopyDestroysItself) {
  GameObject* first = GameObject::Create("first");
  first->AddComponent<Keeper>();
  GameObject* second = GameObject::Create("second");
  second->AddComponent<Keeper>();
  // A handle is needed because the raw pointer dangles once Step has removed the second object.
  Ref<GameObject> secondRef = second;
  Step();
  EXPECT_EQ(Keeper::instance->gameObject(), first);
  EXPECT_FALSE(secondRef);
  Destroy(first);
  Step();
  EXPECT_FALSE(Keeper::instance);
  GameObject::Create("third")->AddComponent<Keeper>();
  EXPECT_EQ(Keeper::instance->gameObject()->name(), "third");
}

// A replacement made in the frame its owner is destroyed takes over; one made while the
// owner stays (or goes only later) destroys itself.
TEST_F(LifecycleTest, SingletonReplacementMadeInTheFrameOfItsOwnersDestroyClaims) {
  struct Case {
    const char* what;
    void (*destroyOwner)(GameObject& owner);
    bool replacementClaims;
  };
  const Case cases[] = {
      {"owner destroyed", [](GameObject& o) { Destroy(&o); }, true},
      {"owner's parent destroyed", [](GameObject& o) { Destroy(o.parent()); }, true},
      {"owner's component destroyed", [](GameObject& o) { Destroy(o.GetComponent<Keeper>()); }, true},
      {"owner destroyed later", [](GameObject& o) { Destroy(&o, 5); }, false},
      {"owner stays", [](GameObject&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once per test, not per case, so each pass must empty the world and the static
    // handle itself.
    Engine::Reset();
    Keeper::instance = nullptr;
    // The holder exists only so that one case can destroy the owner through its parent.
    GameObject* owner = GameObject::Create("owner", GameObject::Create("holder"));
    owner->AddComponent<Keeper>();
    Step();
    c.destroyOwner(*owner);
    // No Step separates this from destroyOwner, so the claim is made while the owner still exists
    // and is at most marked for destruction.
    GameObject* replacement = GameObject::Create("replacement");
    replacement->AddComponent<Keeper>();
    Ref<GameObject> replacementRef = replacement;
    Step();
    EXPECT_EQ(static_cast<bool>(replacementRef), c.replacementClaims);
    ASSERT_TRUE(Keeper::instance);
    EXPECT_EQ(Keeper::instance->gameObject()->name(), c.replacementClaims ? "replacement" : "owner");
  }
}

TEST_F(LifecycleTest, CloneCopiesComponentsAndRemapsInnerReferences) {
  GameObject* root = Templates::CreateEmpty("Ship");
  GameObject* turret = GameObject::Create("Turret", root);
  GameObject* outside = GameObject::Create("World");
  auto* onRoot = root->AddComponent<Recorder>();
  onRoot->label = "root";
  onRoot->other = turret;  // inside the tree
  auto* onTurret = turret->AddComponent<Recorder>();
  onTurret->label = "turret";
  onTurret->other = outside;  // outside the tree
  turret->transform().SetLocalPosition({1, 2, 0});
  g_events.clear();  // the outside object is live and woke up

  GameObject* copy = Instantiate(root, Vector3{10, 0, 0}, Quaternion::identity());
  EXPECT_EQ(copy->name(), "Ship(Clone)");
  // The copy wakes at once, parent before child, with each object's Awake and OnEnable paired.
  EXPECT_EQ(g_events, (std::vector<std::string>{"root.Awake", "root.OnEnable", "turret.Awake", "turret.OnEnable"}));
  auto* copiedRoot = copy->GetComponent<Recorder>();
  GameObject* copiedTurret = copy->FindChild("Turret");
  ASSERT_NE(copiedTurret, nullptr);
  // A reference to an object inside the copied tree is redirected to its copy; the next check
  // shows that one leading outside stays as it was.
  EXPECT_EQ(copiedRoot->other.get(), copiedTurret);
  EXPECT_EQ(copiedTurret->GetComponent<Recorder>()->other.get(), outside);
  // The turret keeps its local (1, 2, 0) under a root placed at (10, 0, 0), which gives (11, 2,
  // 0).
  EXPECT_EQ(copiedTurret->transform().position(), (Vector3{11, 2, 0}));
  EXPECT_FALSE(root->activeInHierarchy());  // templates never run

  // A live, modified, inactive object copies as it is, and stays inactive.
  copiedTurret->GetComponent<Recorder>()->label = "changed";
  copiedTurret->SetActive(false);
  g_events.clear();
  GameObject* second = Instantiate(copiedTurret);
  EXPECT_EQ(second->name(), "Turret(Clone)");  // children of a copy keep their names
  EXPECT_FALSE(second->activeSelf());
  EXPECT_TRUE(g_events.empty());
  // The copy was never active, so its first activation runs Awake too, with the label changed on
  // the live source.
  second->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"changed.Awake", "changed.OnEnable"}));
}

TEST_F(LifecycleTest, FindSearchesActiveObjectsAndPaths) {
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B", a);
  GameObject::Create("C", b)->SetTag("MainCamera");
  EXPECT_EQ(GameObject::Find("C")->parent(), b);
  EXPECT_EQ(GameObject::Find("A/B/C"), GameObject::MainCamera());
  // Switching off B hides C as well, so lookups by name and by tag both stop finding it.
  b->SetActive(false);
  EXPECT_EQ(GameObject::Find("C"), nullptr);
  EXPECT_EQ(GameObject::MainCamera(), nullptr);
  EXPECT_EQ(a->FindByPath("B/C")->name(), "C");  // inactive objects are still reachable by path
}

TEST_F(LifecycleTest, SetParentKeepsWorldPositionByDefault) {
  GameObject* parent = GameObject::Create("p");
  parent->transform().SetPosition({5, 0, 0});
  parent->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
  GameObject* child = GameObject::Create("c");
  // The child sits at (0, 1) from the parent. Undoing the parent's 90 degree turn makes that (1,
  // 0), the local x expected below.
  child->transform().SetPosition({5, 1, 0});
  child->SetParent(parent);
  EXPECT_NEAR(child->transform().position().x, 5, 1e-5);
  EXPECT_NEAR(child->transform().position().y, 1, 1e-5);
  EXPECT_NEAR(child->transform().localPosition().x, 1, 1e-5);
  // With false the local position is kept instead: local x of 1 becomes world x of 1. The child
  // rejoins the root objects after "p", so its index is 1.
  child->SetParent(nullptr, false);
  EXPECT_NEAR(child->transform().position().x, 1, 1e-5);
  EXPECT_EQ(child->GetSiblingIndex(), 1);
  child->SetAsFirstSibling();
  EXPECT_EQ(child->GetSiblingIndex(), 0);
}
