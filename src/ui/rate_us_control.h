#pragma once
// The star picker of the rate-us popup: three stars or more lead to the store page, fewer
// just close the popup.
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/ref.h"

namespace eng {
class Image;
class ParticleSystem;
}  // namespace eng

class RateUsControl : public eng::Component {
 public:
  std::string WhiteStar;  // sprite of an unselected star
  std::string GoldStar;   // sprite of a selected star
  std::vector<eng::Ref<eng::Image>> Stars;  // left to right, each with a button
  std::vector<eng::Ref<eng::ParticleSystem>> Particles_Stars;  // one sparkle per star
  int TotalStarGive = 0;
  eng::Ref<eng::GameObject> SubmitBtn;

  // Each showing starts with no stars and no submit button.
  void OnEnable() override;
  // Bound to the star buttons: star i (from 1) passes i.
  void SetStar(int StarCount);
  void Submit();

 private:
  void reset();
  eng::ParticleSystem* sparkle(std::size_t star) const;
};
