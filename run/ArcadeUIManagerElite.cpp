// The run display's elite bonus buttons, the slots of the running bonuses, the bonus banner,
// and the timed banners and warnings of the level.
#include <string>

#include "core/TextManager.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/ArcadeUIManager.h"
#include "run/WorldGenManager.h"

namespace {

bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

// A missing parent, too few children or a child without an Image all give null, so callers need a
// single test.
Image* ChildImage(GameObject* parent, size_t index) {
  if (!parent || parent->childCount() <= index) return nullptr;
  return parent->GetChild(index)->GetComponent<Image>();
}

// The position in this list is the elite button number, and for the first four also the index of
// icon, banner sprite and text code. Reordering it would tie buttons to other bonuses; adding a
// name also means changing the 7 in the two lookups below.
constexpr const char* kBonuses[] = {"Shield", "Chain", "Damage", "Drone", "Bomb", "Heal", "Special"};

}  // namespace

// Matches the exact spelling: "Drone" gives 3, and an unknown name gives -1.
int ArcadeUIManager::EliteButtonNumber(const std::string& bonus) {
  for (int i = 0; i < 7; ++i)
    if (bonus == kBonuses[i]) return i;
  return -1;
}

std::string ArcadeUIManager::EliteBonusName(int number) { return number >= 0 && number < 7 ? kBonuses[number] : ""; }

int ArcadeUIManager::BonusIconIndex(const std::string& bonus) {
  const int number = EliteButtonNumber(bonus);
  // Only numbers 0 to 3 have an icon. "Drone" gives 3, while "Bomb", number 4, gives -1 and so
  // gets neither slot nor banner.
  return number >= 0 && number <= 3 ? number : -1;
}

void ArcadeUIManager::DisplayEliteButton(int number) {
  if (number < 0 || static_cast<size_t>(number) >= EliteButtonBonus.size()) return;
  // A button already showing keeps its current countdown instead of starting a new one.
  if (!EliteButtonBonus[number] || Shown(EliteButtonBonus[number])) return;
  WorldGenManager* level = WorldGenManager::instance.get();
  // Button 1, the Chain bonus, also needs the level's permission; without a level it is refused.
  if (number == 1 && !(level && level->canUseEliteBoost)) return;
  // The timer list grows to the size of the button list on first use, which makes the indexing
  // below valid.
  if (routineButtonElite.size() < EliteButtonBonus.size()) routineButtonElite.resize(EliteButtonBonus.size());
  // A timer can outlast its button, since HideEliteBoostButton hides button 1 without stopping it.
  // If the button were hidden at 4 seconds and shown again at 6, the old timer would hide it at
  // 10, after 4 seconds instead of 10.
  StopTask(routineButtonElite[number]);
  routineButtonElite[number] = StartTask(ButtonEliteRoutine(number));
}

// Relies on the checks in DisplayEliteButton: the number is in range and the reference is filled.
Task ArcadeUIManager::ButtonEliteRoutine(int number) {
  Ref<GameObject> button = EliteButtonBonus[number];
  button->SetActive(true);
  if (button->childCount() > 1)
    if (auto* animator = button->GetChild(1)->GetComponent<Animator>()) animator->Rebind();
  // A press stops this task through CallDisplayEliteCurrentBonus, and then the hiding below does
  // not run.
  co_await WaitSeconds(10);
  Show(button, false);
}

void ArcadeUIManager::HideEliteBoostButton() {
  if (EliteButtonBonus.size() > 1 && Shown(EliteButtonBonus[1])) Show(EliteButtonBonus[1], false);
}

// A bonus without an icon skips the slot and the banner, but its button's timer is still stopped.
void ArcadeUIManager::CallDisplayEliteCurrentBonus(const std::string& bonusToCall) {
  const int icon = BonusIconIndex(bonusToCall);
  if (icon >= 0) {
    StartTask(SlotRoutine(icon));
    StartTask(BannerRoutine(icon));
  }
  // Only the pressed button's timer stops; the others keep counting.
  const int number = EliteButtonNumber(bonusToCall);
  if (number >= 0 && static_cast<size_t>(number) < routineButtonElite.size()) {
    StopTask(routineButtonElite[number]);
    // Cleared so that the list no longer refers to the stopped task.
    routineButtonElite[number] = {};
  }
}

