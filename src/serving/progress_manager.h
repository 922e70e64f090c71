#pragma once
// The progress bar of the main menu: each served order fills one step, and every third order
// raises the progress level, with its popup and the announcement of a new food at levels 3 to 6.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"
#include "engine/sequence.h"
#include "toolkit/singleton.h"

namespace eng {
class Label;
class ParticleSystem;
class PopupAnimator;
class Slider;
}  // namespace eng
class StateLock;

class ProgressManager : public Larkspur::Singleton<ProgressManager> {
 public:
  eng::Ref<eng::GameObject> barPopup;  // the bar's frame, enlarged while the bar fills
  eng::Ref<eng::Slider> progressBar;
  float progressBarSpeed = 1;  // seconds to fill one step
  float startingValue = 0;
  float endingValue = 0;
  eng::Ref<eng::ParticleSystem> particleBar;
  eng::Ref<eng::Label> txBarLevel;
  eng::Ref<eng::PopupAnimator> levelPopup;
  eng::Ref<eng::ParticleSystem> particlesConfit;  // plays with the popup by its own setting
  eng::Ref<eng::Label> txLevelPop;
  float totalOderProgress = 3;  // the bar's maximum
  eng::Ref<eng::Label> txLevel, txOrder;
  std::vector<eng::Ref<StateLock>> stateLocks;  // the shop's level locks, refreshed after a level-up

  // The food announced on reaching `level`, or -1 when that level announces none.
  static int FoodAnnouncedAt(int level);
  // "Level 3": how the bar and the level-up popup write a level.
  static std::string levelText(int level);

  void Awake() override;
  void Start() override;
  void Update() override;

  // Counts the served order waiting in "AllowProgressBar", if any.
  void AddProgress();

 private:
  void fillEnded(bool levelled);
  void levelUp();
  static eng::Sequence levelEffect(eng::Ref<ProgressManager> self);
};
