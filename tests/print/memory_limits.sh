#!/usr/bin/env bash
# rokal-cli's PDF books with memory short (ulimit -v at steps where one step or
# another of the books runs out): every run ends with exit status 0, 1 or 2 and
# a message, never aborted by a signal, and each file is either whole or the
# earlier one. Usage: memory_limits.sh ROKAL-CLI WORK-FOLDER
set -uo pipefail
cli=$1 work=$2
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
fail() { echo "FAIL: $*" >&2; exit 1; }

awk 'BEGIN {
    print "桩号,桩径,嵌岩深度,岩石强度,混凝土,工艺,Nk,N";
    for (i = 1; i <= 3000; ++i) printf "ZH%d,800,1.5d,12,C30,泥浆护壁,2500,3500\n", i;
}' >piles.csv

whole_or_earlier() {
    [ "$(cat "$1")" = earlier ] || tail -c 16 "$1" | grep -q '%%EOF' || fail "$1 is neither whole nor the earlier file at $2 kB"
}

for limit in $(seq 120000 20000 260000); do
    echo earlier >book.pdf
    echo earlier >typeset.pdf
    status=0
    (ulimit -v "$limit" && exec "$cli" check piles.csv --pdf book.pdf --book-pdf typeset.pdf) \
        >out.txt 2>err.txt || status=$?
    case $status in
        0 | 1) ;;
        2) [ -s err.txt ] || fail "exit status 2 without a message at $limit kB" ;;
        *) fail "exit status $status at $limit kB: $(tail -n 3 err.txt)" ;;
    esac
    whole_or_earlier book.pdf "$limit"
    whole_or_earlier typeset.pdf "$limit"
    echo "$limit kB: exit status $status"
done
echo ok
