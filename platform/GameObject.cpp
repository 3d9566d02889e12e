/*
 * Builds, searches and rearranges the tree of scene objects: an object owns its children and
 * components, a scene owns its roots, and the pointers handed out are borrowed. Creating, copying
 * and moving follow one order: Attach hands over ownership, any pose is set, then Refresh settles
 * the active state and runs the hooks. Searches go depth first and pass over children marked
 * destroyed_, which can still be in their parent's list. Objects tagged as main camera are also
 * kept in one shared list, so MainCamera() walks the scenes only when several are reachable.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <utility>

#include "platform/Log.h"
#include "platform/ObjectLifecycle.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"

// Without `withTransform` the object starts with no components and transform_ stays null, so
// transform() must not be used on it until one is set.
GameObject::GameObject(std::string name, bool withTransform) : name_(std::move(name)) {
  if (withTransform) {
    // Room for the few components most objects get, so that adding them moves nothing.
    components_.reserve(4);
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    // Borrowed from components_, which owns it. Growth of the vector moves the unique_ptrs and not
    // the Transform, so the pointer stays valid.
    transform_ = t.get();
    components_.push_back(std::move(t));
  }
}

GameObject::~GameObject() {
  // Children and components go with their owner; their handles read empty from here on.
  children_.clear();
  // All are marked before clear() frees the first, so while one component's destructor runs, its
  // siblings already carry the mark.
  for (const auto& c : components_) c->castClass_ = ComponentClasses::kGoing;
  components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(std::move(name), true));
  GameObject* object = owned.get();
  ObjectLifecycle::Attach(std::move(owned), parent, parent ? nullptr : SceneManager::SceneForNewRoots());
  ObjectLifecycle::Refresh(*object);
  return object;
}

// Only the root's scene_ is asked, so the answer is null for a tree that is in no scene.
Scene* GameObject::scene() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->scene_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  ObjectLifecycle::Refresh(*this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  // A null parent counts as "no change" only for an object that is already a root of a scene.
  if (parent == parent_ && (parent || scene_)) return;
  // IsChildOf counts the object itself, so parenting to itself is refused too. A cycle would make
  // the walks up parent_, such as scene(), run forever.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("can't parent '", name_, "' under its own descendant '", parent->name_, "'");
    return;
  }
  // The world pose and the scene come from the present ancestors, so they are read before Detach
  // cuts the object off from them.
  const Vector3 position = transform_->position();
  const Quaternion rotation = transform_->rotation();
  const Vector3 scale = transform_->lossyScale();
  Scene* sceneBefore = scene();
  std::unique_ptr<GameObject> owned = ObjectLifecycle::Detach(*this);
  if (!owned) return;
  ObjectLifecycle::Attach(std::move(owned), parent, parent ? nullptr : (sceneBefore ? sceneBefore : SceneManager::SceneForNewRoots()));
  if (worldPositionStays) {
    transform_->SetPosition(position);
    transform_->SetRotation(rotation);
    const Vector3 parentScale = parent ? parent->transform().lossyScale() : Vector3::one();
    // Dividing by the new parent's scale keeps the world scale on each axis: 6 under a parent of 2
    // becomes a local 3. Where the parent's scale is 0 no local value could do that, so the world
    // value is stored as it is.
    transform_->SetLocalScale({parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                               parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                               parentScale.z != 0 ? scale.z / parentScale.z : scale.z});
  }
  // Comes after the pose is set, so hooks run from here see the object where it will stay.
  ObjectLifecycle::Refresh(*this);
}

GameObject* GameObject::ChildOutOfRange(size_t index) const {
  Log::Error("child index ", index, " out of range on '", name_, "' (", children_.size(), " children)");
  return nullptr;
}

// Among children of the same name the first in sibling order wins.
GameObject* GameObject::FindChild(const std::string& name) const {
  for (const auto& c : children_)
    if (!c->destroyed_ && c->name_ == name) return c.get();
  return nullptr;
}

GameObject* GameObject::FindByPath(const std::string& path) const {
  const GameObject* at = this;
  size_t start = 0;
  // "a/b" looks up "a" here, then "b" below it, and a missing part ends the loop with null.
  // `start` may equal the size, as after "a/": the last part is then empty and only matches a
  // child with an empty name.
  while (at && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    at = at->FindChild(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<GameObject*>(at);
}

// Counts places in the owning list, children marked destroyed_ included, so the index fits
// GetChild() but not always the list from Children().
int GameObject::GetSiblingIndex() const {
  const auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return;
  const int from = GetSiblingIndex();
  // The object is taken out before it is put back, so `to` is its final place: in A, B, C, moving
  // A to 1 leaves B, C and then gives B, A, C. The list holds at least this object, so the upper
  // bound is never below 0.
  const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  std::unique_ptr<GameObject> self = std::move((*list)[from]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + to, std::move(self));
}

// The large index is clamped to the last place.
void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

std::vector<GameObject*> GameObject::Children() const {
  std::vector<GameObject*> out;
  out.reserve(children_.size());
  for (const auto& c : children_)
    if (!c->destroyed_) out.push_back(c.get());
  return out;
}

Component* GameObject::AddComponentObject(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  // The stamp moves before the hooks run, so a search made from a hook doesn't take an answer kept
  // from before for a current one.
  NoteComponentsChanged();
  // On an inactive object neither hook runs here.
  if (activeInHierarchy_) {
    ObjectLifecycle::Awaken(*c);
    ObjectLifecycle::EnableComponent(*c);
  }
  return c;
}

// Returns true only with `firstOnly`; otherwise the result stays false all the way up, so the test
// on the children never cuts the walk short. An inactive starting object yields nothing unless
// `includeInactive` is set.
bool GameObject::CollectInChildren(std::vector<Component*>& out, bool includeInactive, bool (*match)(Component*),
                                   bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy_) return false;
  for (const auto& c : components_)
    if (!c->destroyed_ && match(c.get())) {
      out.push_back(c.get());
      if (firstOnly) return true;
    }
  for (const auto& child : children_)
    if (!child->destroyed_ && child->CollectInChildren(out, includeInactive, match, firstOnly)) return true;
  return false;
}

template <class Match>
GameObject* GameObject::FindBelow(GameObject* o, const Match& match) {
  // An inactive object rules out its whole subtree, so the children aren't visited.
  if (!o->activeInHierarchy_) return nullptr;
  if (match(*o)) return o;
  for (const auto& c : o->children_)
    if (!c->destroyed_)
      if (GameObject* f = FindBelow(c.get(), match)) return f;
  return nullptr;
}

template <class Match>
void GameObject::CollectBelow(GameObject* o, const Match& match, std::vector<GameObject*>& out) {
  if (!o->activeInHierarchy_) return;
  if (match(*o)) out.push_back(o);
  for (const auto& c : o->children_)
    if (!c->destroyed_) CollectBelow(c.get(), match, out);
}

std::vector<GameObject*> AllLoadedRootObjects() {
  std::vector<GameObject*> roots;
  for (Scene* scene : SceneManager::LoadedScenes())
    for (GameObject* r : scene->GetRootGameObjects()) roots.push_back(r);
  return roots;
}

GameObject* GameObject::Find(const std::string& name) {
  // A path "a/b" names a child below a root, as the editor writes them.
  const size_t slash = name.find('/');
  for (GameObject* root : AllLoadedRootObjects()) {
    if (slash != std::string::npos) {
      // In a path the first part must name a root: "a/b" tries "b" below each active root called
      // "a", and a root without it passes the search on to the next. A name without a slash
      // matches at any depth.
      if (root->activeInHierarchy() && root->name_ == name.substr(0, slash)) {
        GameObject* f = root->FindByPath(name.substr(slash + 1));
        // FindByPath also returns inactive children, so the active test is made here.
        if (f && f->activeInHierarchy()) return f;
      }
      continue;
    }
    if (GameObject* f = FindBelow(root, [&](const GameObject& o) { return o.name_ == name; })) return f;
  }
  return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  for (GameObject* root : AllLoadedRootObjects())
    if (GameObject* f = FindBelow(root, [&](const GameObject& o) { return o.tag_ == tag; })) return f;
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (GameObject* root : AllLoadedRootObjects()) CollectBelow(root, [&](const GameObject& o) { return o.tag_ == tag; }, out);
  return out;
}

namespace {
const char kMainCameraTag[] = "MainCamera";

// Every object given the main camera's tag, so that the main camera is found without a search
// of the scenes. Objects that lost the tag or are gone leave it when it is next read.
std::vector<Ref<GameObject>>& TaggedMainCameras() {
  static std::vector<Ref<GameObject>> tagged;
  return tagged;
}

void NoteTag(GameObject& o) {
  if (!o.CompareTag(kMainCameraTag)) return;
  // One entry for each object: a second would make MainCamera() count the same camera twice and
  // fall back to the full search.
  for (const Ref<GameObject>& ref : TaggedMainCameras())
    if (ref.get() == &o) return;
  TaggedMainCameras().emplace_back(&o);
}

// What a search of the loaded scenes would reach: active, and every parent active too.
bool Reachable(const GameObject& o) {
  const GameObject* at = &o;
  // The loop stops at the root, whose own flag is tested below together with its scene; a tree in
  // no scene is not reachable.
  for (; at->parent(); at = at->parent())
    if (!at->activeInHierarchy()) return false;
  const Scene* scene = at->scene();
  return at->activeInHierarchy() && scene && scene->isLoaded();
}
}  // namespace

void GameObject::SetTag(const std::string& tag) {
  // Stored first, because NoteTag reads the tag from the object.
  tag_ = tag;
  NoteTag(*this);
}

void GameObject::NoteTagOfCopy(GameObject& copy) { NoteTag(copy); }

GameObject* GameObject::MainCamera() {
  auto& tagged = TaggedMainCameras();
  // Also drops the empty handles, which the loop below relies on when it dereferences each one.
  std::erase_if(tagged, [](const Ref<GameObject>& ref) { return !ref || !ref->CompareTag(kMainCameraTag); });
  GameObject* found = nullptr;
  int reachable = 0;
  for (const Ref<GameObject>& ref : tagged)
    if (Reachable(*ref)) {
      found = ref.get();
      ++reachable;
    }
  // Two cameras tagged at once: the first in the scenes' order, as a search finds it.
  return reachable > 1 ? FindWithTag(kMainCameraTag) : found;
}

// --- copies and destruction --------------------------------------------------

namespace {
// Copies `original` under `parent` (or to the roots of the scene for new roots), lets `place`
// set its pose, then runs its creation and activation hooks.
template <class Place>
GameObject* CopyAndPlace(const GameObject* original, GameObject* parent, Place place) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is missing");
    return nullptr;
  }
  std::unique_ptr<GameObject> copy = ObjectLifecycle::CloneTree(*original);
  GameObject* object = copy.get();
  // Copying "Ship" gives "Ship(Clone)", and copying that gives "Ship(Clone)(Clone)".
  object->SetName(original->name() + "(Clone)");
  ObjectLifecycle::Attach(std::move(copy), parent, parent ? nullptr : SceneManager::SceneForNewRoots());
  // Runs after Attach, so a world pose is worked out against the new parent, and before Refresh,
  // so the hooks find it set.
  place(*object);
  ObjectLifecycle::Refresh(*object);
  return object;
}
}  // namespace

// Keeps the original's world pose, unlike the default of the overload that takes a parent.
GameObject* Instantiate(const GameObject* original) { return Instantiate(original, nullptr, true); }

GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays) {
  // A null original goes on only to be logged there; the lines below would dereference it.
  if (!original) return CopyAndPlace(original, parent, [](GameObject&) {});
  const Vector3 position = original->transform().position();
  const Quaternion rotation = original->transform().rotation();
  return CopyAndPlace(original, parent, [&](GameObject& o) {
    // Position and rotation only: unlike SetParent, this makes no correction for the parent's
    // scale.
    if (worldPositionStays) o.transform().SetPositionAndRotation(position, rotation);
  });
}

GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent) {
  return CopyAndPlace(original, parent,
                      [&](GameObject& o) { o.transform().SetPositionAndRotation(position, rotation); });
}

void Destroy(GameObject* object, float delay) { ObjectLifecycle::Schedule(object, delay); }
void Destroy(Component* component, float delay) { ObjectLifecycle::Schedule(component, delay); }

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->parent()) {
    Log::Warn("DontDestroyOnLoad only works for root objects: '", object->name(), "' is not one");
    return;
  }
  Scene* kept = SceneManager::KeptAcrossLoadsScene();
  if (object->scene() == kept) return;
  Scene* from = object->scene();
  // Asked while the object is still in `from`. An object in no scene doesn't count as being built,
  // so it is refreshed below.
  const bool building = from && !from->hooksLive();
  std::unique_ptr<GameObject> owned = ObjectLifecycle::Detach(*object);
  if (!owned) return;
  ObjectLifecycle::Attach(std::move(owned), nullptr, kept);
  // Moved out of a scene still being built: it goes live with that scene.
  if (!building) ObjectLifecycle::Refresh(*object);
}
