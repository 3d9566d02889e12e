/*
 * Drives buttons, input fields, sliders, toggles and images from code and checks what they report.
 * Buttons, fields and sliders can call an operation on a target object by name, and a probe
 * component on a controller object writes such calls into one shared list, whose order and
 * contents the tests compare. Code listeners are plain callbacks beside these bound calls. The
 * event system's selected object links the parts: a successful press or typing selects the widget,
 * and keyboard text goes to the selected field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/input/TextInput.h"
#include "support/HeadlessFixture.h"

namespace {
// Shared by the tests in this file and filled by the probe and by some listeners. SetUp clears it,
// or one test's calls would show up in the next.
std::vector<std::string> g_calls;

// Stands for the hub's interface controller, whose operations buttons call by name.
class MenuProbe : public Component {
  GAME_COMPONENT(MenuProbe)
public:
  void OpenPanel(const std::string& panel) {
    // Reads the selection at the moment of the call, so the logged text proves whether the button
    // was selected before its calls ran.
    GameObject* selected = EventSystem::currentSelectedGameObject();
    g_calls.push_back("OpenPanel(" + panel + ") selected=" + (selected ? selected->name() : "none"));
  }
  void BuyLife(int index) { g_calls.push_back("BuyLife(" + std::to_string(index) + ")"); }
  // A null object or one without an input field is logged as a question mark. Otherwise the
  // field's current text is logged, which shows that the text is already changed when the event
  // fires.
  void CheckName(GameObject* field) {
    auto* input = field ? field->GetComponent<InputField>() : nullptr;
    g_calls.push_back("CheckName(" + (input ? input->text() : std::string("?")) + ")");
  }
  // std::to_string writes six decimals, so 0.25 is logged as 0.250000.
  void ScrollTo(float value) { g_calls.push_back("ScrollTo(" + std::to_string(value) + ")"); }
};
// These lines make the methods reachable by the names that AddBound is given as strings. A name
// not registered this way, such as NoSuchOperation, is reported when the button is pressed.
GAME_OPERATION(MenuProbe, OpenPanel);
GAME_OPERATION(MenuProbe, BuyLife);
GAME_OPERATION(MenuProbe, CheckName);
GAME_OPERATION(MenuProbe, ScrollTo);

class UiWidgetTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    g_calls.clear();
    canvasObject = GameObject::Create("Canvas");
    canvas = canvasObject->AddComponent<Canvas>();
    controller = GameObject::Create("UIManager");
    controller->AddComponent<MenuProbe>();
  }
  // Puts the control on a new object under the canvas, with an Image beside it. Being under the
  // canvas matters to the test that disables the canvas to block a press.
  template <class T> T* Control(const std::string& name) {
    GameObject* go = GameObject::Create(name, canvasObject);
    go->AddComponent<Image>();
    return go->AddComponent<T>();
  }
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  GameObject* controller = nullptr;
};
}  // namespace

TEST_F(UiWidgetTest, PressSelectsTheButtonThenRunsBoundCallsInOrderThenListeners) {
  auto* button = Control<Button>("LifeShopButton");
  button->onClick.AddBound(controller, "OpenPanel", std::string("LifeShop"));
  button->onClick.AddListener([] { g_calls.push_back("listener"); });
  // Added after the listener but expected before it: bound calls run first, in the order they were
  // added, and listeners follow.
  button->onClick.AddBound(controller, "BuyLife", 2);

  EXPECT_TRUE(button->Press());
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), button->gameObject());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"OpenPanel(LifeShop) selected=LifeShopButton", "BuyLife(2)",
                                               "listener"}));
}

TEST_F(UiWidgetTest, ButtonThatCannotBePressedDoesNothing) {
  auto* other = Control<Button>("Other");
  auto* button = Control<Button>("Locked");
  button->onClick.AddBound(controller, "BuyLife", 0);
  // Gives the selection a known holder, so that a refused press that still moved the selection
  // would be noticed.
  other->Press();

  // Applies one obstacle, tries the press and takes the obstacle away again. The press that
  // succeeds at the end shows that nothing was left blocked.
  auto pressWhen = [&](auto&& setUp, auto&& undo) {
    setUp();
    EXPECT_FALSE(button->Press());
    undo();
  };
  pressWhen([&] { button->SetInteractable(false); }, [&] { button->SetInteractable(true); });
  pressWhen([&] { button->SetEnabled(false); }, [&] { button->SetEnabled(true); });
  pressWhen([&] { button->gameObject()->SetActive(false); }, [&] { button->gameObject()->SetActive(true); });
  pressWhen([&] { canvas->SetEnabled(false); }, [&] { canvas->SetEnabled(true); });  // hidden panel
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), other->gameObject());  // selection unchanged

  EXPECT_TRUE(button->Press());
  EXPECT_EQ(g_calls, std::vector<std::string>{"BuyLife(0)"});
}

TEST_F(UiWidgetTest, BoundCallsReportMissingTargetsAndWrongArguments) {
  auto* button = Control<Button>("Broken");
  GameObject* gone = GameObject::Create("Gone");
  button->onClick.AddBound(gone, "BuyLife", 1);
  button->onClick.AddBound(controller, "BuyLife", std::string("one"));  // wrong kind
  button->onClick.AddBound(controller, "NoSuchOperation");
  button->onClick.AddBound(controller, "BuyLife", 3);
  // The bound call outlives its target. After the Step the object is gone, and the press has to
  // find that out without stopping the calls behind it.
  Destroy(gone);
  Step();

  EXPECT_TRUE(button->Press());
  EXPECT_EQ(g_calls, std::vector<std::string>{"BuyLife(3)"});  // the rest still ran
  EXPECT_TRUE(log.Contains("has no target"));
  // One line for each of the three broken calls: the destroyed target, the string where an int is
  // needed and the unknown name.
  EXPECT_EQ(log.Lines().size(), 3u);
}

TEST_F(UiWidgetTest, CopiedButtonKeepsBoundCallsRemappedButNotCodeListeners) {
  GameObject* panel = GameObject::Create("Panel", canvasObject);
  auto* button = GameObject::Create("Toggle", panel)->AddComponent<Button>();
  GameObject* badge = GameObject::Create("Badge", panel);
  badge->AddComponent<MenuProbe>();
  button->onClick.AddBound(badge, "BuyLife", 7);
  button->onClick.AddBound(controller, "BuyLife", 8);
  button->onClick.AddListener([] { g_calls.push_back("listener"); });

  GameObject* copy = Instantiate(panel, canvasObject, false);
  auto* copied = copy->FindChild("Toggle")->GetComponent<Button>();
  // Asserted because the next lines index both calls.
  ASSERT_EQ(copied->onClick.boundCalls().size(), 2u);
  EXPECT_EQ(copied->onClick.boundCalls()[0].target.get(), copy->FindChild("Badge"));  // inside the copy
  EXPECT_EQ(copied->onClick.boundCalls()[1].target.get(), controller);               // outside: kept
  EXPECT_EQ(copied->onClick.listenerCount(), 0u);
  copied->Press();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"BuyLife(7)", "BuyLife(8)"}));
}

TEST_F(UiWidgetTest, InputFieldChangeCarriesTheFieldAndRespectsTheLimit) {
  auto* field = Control<InputField>("InputName");
  auto* label = GameObject::Create("Text", field->gameObject())->AddComponent<Text>();
  field->SetTextComponent(label);
  // The last member is false, so the stored argument, a reference to the field's own object, is
  // passed and not the new text. The slider test sets it to true with an empty argument to receive
  // the value.
  field->onValueChanged.AddBound({controller, "CheckName", Ref<GameObject>(field->gameObject()), false});
  field->SetCharacterLimit(4);

  // Characters are entered one at a time, each with its own event. The limit of 4 does not count
  // bytes, since é takes two in UTF-8, and the x is dropped without an event.
  EXPECT_TRUE(field->Type("Zoé!x"));
  EXPECT_EQ(field->text(), "Zoé!");
  EXPECT_EQ(label->text(), "Zoé!");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"CheckName(Z)", "CheckName(Zo)", "CheckName(Zoé)", "CheckName(Zoé!)"}));
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), field->gameObject());

  g_calls.clear();
  field->SetText("Zoé!");  // unchanged: no event
  EXPECT_TRUE(g_calls.empty());
  // The units are 1 + 2 + 1 = 4 up to b, so c and d are cut. The literal is split because a hex
  // escape takes in every hex digit after it, and b, c and d are hex digits.
  field->SetText("a\xF0\x9F\x98\x80" "bcd");  // an emoji is two UTF-16 units
  EXPECT_EQ(field->text(), "a\xF0\x9F\x98\x80" "b");
  field->SetCharacterLimit(2);
  EXPECT_EQ(field->text(), "a");  // never half a character
  field->SetTextWithoutNotify("xy");
  // The two events come from the emoji text and from the lowered limit that shortened it. The
  // unchanged text and the silent setter add none.
  EXPECT_EQ(g_calls.size(), 2u);

  field->SetInteractable(false);
  EXPECT_FALSE(field->Type("z"));
  EXPECT_EQ(field->text(), "xy");
}

// Caret positions count UTF-16 units. In the row that moves left over a pair, the caret goes from
// 3 to 1, past both halves at once, and typing z there leaves it at 2.
TEST_F(UiWidgetTest, InputFieldEditsAtItsCaretAndNeverSplitsAPair) {
  auto* field = Control<InputField>("InputName");
  const std::string smile = "\xF0\x9F\x98\x80";  // two UTF-16 units
  const struct {
    const char* what;
    std::string start;
    std::vector<InputField::Key> keys;
    std::string typed;
    std::string text;
    int caret;
  } cases[] = {
      {"typing at the end", "ab", {}, "c", "abc", 3},
      {"typing after Home", "ab", {InputField::Key::Home}, "x", "xab", 1},
      {"backspace at the end", "abc", {InputField::Key::Backspace}, "", "ab", 2},
      {"backspace over a pair", "a" + smile, {InputField::Key::Backspace}, "", "a", 1},
      {"backspace after a pair and a letter", smile + "b", {InputField::Key::Backspace, InputField::Key::Backspace},
       "", "", 0},
      {"left over a pair, then typing", "a" + smile, {InputField::Key::Left}, "z", "az" + smile, 2},
      {"right over a pair from the start", smile + "b", {InputField::Key::Home, InputField::Key::Right}, "", smile + "b",
       2},
      {"backspace at the start changes nothing", "ab", {InputField::Key::Home, InputField::Key::Backspace}, "", "ab",
       0},
      {"end after home", "ab", {InputField::Key::Home, InputField::Key::End}, "!", "ab!", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Setting the text leaves the caret at its end, which is where a row without a Home key
    // starts.
    field->SetText(c.start);
    // Edit returns true even where the key changes nothing, as with a backspace at the start.
    for (InputField::Key key : c.keys) EXPECT_TRUE(field->Edit(key));
    field->Type(c.typed);
    EXPECT_EQ(field->text(), c.text);
    EXPECT_EQ(field->caretPosition(), c.caret);
  }
  // A caret asked for inside a pair goes before it.
  field->SetText("a" + smile);
  // The letter is unit 0 and the pair is units 1 and 2, so position 2 would fall between its
  // halves.
  field->SetCaretPosition(2);
  EXPECT_EQ(field->caretPosition(), 1);
  // Typing into a full field at the caret stops at the limit.
  field->SetCharacterLimit(3);
  field->SetText("ab");
  field->SetCaretPosition(0);
  // One unit is free and the pair needs two. Typing stops there, so the x behind it is not entered
  // although it would fit.
  field->Type(smile + "x");
  EXPECT_EQ(field->text(), "ab");
  // The x takes the last free unit at caret 0, and the y finds the field full.
  field->Type("xy");
  EXPECT_EQ(field->text(), "xab");
}

TEST_F(UiWidgetTest, KeyboardTextReachesOnlyTheSelectedFieldAndEnterOnlyWhileUsable) {
  auto* field = Control<InputField>("InputName");
  auto* label = GameObject::Create("Text", field->gameObject())->AddComponent<Text>();
  field->SetTextComponent(label);
  int submits = 0;
  field->onSubmit.AddListener([&](InputField&) { ++submits; });
  EXPECT_FALSE(TextInput::Type("a"));  // nothing selected yet
  EXPECT_EQ(field->text(), "");
  EventSystem::SetSelectedGameObject(field->gameObject());
  EXPECT_TRUE(TextInput::Type("Ab"));
  // From the end of Ab the caret moves between the letters, and the backspace then removes the A.
  // That leaves b with the caret at 0, which is why the label shows the caret first.
  EXPECT_TRUE(TextInput::Press(TextInput::Key::Left));
  EXPECT_TRUE(TextInput::Press(TextInput::Key::Backspace));
  EXPECT_EQ(field->text(), "b");
  // The label is read after a Step, both here for the caret to show and below for it to go once
  // the selection is cleared. The field's own text does not contain the caret.
  Step();
  EXPECT_EQ(label->text(), std::string(InputField::kCaret) + "b");  // the caret shows while selected
  EXPECT_TRUE(TextInput::Press(TextInput::Key::Enter));
  EXPECT_EQ(submits, 1);
  // The field is still selected, so the refusals below come from its not being interactable.
  field->SetInteractable(false);
  EXPECT_FALSE(TextInput::Press(TextInput::Key::Enter));
  EXPECT_FALSE(TextInput::Type("z"));
  EXPECT_EQ(submits, 1);
  EventSystem::SetSelectedGameObject(nullptr);
  Step();
  EXPECT_EQ(label->text(), "b");
}

TEST_F(UiWidgetTest, SliderKeepsItsValueInBoundsAndReportsChanges) {
  auto* slider = Control<Slider>("SliderSwipe");
  BoundCall passValue{controller, "ScrollTo", {}, true};
  slider->onValueChanged.AddBound(passValue);
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

  slider->SetValue(0.25f);
  slider->SetValue(0.25f);
  // Held to the default upper bound of 1, which is what the listener receives. The repeated 0.25
  // before it and the silent 0.5 after it report nothing.
  slider->SetValue(3);
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 1}));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"ScrollTo(0.250000)", "ScrollTo(1.000000)"}));

  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  // The value becomes 2, and (2 - 0) / (10 - 0) gives the normalized 0.2.
  slider->SetValue(2.5f);
  EXPECT_EQ(slider->value(), 2.0f);  // half to even
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.2f);
  // Both bounds are now 10, so the value is pushed up to 10. The range has no width, and the
  // normalized value must be 0 and not the result of dividing zero by zero.
  slider->SetMinValue(10);
  EXPECT_EQ(slider->value(), 10.0f);
  EXPECT_EQ(slider->normalizedValue(), 0.0f);
}

TEST_F(UiWidgetTest, TogglePressFlipsItAndReportsTheState) {
  auto* toggle = Control<Toggle>("MusicSwitch");
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  // A new toggle is on, so the first press reports false. Press returns whether the press was
  // accepted, not the new state. Setting it on when it is already on reports nothing.
  EXPECT_TRUE(toggle->Press());
  EXPECT_TRUE(toggle->Press());
  toggle->SetIsOn(true);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(UiWidgetTest, ImageFillAndGraphicDefaults) {
  auto* image = GameObject::Create("Gauge", canvasObject)->AddComponent<Image>();
  EXPECT_NE(image->rectTransform(), nullptr);  // added with the widget
  EXPECT_TRUE(image->raycastTarget());
  EXPECT_FALSE(GameObject::Create("Label", canvasObject)->AddComponent<Text>()->raycastTarget());
  // Fill amounts are held between 0 and 1, so 1.5 is stored as 1 and -0.5 as 0.
  image->SetFillAmount(1.5f);
  EXPECT_EQ(image->fillAmount(), 1.0f);
  image->SetFillAmount(-0.5f);
  EXPECT_EQ(image->fillAmount(), 0.0f);
  EXPECT_TRUE(image->IsDrawn());
  // The image itself stays enabled: a disabled canvas above it is enough to stop it being drawn.
  canvas->SetEnabled(false);
  EXPECT_FALSE(image->IsDrawn());
}
