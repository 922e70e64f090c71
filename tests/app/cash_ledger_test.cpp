/*
 * Plays short cash stories against CashLedger. Each frame first reports its event to the ledger,
 * then hands it the cash stored after that frame, and the first fault found is compared with the
 * one the story expects.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/cash_ledger.h"

namespace {

// One run's story, frame by frame: what happened, then the stored cash after that frame.
struct Frame {
  std::function<void(CashLedger&)> happened;
  // The whole balance, not the change: a 133 payment on 1000 is written as 1133.
  int storedCash;
};

struct Case {
  const char* story;
  std::vector<Frame> frames;
  const char* broken;  // a part of the broken promise; empty when every frame keeps it
};

TEST(CashLedger, HoldsTheStoredCashToTheRunsCreditsAndPurchases) {
  // For frames where the cash moves, or stays, with no event reported, such as a credit arriving a
  // frame after it fell due.
  const auto nothing = [](CashLedger&) {};
  // Several stories differ in one step only. After 133 falls due on 1000, a balance of 1266 is a
  // fault, but with paymentDoubled() it is right: 1000 + 2 * 133.
  const std::vector<Case> cases{
      {"a payment credited once, a little later",
       {{[](CashLedger& l) { l.paymentDue(133); }, 1000}, {nothing, 1133}}, ""},
      {"a payment credited a second time",
       {{[](CashLedger& l) { l.paymentDue(133); }, 1000}, {nothing, 1133}, {nothing, 1266}}, "credited twice"},
      {"a doubled payment pays twice its amount, once",
       {{[](CashLedger& l) { l.paymentDue(133); }, 1000}, {[](CashLedger& l) { l.paymentDoubled(); }, 1266}}, ""},
      {"a payment that was not doubled does not pay twice its amount",
       {{[](CashLedger& l) { l.paymentDue(133); }, 1000}, {nothing, 1266}}, "no payment, present or capital due"},
      {"a purchase takes the price its buy popup showed",
       {{[](CashLedger& l) { l.buyPopupOpened(350); }, 1000}, {[](CashLedger& l) { l.purchased("Buy_Food_Item_8"); }, 650}}, ""},
      {"a second purchase from one buy popup",
       {{[](CashLedger& l) { l.buyPopupOpened(350); }, 1000},
        {[](CashLedger& l) { l.purchased("Buy_Food_Item_8"); }, 650},
        {[](CashLedger& l) { l.purchased("Buy_Food_Item_8"); }, 300}},
       "no purchase without its one confirmation"},
      {"cash taken with no purchase reported", {{nothing, 1000}, {nothing, 900}}, "100 taken with no purchase"},
      {"a cash present, and a present of a food that gives no cash",
       {{[](CashLedger& l) { l.presentClaimed(400); }, 1400}, {[](CashLedger& l) { l.presentClaimed(0); }, 1400}}, ""},
      {"the introduction sets the cash to 0 and gives its capital",
       {{[](CashLedger& l) { l.introductionOpened(500); }, 1000}, {nothing, 0}, {nothing, 500}}, ""},
      {"the introduction's capital given twice",
       {{[](CashLedger& l) { l.introductionOpened(500); }, 0}, {nothing, 500}, {nothing, 1000}}, "no payment, present or capital due"},
  };
  for (const auto& c : cases) {
    // A new ledger per story, so nothing due in one carries into the next.
    CashLedger ledger(1000);
    std::string broken;
    for (const auto& frame : c.frames) {
      frame.happened(ledger);
      // Later frames are still checked, but only the first fault is kept, as those after it may
      // just follow from it.
      if (auto fault = ledger.check(frame.storedCash); fault && broken.empty()) broken = *fault;
    }
    // An empty text needs its own comparison: find("") succeeds in any string, so the other branch
    // would accept every fault.
    if (*c.broken == 0) {
      EXPECT_EQ(broken, "") << c.story;
    } else {
      EXPECT_NE(broken.find(c.broken), std::string::npos) << c.story << ": " << broken;
    }
  }
}

}  // namespace
