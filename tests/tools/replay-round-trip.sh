#!/bin/sh
# A bot run recorded headless, then replayed: the replay prints the recording's hash. Then the same
# file cut short, and a copy of the content with one dialogue line changed: both are refused.
# usage: replay-round-trip.sh PACTUM CONTENT WORK
pactum=$1 content=$2 work=$3
rm -rf "$work" && mkdir -p "$work/data" || exit 1
"$pactum" --headless --autoplay --levels 1 --policy random --seed 3 --data-folder "$work/data" \
    --record "$work/run.replay" >"$work/record.txt" 2>&1 || { cat "$work/record.txt"; exit 1; }
recorded=$(sed -n 's/^record: hash \([0-9a-f]*\) after.*/\1/p' "$work/record.txt")
"$pactum" --replay "$work/run.replay" 2>&1 | grep -v '^\[info\]'
replayed=$("$pactum" --replay "$work/run.replay" 2>/dev/null | sed -n 's/^replay: hash \([0-9a-f]*\) after.*/\1/p')
[ -n "$recorded" ] && [ "$recorded" = "$replayed" ] && echo "recorded and replayed hashes are equal: $recorded"
head -c 2000 "$work/run.replay" >"$work/cut.replay"
"$pactum" --replay "$work/cut.replay" >"$work/cut.txt" 2>&1; code=$?
grep -v '^\[info\]' "$work/cut.txt"; echo "cut: exit=$code"
cp -R "$content" "$work/content" || exit 1
sed -i 's/Everything is gone/Almost everything is gone/' "$work/content/dialogue/Baker.yarn"
"$pactum" --replay "$work/run.replay" --content "$work/content" >"$work/changed.txt" 2>&1; code=$?
grep -v '^\[info\]' "$work/changed.txt"; echo "changed content: exit=$code"
