#!/usr/bin/env bash
# Whole-process time and peak memory of rokal-cli finding where each pile ends:
#   ground_cli_time.sh ROKAL_CLI [PILES] [SURVEY_HOLES]
# generates PILES piles (100,000 by default) on a 5 m grid, each with a probe hole
# of 8 layers 0.1 m from its centre, and SURVEY_HOLES survey holes (2,000) over the
# same ground, then checks the schedule into a results CSV under /usr/bin/time -v:
# without boreholes (for comparison), in hole mode (the probe and survey holes in
# one layer table), and in tin mode (the survey holes alone, every pile estimated
# on their triangulation); then designs it in hole mode.
set -euo pipefail
cli=$(realpath "$1")
piles=${2:-100000}
survey=${3:-2000}
work=$(mktemp -d "${TMPDIR:-/tmp}/rokal-ground-time.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Piles of d 800 to 1600 mm, sockets of 1d to 3d, tops a little below the collars.
generate_piles() {
    awk -v n="$1" 'BEGIN {
        printf "桩号,桩径,嵌岩深度,岩石强度,混凝土,工艺,Nk,N,X,Y,桩顶标高\r\n";
        for (i = 0; i < n; ++i) {
            d = 800 + (i * 37 % 5) * 200;
            printf "ZH%d,%d,%dd,%d,C30,泥浆护壁,%d,%d,%.3f,%.3f,%.2f\r\n", i + 1, d, 1 + i % 3,
                   10 + i % 30, int(d * d / 200), int(d * d / 150), 3012000 + (i % 400) * 5,
                   512000 + int(i / 400) * 5, 1030 - (i % 7) * 0.5;
        }
    }'
}

# Karst logs of 8 layers: soil, weathered rock, a band of rock, a cave, rock, a
# broken zone, rock and less weathered rock, the hole's columns on its first row.
# Probe holes first (when asked for), then the survey holes.
generate_holes() {
    awk -v n="$1" -v survey="$2" 'function hole(id, x, y, z, k,    t, b, j) {
        split("1.5 1.0 1.2 0.5 3.0 0.4 6.0 6.0", t, " ");
        split("粉质黏土 强风化灰岩 中风化灰岩 溶洞（半充填） 中风化灰岩 破碎带 中风化灰岩 微风化灰岩", name, " ");
        b = 0;
        for (j = 1; j <= 8; ++j) {
            b += t[j] + (k * (j + 3)) % 7 * 0.1;
            if (j == 1) {
                printf "%s,%.3f,%.3f,%.2f,%.2f,%s\r\n", id, x, y, z, b, name[j];
            } else {
                printf ",,,,%.2f,%s\r\n", b, name[j];
            }
        }
    }
    BEGIN {
        printf "孔号,X,Y,孔口标高,层底深度,岩土名称\r\n";
        for (i = 0; i < n; ++i) {
            hole("C" (i + 1), 3012000.1 + (i % 400) * 5, 512000 + int(i / 400) * 5,
                 1031 - (i % 7) * 0.5, i);
        }
        for (s = 0; s < survey; ++s) {
            hole("ZK" (s + 1), 3011990 + (s % 50) * 41.7 + (s * 7919 % 500) / 100,
                 511990 + int(s / 50) * 33.3 + (s * 104729 % 500) / 100,
                 1032 + (s * 31 % 100) / 100, s * 13);
        }
    }'
}

measure() {
    local label=$1
    shift
    local status=0
    /usr/bin/time -v "$@" >"$work/out" 2>"$work/time" || status=$?
    local wall rss user sys
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time")
    user=$(sed -n 's/.*User time (seconds): //p' "$work/time")
    sys=$(sed -n 's/.*System time (seconds): //p' "$work/time")
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
    echo "$label: wall $wall, user ${user}s, system ${sys}s, peak memory $((rss / 1024)) MB, exit status $status"
    tail -n 1 "$work/out"
}

generate_piles "$piles" >"$work/piles.csv"
generate_holes "$piles" "$survey" >"$work/holes.csv"
generate_holes 0 "$survey" >"$work/survey.csv"
measure "check $piles piles without boreholes (for comparison) to a results CSV" \
    "$cli" check "$work/piles.csv" --csv "$work/plain.csv"
measure "check $piles piles, $piles probe holes + $survey survey holes (hole mode) to a results CSV" \
    "$cli" check "$work/piles.csv" --boreholes "$work/holes.csv" --csv "$work/results.csv"
measure "check $piles piles on $survey survey holes (tin mode) to a results CSV" \
    "$cli" check "$work/piles.csv" --boreholes "$work/survey.csv" --estimate tin \
    --csv "$work/tin.csv"
measure "design $piles piles in hole mode to a results CSV" \
    "$cli" design "$work/piles.csv" --boreholes "$work/holes.csv" --csv "$work/design.csv"
ls -l "$work" | awk 'NR > 1 {print "  " $5 " bytes  " $9}'
