#pragma once
// Holds the stored cash to what a run accounts for: the cash at start, plus each order's
// payment once (twice its amount when a video doubled it), each calendar present's cash and the
// introduction's starting capital, minus the price of each purchase, where every purchase needs
// a buy popup opened for it (a confirmation buys once, however often it is tapped).
#include <deque>
#include <optional>
#include <string>

class CashLedger {
 public:
  explicit CashLedger(int cashAtStart) : expected_(cashAtStart) {}

  // What the run reports, as it happens.
  // A buy popup opened for an item of this price; an earlier opening that bought nothing lapses.
  void buyPopupOpened(int price);
  void purchased(const std::string& item);  // from its purchase event
  void paymentDue(int amount);               // the review popup fixed an order's payment
  void paymentDoubled();                     // the video to double the last payment ended
  void presentClaimed(int cash);             // a calendar present; 0 for a food or clothes
  // The introduction sets the cash to 0 as it opens and gives `capital` once.
  void introductionOpened(int capital);

  // After each frame: the broken promise, if the stored cash is not what the run accounts for.
  std::optional<std::string> check(int storedCash);

  int expected() const { return expected_; }

 private:
  struct Payment {
    int amount;
    bool doubled = false;
  };
  struct Purchase {
    std::string item;
  };

  int expected_;
  std::optional<int> confirmation_;  // the price of the buy popup opened last, until it is used
  std::deque<Purchase> purchases_;  // this frame's purchase events
  std::deque<Payment> payments_;    // payments fixed and not yet credited
  std::deque<int> presents_;        // cash presents claimed and not yet credited
  std::optional<int> introCapital_;
  bool introMayReset_ = false;
};
