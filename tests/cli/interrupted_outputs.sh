#!/usr/bin/env bash
# rokal-cli stopped by a signal while it makes the results workbook: the folder
# the workbook is made in goes with it, and the program ends as the signal ends
# it; a folder a killed run left is removed by the next run that makes a
# workbook. Usage: interrupted_outputs.sh ROKAL-CLI WORK-FOLDER
set -uo pipefail
cli=$1 work=$2
rm -rf "$work" && mkdir -p "$work/tmp" && cd "$work" || exit 1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
export TMPDIR=$work/tmp
fail() { echo "FAIL: $*" >&2; exit 1; }

# Large enough that the workbook is still being made a while after it starts.
awk 'BEGIN {
    print "桩号,桩径,嵌岩深度,岩石强度,混凝土,工艺,Nk,N";
    for (i = 1; i <= 400000; ++i) printf "ZH%d,800,1.5d,12,C30,泥浆护壁,2500,3500\n", i;
}' >large.csv

folders() { find tmp -maxdepth 1 -name 'rokal-xlsx-*' | wc -l; }
# Waits up to two minutes (a build with sanitizers reads the schedule slowly) for
# the workbook's folder to appear.
wait_for_folder() {
    for _ in $(seq 1200); do
        [ "$(folders)" -gt 0 ] && return 0
        sleep 0.1
    done
    return 1
}

# Without job control a shell starts background commands with SIGINT ignored,
# which the program then keeps ignored; with it, they are started as from a
# terminal.
set -m

for signal in TERM INT HUP; do
    echo earlier >results.xlsx
    "$cli" design large.csv --xlsx results.xlsx >/dev/null 2>err.txt &
    pid=$!
    wait_for_folder || fail "SIG$signal: no workbook folder appeared"
    kill -s "$signal" "$pid"
    status=0
    wait "$pid" || status=$?
    expected=$((128 + $(kill -l "$signal")))
    [ "$status" = "$expected" ] || fail "SIG$signal: exit status $status, expected $expected"
    [ "$(folders)" = 0 ] || fail "SIG$signal: the workbook folder was left in TMPDIR"
    [ "$(cat results.xlsx)" = earlier ] || fail "SIG$signal: the earlier results.xlsx changed"
    [ -z "$(find . -maxdepth 1 -name '*.part')" ] || fail "SIG$signal: a .part file was left"
done

# A run killed outright leaves its folder; the next run that makes a workbook
# removes it, and leaves a folder of a run that goes on.
"$cli" design large.csv --xlsx results.xlsx >/dev/null 2>&1 &
pid=$!
wait_for_folder || fail "no workbook folder appeared before the kill"
kill -KILL "$pid"
wait "$pid" 2>/dev/null
[ "$(folders)" = 1 ] || fail "the killed run left no folder to remove"
sleep 30 &
running=$!
mkdir "tmp/rokal-xlsx-$running-0123456789abcdef"
printf '桩号,桩径,嵌岩深度,岩石强度,混凝土,工艺\nZH1,800,1.5d,12,C30,泥浆护壁\n' >small.csv
"$cli" design small.csv --xlsx small.xlsx >/dev/null || fail "the next run failed"
[ "$(folders)" = 1 ] && [ -d "tmp/rokal-xlsx-$running-0123456789abcdef" ] ||
    fail "the next run did not remove exactly the killed run's folder"
kill "$running"
echo ok
