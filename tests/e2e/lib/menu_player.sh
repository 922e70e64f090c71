# Sourced by the e2e scripts that play the main menu by script on one store, $work/d, with the
# game binary in $game. Not a test of its own (CTest runs only tests/e2e/*.sh).
d=$work/d
value() { sqlite3 "$d/prefs.sqlite3" "select value from prefs where key='$1'"; }
play() {  # play SCRIPT-TEXT [extra arguments]: runs the game on the store with that script
  local script=$work/script.txt
  printf '%s\n' "$1" > "$script"
  shift
  "$game" --headless --data-dir "$d" --script "$script" --log "$work/log.txt" "$@" > "$work/out.txt" 2>&1 ||
    { cat "$work/out.txt"; tail -n 20 "$work/log.txt"; exit 1; }
}
# tapping NAME...: script lines that tap each control in turn, a second apart.
tapping() { for name in "$@"; do printf 'tap %s\nwait 1\n' "$name"; done; }
menu_shown="wait-scene 2_Main Menu 15
wait 1"
# past_the_tutorial ADS-JSON [KEY KIND VALUE]...: a player past the introduction and the pointer
# tutorial, the calendar seen, with those ad settings and the given keys stored.
past_the_tutorial() {
  mkdir -p "$d"
  echo "$1" > "$d/ads.json"
  shift
  "$game" --headless --seconds 1 --data-dir "$d" > /dev/null 2>&1
  local rows="('firstentry','int',0),('tutorialsetup','int',0),('Firsttime','text','no')"
  while [ $# -ge 3 ]; do
    rows="$rows,('$1','$2',$3)"
    shift 3
  done
  sqlite3 "$d/prefs.sqlite3" "insert or replace into prefs values $rows;"
}
# some_order_asks_for FOOD: the first order of each of a few days (copies of the store, seeds
# 1 to 4) is taken; true when at least one of them asks for FOOD.
some_order_asks_for() {
  local asked=1 seed
  printf '%s\n' "$menu_shown" "tap Open_Oder" "wait 1.5" "tap SwitchScene" "wait 1" > "$work/order.txt"
  for seed in 1 2 3 4; do
    rm -rf "$work/day$seed"
    cp -r "$d" "$work/day$seed"
    "$game" --headless --data-dir "$work/day$seed" --seed "$seed" --script "$work/order.txt" > /dev/null 2>&1 ||
      { echo "order $seed could not be taken"; exit 1; }
    sqlite3 "$work/day$seed/prefs.sqlite3" "select value from prefs where key='ChoiceList'" | grep -q "[[,]$1[],]" && asked=0
  done
  return $asked
}
