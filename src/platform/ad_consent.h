#pragma once
// The user's ad-consent step. The desktop build has no consent service: consent is not
// required and gathering succeeds at once.
#include <functional>
#include <optional>
#include <string>

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

class ConsentGatherer {
 public:
  virtual ~ConsentGatherer() = default;
  virtual ConsentStatus status() { return ConsentStatus::NotRequired; }
  // Calls back once: with an error text, or with none on success.
  virtual void gather(std::function<void(std::optional<std::string> error)> done) { done(std::nullopt); }
};
