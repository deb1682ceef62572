#!/bin/sh
# Takes the screenshots of every screen shown in the README, headless, from a built program:
#   docs/screenshots/capture.sh build/release/app/slamshaft
set -eu
program=${1:-build/release/app/slamshaft}
out=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# edit_save FILE OLD NEW [OLD NEW ...]: replaces texts in a save file and signs it again (its
# digest covers the text up to the last key).
edit_save() {
    python3 - "$@" <<'SIGN'
import hashlib, re, sys
path, pairs = sys.argv[1], sys.argv[2:]
text = open(path, encoding="utf-8").read()
for old, new in zip(pairs[::2], pairs[1::2]):
    text = text.replace(old, new, 1)
kept = text[:text.rfind("HashOfContents") + len("HashOfContents")]
digest = hashlib.sha256(kept.encode("utf-8")).hexdigest()
open(path, "w", encoding="utf-8").write(re.sub(r'("HashOfContents": ")[0-9a-f]*', r"\g<1>" + digest, text))
SIGN
}

# A returning player's data folder: the age form of the first launch answered, born in 1990.
printf 'wait 5\ntap AgeMonth\nwait 10\ntap AgeMonthJune\nwait 5\ntap AgeDay\ntype 15\nkey Return\nwait 2\ntap AgeYear\ntype 1990\nkey Return\nwait 5\ntap AgeSubmit\nwait 5\n' > "$work/answer.txt"
# They have switched the tutorial off, so a run starts at once.
answered() {
    "$program" --headless --quiet --scene Game --data-dir "$1" --script "$work/answer.txt" --frames 40
    edit_save "$1/GameData.dat" '"TutorialEnabled": true' '"TutorialEnabled": false'
}

# The age form of a first launch: as it comes in portrait, filled in in a landscape window.
"$program" --headless --quiet --scene Game --data-dir "$work/form-portrait" --frames 20 \
    --screenshot 20:"$out/age-gate-portrait.png"
printf 'wait 5\ntap AgeMonth\nwait 10\ntap AgeMonthSeptember\nwait 5\ntap AgeDay\ntype 7\nkey Return\nwait 2\ntap AgeYear\ntype 1990\nkey Return\nwait 10\n' > "$work/form.txt"
"$program" --headless --quiet --scene Game --width 1280 --height 720 --data-dir "$work/form-landscape" \
    --script "$work/form.txt" --frames 40 --screenshot 40:"$out/age-gate-landscape.png"

# A normal start: the publisher's logo while the game loads.
"$program" --headless --quiet --data-dir "$work/start" --frames 120 --screenshot 120:"$out/loading.png"

# The screens in turn, on the desktop editor profile, where the continue offer needs no ad; the game
# over's interstitial is closed once it may be.
cat > "$work/tour.txt" <<'SCRIPT'
wait 40
tap Options
wait 40
tap OptionsBack
wait 30
tap Credits
wait 40
key Escape
wait 40
key Escape
wait 40
key Escape
wait 30
tap Play
wait 160
tap Pause
wait 40
tap Resume
wait 900
tap ContinueNo
wait 130
tap AdClose
wait 60
SCRIPT
answered "$work/tour"
"$program" --headless --quiet --scene Game --platform editor --seed 4 --data-dir "$work/tour" --script "$work/tour.txt" \
    --frames 1520 \
    --screenshot 38:"$out/main-menu.png" \
    --screenshot 80:"$out/options.png" \
    --screenshot 150:"$out/credits.png" \
    --screenshot 232:"$out/confirm.png" \
    --screenshot 460:"$out/pause.png" \
    --screenshot 1320:"$out/continue.png" \
    --screenshot 1515:"$out/game-over.png"

