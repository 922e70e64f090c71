#pragma once
// The customer's picture in the order popup: the boy or the girl of the current order, chosen
// each time the popup shows, because a skipped order changes the customer in between.
#include <string>

#include "engine/object.h"

class OrderCustomerPortrait : public eng::Component {
 public:
  std::string boySprite = "customer_boy";
  std::string girlSprite = "customer_girl";

  void OnEnable() override;
};