void ArcadeUIManager::SayBonusName(GameObject* holder, int index) const {
  if (!holder || index < 0 || static_cast<size_t>(index) >= listOfBonusTextCodes.size()) return;
  if (Text* label = holder->GetComponentInChildren<Text>()) label->SetText(TextManager::GetText(listOfBonusTextCodes[index]));
}

Task ArcadeUIManager::SlotRoutine(int index) {
  TreeConverter* tree = TreeConverter::instance.get();
  // Without a tree the time is 0: the slot then shows for one step of 0.1 second and closes.
  float total = tree ? tree->eliteTimerBonus : 0;
  // Index 0, the Shield bonus, lasts half as long: a setting of 8 gives 4 seconds.
  if (index == 0) total /= 2;
  // Slot 1 when free, else slot 2 (a third bonus takes slot 2 over).
  const int slot = slotOwner_[1] == 0 ? 1 : 2;
  // The counter is raised before use, so ids start at 1 and 0 can mean a free slot.
  const uint64_t me = ++nextSlotOwner_;
  slotOwner_[slot] = me;
  if (slot == 1) bonus1alreadyRunning = true;
  Ref<GameObject> slotGO = slot == 1 ? currentBonusUI : currentBonusUI2;
  Show(slotGO, true);
  Ref<Image> gauge;
  if (GameObject* s = slotGO.get()) {
    if (Image* icon = ChildImage(s, 0); icon && static_cast<size_t>(index) < listOfBonusIcons.size())
      icon->SetSprite(listOfBonusIcons[index]);
    SayBonusName(s, index);
    // The gauge sits one level deeper than the icon: it is child 1 of the slot's child 1.
    if (s->childCount() > 1) gauge = ChildImage(s->GetChild(1), 1);
  }
  if (Image* g = gauge.get()) g->SetFillAmount(1);
  float remaining = total;
  while (remaining >= 0) {
    co_await WaitSeconds(0.1f);
    remaining -= 0.1f;
    // The share of time left, so 2 seconds out of 8 fill a quarter. The test avoids a division by
    // a total of 0.
    if (Image* g = gauge.get()) g->SetFillAmount(total > 0 ? remaining / total : 0);
  }
  // Only the routine that still owns its slot frees and hides it.
  if (slotOwner_[slot] != me) co_return;
  slotOwner_[slot] = 0;
  if (slot == 1) bonus1alreadyRunning = false;
  Show(slotGO, false);
}

Task ArcadeUIManager::BannerRoutine(int index) {
  Show(currentBonusTextGOParent, true);
  if (GameObject* banner = currentBonusTextGO.get()) {
    if (auto* image = banner->GetComponent<Image>(); image && static_cast<size_t>(index) < listOfBonusTextSprite.size())
      image->SetSprite(listOfBonusTextSprite[index]);
    SayBonusName(banner, index);
  }
  co_await WaitSeconds(2);
  Show(currentBonusTextGOParent, false);
}

// --- banners and warnings ---

void ArcadeUIManager::CallWarningUI() { StartTask("WarningUIRoutine", WarningUIRoutine()); }

Task ArcadeUIManager::WarningUIRoutine() {
  Show(warningGO, true);
  co_await WaitSeconds(3);
  if (GameObject* warning = warningGO.get())
    if (auto* animator = warning->GetComponent<Animator>()) animator->SetTrigger("WarningEnd");
  // Gives the closing animation half a second to play; hiding the object straight after the
  // trigger would cut it off.
  co_await WaitSeconds(0.5f);
  Show(warningGO, false);
}

void ArcadeUIManager::CallDisplayBiomeName(const std::string& biomeNameToDisplay) {
  // The name is written before the bar shows, so the previous one does not appear first.
  if (Text* text = BiomeTextBarText.get()) text->SetText(biomeNameToDisplay);
  StartTask("DisplayBiomeName", DisplayBiomeName());
}

Task ArcadeUIManager::DisplayBiomeName() {
  Show(BiomeTextBarGO, true);
  co_await WaitSeconds(3);
  Show(BiomeTextBarGO, false);
}

void ArcadeUIManager::CallDisplayStartMission() { StartTask("DisplayMissionStart", DisplayMissionStart()); }

Task ArcadeUIManager::DisplayMissionStart() {
  Show(MissionStartGO, true);
  co_await WaitSeconds(3);
  Show(MissionStartGO, false);
}
