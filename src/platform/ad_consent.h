#pragma once
// The user's ad-consent step, a platform service. Before ads may be requested the game asks
// the gatherer to gather consent (which may show a form) and then reads the status.
#include <functional>
#include <optional>
#include <string>

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

class ConsentGatherer {
 public:
  virtual ~ConsentGatherer() = default;
  virtual ConsentStatus status() const = 0;
  // Calls back once: with an error text, or with none on success.
  virtual void gather(std::function<void(std::optional<std::string> error)> done) = 0;
};
