/*
 * Shows the boy when the stored gender is exactly "male"; other text gives the girl.
 */
#include "kitchen/order_customer_portrait.h"

#include "engine/ui.h"
#include "platform/player_prefs.h"
#include "platform/pref_keys.h"

void OrderCustomerPortrait::OnEnable() {
  if (auto* picture = gameObject().GetComponent<eng::Image>())
    picture->sprite = PlayerPrefs::GetString(pref_keys::gender) == "male" ? boySprite : girlSprite;
}
