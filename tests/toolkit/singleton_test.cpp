#include "toolkit/singleton.h"

#include "engine/check.h"
#include "toolkit/toolkit_test_support.h"

namespace Larkspur {
// Namespaced on purpose: the created object must carry the plain class name.
class Announcer : public Singleton<Announcer> {};
}  // namespace Larkspur

namespace {

using Larkspur::Announcer;

TEST_F(ToolkitTest, SingletonKeepsTheFirstOfTwoAndLogsTheDuplicateOnce) {
  auto& first = eng::GameObject::Create("A")->AddComponent<Announcer>();
  eng::GameObject::Create("B")->AddComponent<Announcer>();
  EXPECT_EQ(Announcer::Instance(), &first);
  // The second lookup must not log again, which the single error below confirms.
  EXPECT_EQ(Announcer::Instance(), &first);
  EXPECT_EQ(errors(), std::vector<std::string>{"There is more than one Announcer in the scene."});
}

// A release build says so and plays on with an object of its own; checked builds stop.
TEST_F(ToolkitTest, SingletonWithNothingWiredIsAWiringErrorAndADestroyedOneIsFoundAgain) {
  auto hidden = eng::GameObject::Create("Hidden");
  hidden->AddComponent<Announcer>();
  hidden->SetActive(false);  // inactive objects are not found
  {
    eng::check::Capture capture;
    auto* standIn = Announcer::Instance();
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(capture.count(), 1);
    EXPECT_NE(capture.last().find("no Announcer is wired in the scene"), std::string::npos) << capture.last();
    EXPECT_EQ(standIn->gameObject().name, "_Announcer");
    EXPECT_EQ(Announcer::Instance(), standIn);
    EXPECT_EQ(capture.count(), 1);
    eng::Destroy(&standIn->gameObject());
    engine.step(kFrame);
  }
  auto& wired = eng::GameObject::Create("Wired")->AddComponent<Announcer>();
  EXPECT_EQ(Announcer::Instance(), &wired);
  EXPECT_TRUE(errors().empty());
}

}  // namespace
