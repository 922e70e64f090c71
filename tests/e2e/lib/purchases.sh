# Sourced by the e2e scripts whose player may shop between orders (the autoplay player does).
# spent ANALYTICS_LOG: the cash the purchases in that log cost, at the shop's and the wardrobe's
# prices.
spent() {
  local -A price=([Food_Item_3]=250 [Food_Item_6]=400 [Food_Item_8]=350 [Food_Item_10]=600
                  [DressUp_Item_0]=300 [DressUp_Item_1]=300 [DressUp_Item_2]=400 [DressUp_Item_3]=500)
  local total=0 item
  for item in $(grep -o '"name":"Buy_[A-Za-z_]*[0-9]*"' "$1" | cut -d'"' -f4 | cut -c5-); do
    total=$((total + ${price[$item]}))
  done
  echo "$total"
}
