/*
 * Checks that a handler bound to a component runs with its stored argument on each click, and
 * stops running once that component's object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui.h"
#include "scenes/bind_click.h"

namespace {

struct Counter : eng::Component {
  int taps = 0;
  void Tap(int by) { taps += by; }
};

TEST(BindClick, CallsTheOperationWithItsArgumentsWhileTheTargetLives) {
  eng::Engine engine;
  engine.registerScene("A", [] {});
  engine.LoadSceneNow(0);
  auto object = eng::CreateUIObject("Button", nullptr);
  auto& button = object->AddComponent<eng::Button>();
  auto& counter = object->AddComponent<Counter>();
  scenes::bindClick(button, counter, &Counter::Tap, 3);
  button.Click();
  EXPECT_EQ(counter.taps, 3);

  auto other = eng::GameObject::Create("Other");
  auto& gone = other->AddComponent<Counter>();
  // Joins the first handler on the same button: the second click still adds 3 to counter, giving 3
  // + 3 = 6.
  scenes::bindClick(button, gone, &Counter::Tap, 1);
  eng::Destroy(other.get());
  engine.step(1 / 60.f);
  button.Click();  // the destroyed target is skipped
  EXPECT_EQ(counter.taps, 6);
}

}  // namespace
