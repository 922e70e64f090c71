/*
 * Turns a tap on a star into a rating: the row is cleared, then lit again up to the tapped star,
 * and the submit button appears. TotalStarGive carries the rating to Submit, which hands over to
 * the screen controller, and each new showing sets it back to 0.
 */
#include "ui/rate_us_control.h"

#include "engine/log.h"
#include "engine/particles.h"
#include "engine/ui.h"
#include "toolkit/pre_sounds.h"
#include "toolkit/pre_vibration.h"
#include "ui/ui_controller.h"

namespace {

constexpr int kStarsForStore = 3;

}  // namespace

void RateUsControl::OnEnable() {
  if (auto* submit = SubmitBtn.get()) submit->SetActive(false);
  for (std::size_t i = 0; i < Stars.size(); ++i) {
    // Leftovers of the last showing are cleared, not faded.
    if (auto* particles = sparkle(i)) particles->Stop(true);
    if (auto* star = Stars[i].get())
      if (auto* button = star->gameObject().GetComponent<eng::Button>()) button->interactable = true;
  }
  reset();
}

void RateUsControl::SetStar(int StarCount) {
  Larkspur::PreSounds::Play(0);
  Larkspur::PreVibration::VibrationType(1, false);
  // Clearing first lets a lower choice replace a higher one: after 5 and then 2, stars 3 to 5 are
  // white again. It also zeroes TotalStarGive, so the new count must be stored after it.
  reset();
  if (auto* submit = SubmitBtn.get()) submit->SetActive(true);
  for (int i = 0; i < StarCount && i < static_cast<int>(Stars.size()); ++i) {
    if (auto* particles = sparkle(static_cast<std::size_t>(i))) particles->Play();
    if (auto* star = Stars[static_cast<std::size_t>(i)].get()) star->sprite = GoldStar;
  }
  TotalStarGive = StarCount;
}

void RateUsControl::Submit() {
  auto* controller = UIController::instace.get();
  if (!controller) {
    eng::log::error("RateUsControl.Submit: no screen controller in the scene");
    return;
  }
  // Two stars only close the popup; three go to RateNow, which closes it as well.
  if (TotalStarGive < kStarsForStore)
    controller->Close_RateUs();
  else
    controller->RateNow();
}

void RateUsControl::reset() {
  for (auto& particles : Particles_Stars)
    if (auto* system = particles.get()) system->Stop();
  for (auto& star : Stars)
    if (auto* image = star.get()) image->sprite = WhiteStar;
  TotalStarGive = 0;
}

eng::ParticleSystem* RateUsControl::sparkle(std::size_t star) const {
  // A star without an entry in the particle list just has no sparkle.
  return star < Particles_Stars.size() ? Particles_Stars[star].get() : nullptr;
}
