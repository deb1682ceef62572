#!/usr/bin/env bash
# Kills a program that saves without pause at random moments for SECONDS (default 8), each after
# its first save is on the disk, and after each kill checks that the save file is a whole record,
# with no fewer coins than after the last kill, and that temporary files of cut-off saves do not
# pile up (each start removes them).
#   tools/savekill/kill-during-saves.sh build/test/tools/savekill/save_stress [SECONDS]
set -euo pipefail

stress=$1
seconds=${2:-8}
folder=$(mktemp -d)
ready=$(mktemp)
trap 'rm -rf "$folder" "$ready"' EXIT

kills=0 midWrite=0 lost=0 coins=0 mostTemporary=0
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
  # Emptied here, not by the background job's own redirection: that one may come after the first
  # look below, which would then read the last run's line and go on before this run has saved.
  : >"$ready"
  "$stress" "$folder" >>"$ready" &
  pid=$!
  # A busy machine may take a while to start it (sanitizer builds most of all): up to a minute by
  # the clock, however short the sleeps turn out.
  started=$SECONDS
  while [ ! -s "$ready" ] && [ $((SECONDS - started)) -lt 60 ]; do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" && status=0 || status=$?
      [ -s "$ready" ] && break
      echo "save_stress ended (status $status) before its first save" >&2
      exit 1
    fi
    sleep 0.01
  done
  if [ ! -s "$ready" ]; then
    kill -9 "$pid"
    echo "save_stress made no save within $((SECONDS - started)) s" >&2
    exit 1
  fi
  sleep "0.$(printf '%03d' $((RANDOM % 150 + 1)))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  kills=$((kills + 1))
  temporary=$(find "$folder" -name 'GameData.dat.??????' | wc -l)
  [ "$temporary" -gt 0 ] && midWrite=$((midWrite + 1))
  [ "$temporary" -gt "$mostTemporary" ] && mostTemporary=$temporary
  if now=$("$stress" --check "$folder"); then
    if [ "$now" -lt "$coins" ]; then
      lost=$((lost + 1))
      echo "kill $kills: $now coins after $coins" >&2
    fi
    coins=$now
  else
    lost=$((lost + 1))
    echo "kill $kills: the save file is no whole record" >&2
  fi
done
echo "kills: $kills, cut into a write: $midWrite, files lost: $lost, coins saved: $coins, temporary files left at most: $mostTemporary"
[ "$lost" -eq 0 ] && [ "$mostTemporary" -le 1 ] && [ "$coins" -gt 0 ]
