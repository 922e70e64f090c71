/*
 * Builds the one shared state that the primary network, the second network and the consent form
 * all work on, and tracks the time the game spends away from the front. The constructor loads the
 * kept state, settles whether this is a first launch and how long the player was away, then
 * creates the three services over it. Pausing and resuming adjust the same state, and it is kept
 * at each pause and on destruction.
 */
#include "platform/local_ad_network.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <utility>

#include "engine/log.h"
#include "engine/text_file.h"
#include "platform/device.h"
#include "platform/local_ad_shared.h"

namespace fs = std::filesystem;

LocalAdNetwork::LocalAdNetwork(AdSettings settings, fs::path dataDir, bool offline)
    : shared_(std::make_shared<Shared>()) {
  shared_->settings = std::move(settings);
  shared_->stateFile = dataDir / kStateFile;
  shared_->offline = offline;
  const TextFile file = readTextFile(shared_->stateFile, kSettingsFileLimit, Links::Refuse);
  if (file.status == TextFile::Status::Unreadable)
    eng::log::error(shared_->stateFile.string() + ": " + file.reason + "; starting afresh");
  if (file.status == TextFile::Status::Read) {
    auto read = parseLocalAdState(file.text);
    if (read.error) eng::log::error(shared_->stateFile.string() + ": " + *read.error + "; starting afresh");
    shared_->state = read.state;
  }
  // Read before the mark is set below. The mark is saved at once, so a run that never reaches the
  // destructor still counts as a launch.
  shared_->firstLaunch = !shared_->state.launchedBefore;
  if (shared_->firstLaunch) {
    shared_->state.launchedBefore = true;
    shared_->save();
  }
  shared_->realAtLaunch = Shared::realNow();
  shared_->playBeforeLaunch = shared_->state.playSeconds;
  // Never seen before (or by an older game): as long away as can be.
  const auto& seen = shared_->state.lastSeen;
  // A clock set back gives 0, not a negative time: last seen at 10:00, a start at 10:30 gives 1800
  // seconds and one at 09:50 gives 0.
  shared_->awaySeconds = seen ? std::max(0.0, std::chrono::duration<double>(Device::current().now() - *seen).count())
                              : std::numeric_limits<double>::infinity();
  primary_ = local_ads::makePrimary(shared_);
  second_ = local_ads::makeSecond(shared_);
  consent_ = local_ads::makeConsent(shared_);
}

LocalAdNetwork::~LocalAdNetwork() { shared_->keep(); }

void LocalAdNetwork::applicationPaused(bool paused) {
  auto& shared = *shared_;
  if (paused) {
    // A repeated pause keeps the first start time, so no background time is lost.
    if (!shared.backgroundSince) shared.backgroundSince = Shared::realNow();
    shared.keep();
    return;
  }
  // Without a pause before it, a resume changes nothing, and the away time found at launch stands.
  if (!shared.backgroundSince) return;
  const double away = Shared::realNow() - *shared.backgroundSince;
  // The total grows with each stretch, while awaySeconds holds the latest alone: stretches of 60
  // and then 20 seconds leave 80 and 20.
  shared.backgroundSeconds += away;
  shared.awaySeconds = away;
  shared.backgroundSince.reset();
}

double LocalAdNetwork::playSeconds() const { return shared_->playNow(); }
int LocalAdNetwork::fullScreenAdsShown() const { return shared_->shownThisLaunch; }

PrimaryAdNetwork& LocalAdNetwork::primary() { return *primary_; }
SecondAdNetwork& LocalAdNetwork::second() { return *second_; }
ConsentGatherer& LocalAdNetwork::consent() { return *consent_; }
AdPlatform::Services LocalAdNetwork::services() { return {&primary(), &second(), &consent(), &shared_->settings.ids}; }
const LocalAdNetwork::Counts& LocalAdNetwork::counts() const { return shared_->counts; }
bool LocalAdNetwork::firstLaunch() const { return shared_->firstLaunch; }