# Every screen shape the layouts hold, and a landscape window played in its portrait area: the main
# menu, the options and a run's HUD at each size.
printf 'wait 40\ntap Options\nwait 40\n' > "$work/shape.txt"
for size in 1080x2520 1080x1920 768x1024 1280x720; do
    width=${size%x*}
    height=${size#*x}
    answered "$work/shape-$size"
    answered "$work/shape-$size-run"
    "$program" --headless --quiet --scene Game --seed 4 --width "$width" --height "$height" --data-dir "$work/shape-$size" \
        --script "$work/shape.txt" --frames 80 \
        --screenshot 38:"$out/shape-$size-main-menu.png" --screenshot 80:"$out/shape-$size-options.png"
    "$program" --headless --quiet --scene Game --autoplay --seed 3 --width "$width" --height "$height" \
        --data-dir "$work/shape-$size-run" --frames 900 --screenshot 900:"$out/shape-$size-run.png"
done

# A run in full swing, played by the autoplay.
answered "$work/play"
"$program" --headless --quiet --scene Game --autoplay --seed 3 --data-dir "$work/play" --frames 1500 --screenshot 1500:"$out/game.png"

# A save file edited by hand: the game stays on the Hacked info.
answered "$work/hacked"
sed -i 's/"Coin": 0/"Coin": 99999/' "$work/hacked/GameData.dat"
"$program" --headless --quiet --scene Game --data-dir "$work/hacked" --frames 30 --screenshot 30:"$out/info.png"

# The missions of a player three missions in, the first claimed, the second being claimed: a save
# edited by hand and signed again (its digest covers the text up to the last key).
answered "$work/missions"
save="$work/missions/GameData.dat"
sed -i -e 's/"CurrentMissionType": 0/"CurrentMissionType": 3/' -e 's/"Coin": 0/"Coin": 120/' \
    -e '/"MissionCounterArray": \[/,/\]/c\    "MissionCounterArray": [5, 10, 15, 7],' \
    -e '/"MissionClaimedCounterArray": \[/,/\]/c\    "MissionClaimedCounterArray": [1],' "$save"
at=$(grep -bo 'HashOfContents' "$save" | tail -1 | cut -d: -f1)
digest=$(head -c $((at + 14)) "$save" | sha256sum | cut -d' ' -f1)
sed -i "s/\"HashOfContents\": \"[0-9a-f]*\"/\"HashOfContents\": \"$digest\"/" "$save"
printf 'wait 30\ntap Missions\nwait 40\ntap Mission2\nwait 20\n' > "$work/missions.txt"
"$program" --headless --quiet --scene Game --data-dir "$work/missions" --script "$work/missions.txt" --frames 84 \
    --screenshot 70:"$out/missions.png" --screenshot 80:"$out/mission-claim.png"

# The debug overlays and the joystick during a run, the knob pulled up and to the right.
printf 'wait 30\ntap Play\nwait 140\npress 225 567\nwait 1\nmove 248 548\nwait 25\n' > "$work/debug.txt"
answered "$work/debug"
"$program" --headless --quiet --scene Game --debug-overlays --joystick --seed 3 --data-dir "$work/debug" --script "$work/debug.txt" \
    --frames 200 --screenshot 200:"$out/debug-overlays.png"

# The UI gallery's joysticks under three fingers.
cat > "$work/joysticks.txt" <<'SCRIPT'
wait 2
tap Joysticks
wait 3
touch 1 down 120 265
touch 2 down 330 625
touch 3 down 330 265
wait 2
touch 1 move 140 240
touch 2 move 305 650
touch 3 move 380 290
wait 3
SCRIPT
"$program" --headless --quiet --scene ui-gallery --data-dir "$work/gallery" --script "$work/joysticks.txt" \
    --frames 14 --screenshot 14:"$out/gallery-joysticks.png"

# The shop with coins to spend: the first skin worn, a middle one bought and the last one for sale.
answered "$work/shop"
edit_save "$work/shop/GameData.dat" '"Coin": 0,' '"Coin": 2000,'
cat > "$work/shop.txt" <<'SCRIPT'
wait 30
tap Shop
wait 40
key Right
key Right
key Right
key Right
key Right
key Right
wait 40
tap ShopItem7
wait 40
key Right
key Right
key Right
key Right
wait 40
SCRIPT
"$program" --headless --quiet --scene Game --seed 2 --data-dir "$work/shop" --script "$work/shop.txt" --frames 205 \
    --screenshot 70:"$out/shop-first.png" \
    --screenshot 157:"$out/shop-middle.png" \
    --screenshot 200:"$out/shop-last.png"

# The main menu's marketing prompts, against the local publisher server: another Venmark game's
# icon beside the best score and the remove-ads button in the top left corner.
"$(dirname "$program")/../tools/publisher-server/publisher-server" --write-deployment "$work/publisher.json" \
    > "$work/publisher.log" &
server=$!
while [ ! -s "$work/publisher.json" ]; do sleep 0.1; done
"$program" --headless --quiet --scene Game --seed 4 --data-dir "$work/marketing" --deployment "$work/publisher.json" \
    --frames 120 --screenshot 120:"$out/marketing.png"
kill "$server"

# The tutorial's pages and the rating prompt, for a returning player (the age asked already) who
# keeps the tutorial on: the first run opens it; five runs later the game over asks for a rating.
answered "$work/tutorial"
edit_save "$work/tutorial/GameData.dat" '"TutorialEnabled": false' '"TutorialEnabled": true'
printf 'wait 30\ntap Play\nwait 150\ntap TutorialNext\nwait 160\ntap TutorialNext\nwait 150\n' > "$work/tutorial.txt"
"$program" --headless --quiet --scene Game --data-dir "$work/tutorial" --script "$work/tutorial.txt" --frames 500 \
    --screenshot 150:"$out/tutorial-jump.png" --screenshot 312:"$out/tutorial-slam.png" \
    --screenshot 395:"$out/tutorial-time.png"
edit_save "$work/tutorial/GameData.dat" '"TutorialEnabled": true' '"TutorialEnabled": false'
{
    printf 'wait 30\ntap Play\nwait 80\n'
    for _ in 2 3 4 5; do printf 'tap Pause\nwait 40\ntap PauseMainMenu\nwait 40\ntap Play\nwait 80\n'; done
    printf 'wait 1000\ntap 225 445\nwait 30\n'
} > "$work/rate.txt"
"$program" --headless --quiet --scene Game --data-dir "$work/tutorial" --script "$work/rate.txt" --frames 1780 \
    --screenshot 1780:"$out/rate-game.png"

# The ads of a returning adult: the banner during a run, the reward video of a continue, the
# interstitial of the first game over, and the coin packs.
answered "$work/ads"
cp -r "$work/ads" "$work/coin-packs"
cat > "$work/ads.txt" <<'SCRIPT'
wait 30
tap Play
wait 1060
tap ContinueYes
wait 300
tap AdClose
wait 30
SCRIPT
"$program" --headless --quiet --scene Game --seed 3 --data-dir "$work/ads" --script "$work/ads.txt" --frames 1740 \
    --screenshot 400:"$out/banner.png" --screenshot 1300:"$out/reward-video.png" --screenshot 1700:"$out/interstitial.png"
printf 'wait 30\ntap Shop\nwait 40\ntap ShopCoinPacks\nwait 40\n' > "$work/coin-packs.txt"
"$program" --headless --quiet --scene Game --data-dir "$work/coin-packs" --script "$work/coin-packs.txt" --frames 112 \
    --screenshot 112:"$out/coin-packs.png"
