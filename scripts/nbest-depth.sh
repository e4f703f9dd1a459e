#!/bin/bash
# The depth pbrain-quintara reaches with YXNBEST 5 against a plain BOARD think,
# at 1 s a move on one thread, on quintara-tool bench's positions (read from
# its source). Prints per position: rule (0 free-style, 4 Renju), the plain
# think's last completed depth, YXNBEST's, and the moves; then the mean over
# the positions where neither think ended in a proved win (both depths >= 5).
# Usage: scripts/nbest-depth.sh build/src/protocol/pbrain-quintara
set -u
engine=$1
source=$(dirname "$0")/../tools/quintara-tool/cmd_bench.cpp
sed -n '/kBenchPositions\[\] = {/,/^};/p' "$source" | tr -d '\n' |
    grep -o '{\(true\|false\), *"[^"]*"}' |
    while read -r line; do
        rule=0
        if [[ $line == *true* ]]; then rule=4; fi
        moves=$(sed 's/.*"\(.*\)".*/\1/' <<<"$line")
        count=$(wc -w <<<"$moves")
        board=""
        i=0
        for m in $moves; do
            x=$(($(printf '%d' "'${m:0:1}") - 65))
            y=$((15 - ${m:1}))
            board+="$x,$y,$(((i % 2) == (count % 2) ? 1 : 2))"$'\n'
            i=$((i + 1))
        done
        head=$'START 15\nINFO rule '"$rule"$'\nINFO timeout_turn 1000\nINFO max_thread_num 1\n'
        plain=$( (printf '%sBOARD\n%sDONE\n' "$head" "$board"; sleep 1.4; echo END) | "$engine" |
            grep '^MESSAGE depth' | tail -1 | awk '{print $3}')
        nbest=$( (printf '%sYXBOARD\n%sDONE\nYXNBEST 5\n' "$head" "$board"; sleep 1.4; echo END) |
            "$engine" | grep '^MESSAGE rank' | tail -1 | awk '{print $5}')
        echo "$rule ${plain%%/*} ${nbest%%/*} $moves"
    done |
    tee /dev/stderr |
    awk 'NF >= 4 && $2 >= 5 && $3 >= 5 && $2 ~ /^[0-9]+$/ && $3 ~ /^[0-9]+$/ {p += $2; n += $3; c++}
         END {printf "%d positions: plain %.2f, YXNBEST 5 %.2f, depth lost %.1f %%\n", c, p / c, n / c, 100 * (p - n) / p}'
