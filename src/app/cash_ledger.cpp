/*
 * Keeps a running expected balance and reconciles it with the stored cash. The reporting calls
 * only queue or note what may move the cash; check() does the settling. Purchases lower expected_
 * there at once, while credits wait until the cash has grown by exactly one of them. After an
 * unexplained amount the stored value becomes the new expectation, so later frames are judged from
 * there.
 */
#include "app/cash_ledger.h"

#include <algorithm>

void CashLedger::buyPopupOpened(int price) { confirmation_ = price; }

void CashLedger::purchased(const std::string& item) { purchases_.push_back({item}); }

void CashLedger::paymentDue(int amount) { payments_.push_back({amount}); }

void CashLedger::paymentDoubled() {
  if (!payments_.empty()) payments_.back().doubled = true;
}

void CashLedger::presentClaimed(int cash) {
  if (cash > 0) presents_.push_back(cash);
}

void CashLedger::introductionOpened(int capital) {
  introCapital_ = capital;
  introMayReset_ = true;
}

std::optional<std::string> CashLedger::check(int storedCash) {
  // Purchases settle before credits, so that a credit in the same frame shows its own amount:
  // expected 100, price 30 and stored 120 give expected_ 70 and grown 50.
  while (!purchases_.empty()) {
    const std::string item = purchases_.front().item;
    purchases_.pop_front();
    if (!confirmation_)
      return "no purchase without its one confirmation: " + item + " was bought with no buy popup opened for it";
    expected_ -= *confirmation_;
    confirmation_.reset();
  }
  if (storedCash == expected_) return std::nullopt;
  // The drop to 0 is accepted once per introduction opened.
  if (introMayReset_ && storedCash == 0) {
    introMayReset_ = false;
    expected_ = 0;
    return std::nullopt;
  }
  const int grown = storedCash - expected_;
  if (grown > 0) {
    // The credits that may come now, earliest first.
    for (auto it = payments_.begin(); it != payments_.end(); ++it)
      if (grown == it->amount || (it->doubled && grown == 2 * it->amount)) {
        // An entry is used up by its credit. A doubled payment of 40 accepts either 40 or 80.
        payments_.erase(it);
        expected_ = storedCash;
        return std::nullopt;
      }
    if (auto it = std::find(presents_.begin(), presents_.end(), grown); it != presents_.end()) {
      presents_.erase(it);
      expected_ = storedCash;
      return std::nullopt;
    }
    if (introCapital_ && grown == *introCapital_) {
      introCapital_.reset();
      introMayReset_ = false;
      expected_ = storedCash;
      return std::nullopt;
    }
  }
  const std::string what = "cash is accounted for: \"TotalCash\" is " + std::to_string(storedCash) + ", the run accounts for " +
                           std::to_string(expected_);
  expected_ = storedCash;  // one line per fault, not one per frame after it
  if (grown > 0) return what + " (a credit of " + std::to_string(grown) + " with no payment, present or capital due: a payment credited twice?)";
  return what + " (" + std::to_string(-grown) + " taken with no purchase reported)";
}
