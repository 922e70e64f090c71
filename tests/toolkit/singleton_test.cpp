/*
 * Checks how Instance() picks its object: the first of several active ones, or a newly created one
 * when it finds none. The created object's name is an underscore and the class name without its
 * namespace.
 */
#include "toolkit/singleton.h"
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

TEST_F(ToolkitTest, SingletonCreatesItsObjectWhenNoneIsActiveAndAgainAfterDestruction) {
  auto hidden = eng::GameObject::Create("Hidden");
  hidden->AddComponent<Announcer>();
  hidden->SetActive(false);  // inactive objects are not found

  auto* created = Announcer::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->gameObject().name, "_Announcer");
  EXPECT_EQ(Announcer::Instance(), created);

  eng::Destroy(&created->gameObject());
  // The step lets the destruction take effect before the next lookup.
  engine.step(kFrame);
  auto* again = Announcer::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, created);
  // One is found, although the hidden object still holds an Announcer too.
  EXPECT_EQ(engine.FindObjectsOfType<Announcer>().size(), 1u);
  EXPECT_TRUE(errors().empty());
}

}  // namespace
