#!/usr/bin/env bash
# Whole-process time and peak memory of rokal-cli writing the Word book of
# generated schedules, under /usr/bin/time -v:
#   docx_cli_memory.sh ROKAL_CLI [ROWS ...]   (2,000 and 20,000 piles by default)
set -euo pipefail
cli=$(realpath "$1")
shift
[ $# -gt 0 ] || set -- 2000 20000
work=$(mktemp -d "${TMPDIR:-/tmp}/rokal-docx-memory.XXXXXX")
trap 'rm -rf "$work"' EXIT
for rows in "$@"; do
    awk -v n="$rows" -f "$(dirname "$0")/schedule_mix.awk" >"$work/piles.csv"
    status=0
    /usr/bin/time -v "$cli" check "$work/piles.csv" --docx "$work/book.docx" \
        >"$work/out" 2>"$work/time" || status=$?
    wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time")
    user=$(sed -n 's/.*User time (seconds): //p' "$work/time")
    sys=$(sed -n 's/.*System time (seconds): //p' "$work/time")
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
    size=$(stat -c %s "$work/book.docx" 2>/dev/null || echo 0)
    echo "$rows piles: wall $wall, user ${user}s, system ${sys}s, peak memory $((rss / 1024)) MB," \
        "book $((size / 1024)) KB, exit status $status"
done
