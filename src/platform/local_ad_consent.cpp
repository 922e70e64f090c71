// The local consent form: asked once, its answer kept in the network's state file.
#include <utility>

#include "engine/log.h"
#include "engine/ui.h"
#include "engine/ui_tree.h"
#include "platform/local_ad_card.h"
#include "platform/local_ad_shared.h"
#include "platform/overlay_ui.h"

namespace local_ads {
namespace {

constexpr eng::Vec2 kFormSize{960, 1100};

// Works out the consent status from the settings and the kept answer, and puts up the form only
// when neither settles the matter. The answer lives in the state shared with the network, so
// nothing is cached here.
class LocalConsent final : public ConsentGatherer {
 public:
  explicit LocalConsent(std::shared_ptr<LocalAdNetwork::Shared> shared) : shared_(std::move(shared)) {}

  ConsentStatus status() const override {
    // The setting outranks a kept answer: with NotRequired even an earlier refusal no longer
    // counts.
    if (shared_->settings.consent == AdSettings::Consent::NotRequired) return ConsentStatus::NotRequired;
    // A refusal reads as Required, the same as no answer yet; only Agreed gives Obtained.
    return shared_->state.consent == LocalAdState::Answer::Agreed ? ConsentStatus::Obtained : ConsentStatus::Required;
  }

  // The order of the checks decides the result. A configured error wins even where no consent is
  // needed, and a kept answer of either kind ends the call without an error, offline too. Only an
  // unanswered, online install gets the form.
  void gather(std::function<void(std::optional<std::string>)> done) override {
    const auto& settings = shared_->settings;
    if (!settings.consentError.empty()) {
      later(0, [done, error = settings.consentError] { done(error); });
      return;
    }
    if (settings.consent == AdSettings::Consent::NotRequired || shared_->state.consent != LocalAdState::Answer::None) {
      later(0, [done] { done(std::nullopt); });
      return;
    }
    // Nothing is stored on this path, so the question stays open and a later call can still ask
    // it.
    if (shared_->offline) {  // the form comes from the network
      later(0, [done] { done(std::string(LocalAdNetwork::kOfflineError)); });
      return;
    }
    showForm(std::move(done));
  }

 private:
  void showForm(std::function<void(std::optional<std::string>)> done) {
    auto& root = overlay::canvas("ConsentForm", overlay::kFormsOrder, true);
    const eng::Subtree form = eng::instantiate(root, eng::GroupDef{.name = "Form", .place = eng::kFullScreen, .children = {
        overlay::blocker(),
        eng::ImageDef{.name = "Panel", .art = "panel", .place = {eng::kCentre, {}, kFormSize}, .preserveAspect = false,
                      .children = {
            eng::LabelDef{.name = "Title", .text = "Ads in this game", .fontSize = 80,
                          .place = {eng::kTop, {0, -70}, {820, 120}}, .color = overlay::kInk},
            eng::LabelDef{.name = "Text",
                          .text = "This free game shows ads made for children. May our ad partners use this device's "
                                  "data to count and limit them? You can answer later in a new install.",
                          .fontSize = 46, .place = {eng::kCentre, {0, 90}, {800, 520}}, .color = overlay::kInk},
            eng::ButtonDef{.name = "ConsentAgree", .face = "button_green", .icon = "icon_tick", .caption = "Agree",
                           .place = {eng::kBottom, {-210, 110}, {380, 150}}},
            eng::ButtonDef{.name = "ConsentDecline", .face = "button_orange", .caption = "No, thanks",
                           .place = {eng::kBottom, {210, 110}, {380, 150}}}}}}});
    // Both buttons share this one handler. It holds the state weakly, so an open form does not
    // keep it alive: if the network is gone by the time of the tap, the answer is not stored, but
    // the form still goes and `done` still runs.
    auto answer = [weak = std::weak_ptr(shared_), open = eng::Ref<eng::GameObject>(&root), done](bool agreed) {
      // Destroys the whole canvas made for the form, its blocker included, not just the panel.
      if (auto* shown = open.get()) eng::Destroy(shown);
      if (auto shared = weak.lock()) {
        shared->state.consent = agreed ? LocalAdState::Answer::Agreed : LocalAdState::Answer::Declined;
        shared->save();
      }
      eng::log::info(std::string("local ads: consent ") + (agreed ? "agreed" : "declined"));
      // Declining is no error: `done` gets nullopt for both answers, and the caller must read
      // status() to tell them apart.
      if (done) done(std::nullopt);
    };
    form.root().AddComponent<eng::TouchShield>();
    form.get<eng::Button>("ConsentAgree").onClick.AddListener([answer] { answer(true); });
    form.get<eng::Button>("ConsentDecline").onClick.AddListener([answer] { answer(false); });
  }

  std::shared_ptr<LocalAdNetwork::Shared> shared_;
};

}  // namespace

std::unique_ptr<ConsentGatherer> makeConsent(std::shared_ptr<LocalAdNetwork::Shared> shared) {
  return std::make_unique<LocalConsent>(std::move(shared));
}

}  // namespace local_ads
