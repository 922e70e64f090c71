/*
 * Checks the colour-tag helpers by the log lines the fixture captured, and the transform helpers
 * by parent, position and scale read back from the objects. The parenting test is one chain: the
 * holder that MakeChild leaves between item and shelf is the one UnChildIt is then given, so its
 * steps depend on their order.
 */
#include "toolkit/echo.h"
#include "toolkit/extension_method.h"
#include "toolkit/toolkit_test_support.h"

namespace {

using Larkspur::Echo;
using Larkspur::ExtensionMethod;

TEST_F(ToolkitTest, EchoWrapsLinesInColourTags) {
  Echo::EchoWhite("plain");
  Echo::EchoRed("a");
  Echo::EchoYellow("b");
  Echo::EchoGreen("c");
  Echo::EchoBlue("d");
  Echo::EchoBlack("e");
  std::vector<std::string> written;
  for (auto& entry : lines) written.push_back(entry.second);
  EXPECT_EQ(written, (std::vector<std::string>{"plain", "<color=red>a</color>", "<color=yellow>b</color>",
                                               "<color=green>c</color>", "<color=blue>d</color>",
                                               "<color=black>e</color>"}));
}

TEST_F(ToolkitTest, MakeChildAndUnChildItKeepTheWorldPositionAndRemoveTheHolder) {
  auto shelf = eng::GameObject::Create("Shelf");
  shelf->setPosition({10, 0, 0});
  auto item = eng::GameObject::Create("Item");
  item->setPosition({1, 2, 0});

  ExtensionMethod::MakeChild(*item, nullptr, shelf.get(), true, {3, 3, 0});
  auto* holder = item->parent();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->name, "Temp Holder");
  EXPECT_EQ(holder->parent(), shelf.get());
  EXPECT_EQ(holder->position(), (eng::Vec3{3, 3, 0}));
  // With an unrotated, unscaled holder at (3, 3, 0), keeping world (1, 2, 0) means a local offset
  // of (-2, -1, 0).
  EXPECT_EQ(item->position(), (eng::Vec3{1, 2, 0}));

  // Taken while the holder is alive; it reads false once the object is destroyed, which the raw
  // pointer could not show.
  eng::Ref<eng::GameObject> holderRef(holder);
  ExtensionMethod::UnChildIt(*item, holder, shelf.get(), false);
  engine.step(kFrame);
  EXPECT_EQ(item->parent(), shelf.get());
  EXPECT_EQ(item->position(), (eng::Vec3{1, 2, 0}));
  EXPECT_FALSE(holderRef);

  ExtensionMethod::UnChildIt(*item, nullptr, nullptr, false);  // no holder: nothing moves
  EXPECT_EQ(item->parent(), shelf.get());
}

TEST_F(ToolkitTest, ResetTranformSetsTheSmallAuthoringScale) {
  auto item = eng::GameObject::Create("Item");
  item->setLocalPosition({4, 5, 6});
  ExtensionMethod::ResetTranform(*item);
  EXPECT_EQ(item->localPosition(), (eng::Vec3{0, 0, 0}));
  EXPECT_EQ(item->localScale(), (eng::Vec3{0.004f, 0.004000001f, 0.004f}));
}

}  // namespace
