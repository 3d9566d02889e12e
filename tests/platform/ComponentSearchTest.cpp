/*
 * Checks how components and objects are found in a tree: by class or interface, by name, path or
 * tag. The searches run on a small fixed tree, and their results are turned into strings of
 * labels, so that content and order are compared together. ComponentCast is held against
 * dynamic_cast, on whole objects and on one whose destruction is under way. Casts and searches are
 * repeated, and the tree is changed between searches, because what was learnt of a class must not
 * give stale answers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "support/HeadlessFixture.h"

namespace {
// Something a search may ask for that is not a component: it sits beside Component in the
// classes below, before it in one of them, so its part is found at an offset either way.
class Touchable {
public:
  virtual ~Touchable() = default;
  virtual std::string Label() const = 0;
};

class Part : public Component {
  GAME_COMPONENT(Part)
public:
  std::string label;
};
// Takes its label from Part and counts as a Part in searches, so looking for parts returns wheels
// as well.
class Wheel : public Part {
  GAME_COMPONENT(Wheel)
};
class Lamp : public Component {
  GAME_COMPONENT(Lamp)
public:
  std::string label;
};
class Knob : public Component, public Touchable {
  GAME_COMPONENT(Knob)
public:
  std::string label;
  std::string Label() const override { return label; }
};
class Pad : public Touchable, public Component {
  GAME_COMPONENT(Pad)
public:
  std::string label;
  std::string Label() const override { return label; }
};

template <class T>
T* Add(GameObject* o, const std::string& label) {
  T* t = o->AddComponent<T>();
  t->label = label;
  return t;
}

template <class T>
std::string LabelOf(const T* t) {
  // Touchable has no `label` field, only Label(). The branch must be `if constexpr`, since a plain
  // `if` would need both sides to compile for Touchable too. A search for const Touchable also
  // lands here, because the `const T*` parameter takes the const out of T.
  if constexpr (std::is_same_v<T, Touchable>)
    return t->Label();
  else
    return t->label;
}

template <class T>
std::string Labels(const std::vector<T*>& found) {
  std::string out;
  // Joins the labels in the order found, as in "w4 p4"; an empty result gives an empty string.
  for (const T* t : found) out += (out.empty() ? "" : " ") + LabelOf(t);
  return out;
}

template <class T>
std::string First(const T* t) {
  // Turns a null result into text, so that a search that finds nothing fits the same table of
  // expected strings.
  return t ? LabelOf(t) : "none";
}

// root [Part p0]
//   a [Wheel w1, Lamp l1]
//     a1, inactive [Part p2, Knob k2]
//   b [Knob k3]
//     b1 [Wheel w4, Pad d4, Part p4]
class ComponentSearchTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    root = GameObject::Create("root");
    a = GameObject::Create("a", root);
    a1 = GameObject::Create("a1", a);
    b = GameObject::Create("b", root);
    b1 = GameObject::Create("b1", b);
    Add<Part>(root, "p0");
    Add<Wheel>(a, "w1");
    Add<Lamp>(a, "l1");
    Add<Part>(a1, "p2");
    Add<Knob>(a1, "k2");
    // Only a1 is switched off, so p2 and k2 are the components that searches skip unless inactive
    // objects are asked for.
    a1->SetActive(false);
    Add<Knob>(b, "k3");
    // Components on one object are found in the order they were added, so these three lines fix
    // the order w4, d4, p4 that the tests expect.
    Add<Wheel>(b1, "w4");
    Add<Pad>(b1, "d4");
    Add<Part>(b1, "p4");
  }
  GameObject *root = nullptr, *a = nullptr, *a1 = nullptr, *b = nullptr, *b1 = nullptr;
};
}  // namespace

TEST_F(ComponentSearchTest, SearchesFindEveryMatchInDepthFirstOrder) {
  struct Case {
    const char* search;
    // Kept as a callable, so that each pass runs the search afresh instead of comparing a stored
    // result twice.
    std::function<std::string()> run;
    std::string expected;
  };
  // The walk goes root, a, a1, b, b1 and includes its starting object. For parts it meets p0, w1,
  // then p2 only if inactive objects count, then w4 and p4. Searches upwards also begin with the
  // object itself: the first wheel above b1 is its own w4, while the first knob is k3 on its
  // parent.
  const std::vector<Case> cases = {
      {"parts below root", [&] { return Labels(root->GetComponentsInChildren<Part>()); }, "p0 w1 w4 p4"},
      {"parts below root, inactive too", [&] { return Labels(root->GetComponentsInChildren<Part>(true)); },
       "p0 w1 p2 w4 p4"},
      {"wheels below root", [&] { return Labels(root->GetComponentsInChildren<Wheel>()); }, "w1 w4"},
      {"touchables below root", [&] { return Labels(root->GetComponentsInChildren<Touchable>()); }, "k3 d4"},
      {"touchables below root, inactive too", [&] { return Labels(root->GetComponentsInChildren<Touchable>(true)); },
       "k2 k3 d4"},
      {"lamps below b", [&] { return Labels(b->GetComponentsInChildren<Lamp>()); }, ""},
      {"parts on b1", [&] { return Labels(b1->GetComponents<Part>()); }, "w4 p4"},
      {"touchables on b1", [&] { return Labels(b1->GetComponents<Touchable>()); }, "d4"},
      {"const touchables on b1", [&] { return Labels(b1->GetComponents<const Touchable>()); }, "d4"},
      {"first part on b1", [&] { return First(b1->GetComponent<Part>()); }, "w4"},
      {"first touchable on b", [&] { return First(b->GetComponent<Touchable>()); }, "k3"},
      {"first lamp on b", [&] { return First(b->GetComponent<Lamp>()); }, "none"},
      {"first part below a", [&] { return First(a->GetComponentInChildren<Part>()); }, "w1"},
      {"first touchable below a", [&] { return First(a->GetComponentInChildren<Touchable>()); }, "none"},
      {"first touchable below a, inactive too", [&] { return First(a->GetComponentInChildren<Touchable>(true)); },
       "k2"},
      {"first touchable below root", [&] { return First(root->GetComponentInChildren<Touchable>()); }, "k3"},
      {"first wheel above b1", [&] { return First(b1->GetComponentInParent<Wheel>()); }, "w4"},
      {"first knob above b1", [&] { return First(b1->GetComponentInParent<Knob>()); }, "k3"},
      {"first lamp above b1", [&] { return First(b1->GetComponentInParent<Lamp>()); }, "none"},
      {"a knob in the scenes", [&] { return First(GameObject::FindObjectOfType<Knob>()); }, "k3"},
  };
  // Twice over: the second pass answers from what the first one learnt of each class.
  for (int pass = 0; pass < 2; ++pass)
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.search << ", pass " << pass;
}

TEST_F(ComponentSearchTest, TheCastPartIsTheLanguagesOnEveryObjectOfAClass) {
  // Touchable sits after Component in Knob and before it in Pad: its part is at a different
  // address from the component's, on either side of it.
  std::vector<Component*> all;
  // The objects are named directly, so the components of the inactive a1 are checked too.
  for (GameObject* o : {root, a, a1, b, b1})
    for (const auto& c : o->components()) all.push_back(c.get());
  for (int pass = 0; pass < 2; ++pass)
    for (Component* c : all) {
      // Both the address and a null have to agree: a Knob and a Pad give their Touchable part,
      // while a Lamp or a Part gives null.
      EXPECT_EQ(ComponentCast<Touchable>(c), dynamic_cast<Touchable*>(c)) << c->TypeName();
      EXPECT_EQ(ComponentCast<Part>(c), dynamic_cast<Part*>(c)) << c->TypeName();
      EXPECT_EQ(ComponentCast<Wheel>(c), dynamic_cast<Wheel*>(c)) << c->TypeName();
      EXPECT_EQ(ComponentCast<Component>(c), c);
    }
  EXPECT_EQ(ComponentCast<Touchable>(nullptr), nullptr);
}

TEST_F(ComponentSearchTest, SearchesFollowChangesMadeWithinTheFrame) {
  EXPECT_EQ(Labels(root->GetComponentsInChildren<Touchable>()), "k3 d4");
  a1->SetActive(true);
  // a1 comes before b in the walk, so k2 goes to the front.
  EXPECT_EQ(Labels(root->GetComponentsInChildren<Touchable>()), "k2 k3 d4");
  b->SetActive(false);
  // Switching b off hides d4 as well, which sits on its child b1.
  EXPECT_EQ(Labels(root->GetComponentsInChildren<Touchable>()), "k2");
  EXPECT_EQ(First(root->GetComponentInChildren<Wheel>()), "w1");
  Add<Pad>(root, "d0");
  // d0 sits on root itself, which the walk visits first, so it leads although it was added last.
  EXPECT_EQ(Labels(root->GetComponentsInChildren<Touchable>()), "d0 k2");
  b->SetActive(true);
  Destroy(b1);
  Step();
  // d4 went with b1, while k3 is back because b is active again.
  EXPECT_EQ(Labels(root->GetComponentsInChildren<Touchable>()), "d0 k2 k3");
  Destroy(a->GetComponent<Wheel>());
  Step();
  // No wheel is left: w4 went with b1 and w1 was destroyed just now. The removal of b1 took p4
  // too, which leaves p0 and p2 as the only parts.
  EXPECT_EQ(First(root->GetComponentInChildren<Wheel>()), "none");
  EXPECT_EQ(Labels(root->GetComponentsInChildren<Part>(true)), "p0 p2");
  // A new object of a class already searched for is found like the first.
  Add<Wheel>(GameObject::Create("c", a1), "w5");
  EXPECT_EQ(Labels(root->GetComponentsInChildren<Part>(true)), "p0 p2 w5");
}

TEST_F(ComponentSearchTest, OneWalkVisitsWhatTheSearchesFindInTheirOrder) {
  // A component is removed first, so that the walk and the searches have to agree after a removal
  // as well.
  Destroy(a->GetComponent<Lamp>());
  Step();
  for (const bool includeInactive : {false, true}) {
    std::vector<Component*> visited;
    root->ForEachComponentInChildren([&](Component& c) { visited.push_back(&c); }, includeInactive);
    // Every component matches a search for Component, so the two lists must be equal in content
    // and order.
    EXPECT_EQ(visited, root->GetComponentsInChildren<Component>(includeInactive)) << includeInactive;
    std::vector<Part*> parts;
    b1->ForEachComponent<Part>([&](Part& p) { parts.push_back(&p); });
    EXPECT_EQ(parts, b1->GetComponents<Part>());
  }
  std::vector<Component*> visited;
  a1->ForEachComponentInChildren([&](Component& c) { visited.push_back(&c); });
  EXPECT_TRUE(visited.empty());  // an inactive object's subtree is left out
}

namespace {
// A class whose base looks at the component while it is torn down, after the class's own part
// is gone: the language then answers for the base alone.
class Dial;
class Gauge : public Component {
  GAME_COMPONENT(Gauge)
public:
  ~Gauge() override;
  // Points to a string of the test's own, which must outlive the gauge because the destructor
  // writes to it.
  std::string* seen = nullptr;
};
class Dial : public Gauge {
  GAME_COMPONENT(Dial)
};
// When a Dial is destroyed, its own destructor has finished before this body runs, so the object
// is only a Gauge by now and the cast to Dial must give null. An answer remembered from the whole
// object would write "dial".
Gauge::~Gauge() {
  if (seen) *seen = ComponentCast<Dial>(this) ? "dial" : ComponentCast<Gauge>(this) ? "gauge" : "none";
}
}  // namespace

TEST_F(ComponentSearchTest, AComponentTornDownCastsAsTheLanguageSaysThen) {
  struct Case {
    const char* how;
    std::function<void(GameObject*, Component*)> tearDown;
  };
  const std::vector<Case> cases = {
      {"the component alone", [](GameObject*, Component* c) { Destroy(c); }},
      {"with its object", [](GameObject* o, Component*) { Destroy(o); }},
      {"with its object's parent", [](GameObject* o, Component*) { Destroy(o->parent()); }},
  };
  for (const Case& c : cases) {
    // The third way of tearing down destroys the holder itself, and Destroy is called on it again
    // below, so it is held by a Ref and not by a raw pointer.
    Ref<GameObject> holder = GameObject::Create("holder");
    GameObject* o = GameObject::Create("dial", holder.get());
    Dial* dial = o->AddComponent<Dial>();
    std::string seen;
    dial->seen = &seen;
    // Learnt while whole, from this object and from a copy of it.
    GameObject* copy = Instantiate(o);
    for (Component* whole : {static_cast<Component*>(dial), static_cast<Component*>(copy->GetComponent<Dial>())}) {
      EXPECT_EQ(ComponentCast<Gauge>(whole), dynamic_cast<Gauge*>(whole)) << c.how;
      EXPECT_EQ(ComponentCast<Dial>(whole), dynamic_cast<Dial*>(whole)) << c.how;
      // Part is no base of Dial, so a negative answer is asked for as well while the object is
      // whole.
      EXPECT_EQ(ComponentCast<Part>(whole), nullptr) << c.how;
    }
    c.tearDown(o, dial);
    Step();
    // An empty string here would mean that the destructor had not run by the end of the step.
    EXPECT_EQ(seen, "gauge") << c.how;
    Destroy(holder.get());
    Destroy(copy);
    Step();
  }
}

TEST_F(ComponentSearchTest, FindsTheFirstActiveObjectOfTheScenesInDepthFirstOrder) {
  // root/a/a1 (inactive) and root/b/b1 as set up; more objects of the same names and tags.
  GameObject* second = GameObject::Create("b1");  // a later root of the same name
  GameObject* deep = GameObject::Create("c", a1);  // below the inactive a1
  // `deep` comes earlier in the walk but lies below the inactive a1, so a search for "c" or for
  // the tag passes over it and arrives at this one.
  GameObject* shallow = GameObject::Create("c", b);
  deep->SetTag("Player");
  shallow->SetTag("Player");
  second->SetTag("Player");
  b->SetTag("Finish");
  struct Case {
    const char* search;
    std::function<GameObject*()> run;
    GameObject* expected;
  };
  // An object counts only if its parents are active too. "b1" gives the one below b, because the
  // whole tree under root is walked before the later root `second`.
  const std::vector<Case> cases = {
      {"a name below two levels", [] { return GameObject::Find("b1"); }, b1},
      {"a name under an inactive object only", [] { return GameObject::Find("a1"); }, nullptr},
      {"a name with an inactive copy first", [] { return GameObject::Find("c"); }, shallow},
      {"a path", [] { return GameObject::Find("root/b/c"); }, shallow},
      {"a path through an inactive object", [] { return GameObject::Find("root/a/a1"); }, nullptr},
      {"a missing name", [] { return GameObject::Find("nobody"); }, nullptr},
      {"a tag", [] { return GameObject::FindWithTag("Player"); }, shallow},
      {"a tag held once", [] { return GameObject::FindWithTag("Finish"); }, b},
      {"a tag nobody holds", [] { return GameObject::FindWithTag("Respawn"); }, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.search;
  // Three objects carry the tag, but `deep` is left out for its inactive parent. The rest come in
  // walk order.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{shallow, second}));
  b->SetActive(false);
  // With b off, its child b1 no longer counts, so the later root of the same name is found.
  EXPECT_EQ(GameObject::Find("b1"), second);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), std::vector<GameObject*>{second});
}
