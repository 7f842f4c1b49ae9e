#!/usr/bin/env bash
# One running copy: the real program, started in a real X server with a schedule,
# takes the later starts. A second start with another schedule ends at once with
# status 0 and the running copy's schedule window shows that schedule; a third
# start without a file ends too, and the first copy runs on.
#   one_copy.sh PROGRAM SCHEDULE
set -euo pipefail
[ -n "${ROKAL_E2E_TRACE:-}" ] && set -x
program=$(realpath "$1")
schedule=$(realpath "$2")

source "$(dirname "${BASH_SOURCE[0]}")/fresh_session.sh"
RunInFreshSession 1280x1024 "$0" "$@"

read -ra launcher <<<"${ROKAL_E2E_LAUNCHER:-}"
# The second schedule: a copy under a name with spaces and Chinese characters.
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
second="$folder/第二批 桩表.csv"
cp "$schedule" "$second"
argument() {  # the file name as a file manager passes it
    if [ -n "${ROKAL_E2E_WINDOWS_NAMES:-}" ]; then
        printf 'Z:%s' "${1//\//\\}"
    else
        printf '%s' "$1"
    fi
}
fail() {
    echo "$*" >&2
    kill "$pid" 2>/dev/null || true
    exit 1
}

"${launcher[@]}" "$program" "$(argument "$schedule")" &
pid=$!
timeout 30 xdotool search --sync --onlyvisible --name "^$(basename "$schedule") - 桩表计算\$" \
    >/dev/null || fail "the first copy showed no schedule window"

status=0
timeout 30 "${launcher[@]}" "$program" "$(argument "$second")" || status=$?
[ "$status" -eq 0 ] || fail "the second start ended with $status"
timeout 30 xdotool search --sync --onlyvisible --name "^第二批 桩表.csv - 桩表计算\$" >/dev/null ||
    fail "the running copy did not open the second schedule"

status=0
timeout 30 "${launcher[@]}" "$program" || status=$?
[ "$status" -eq 0 ] || fail "a start without a file ended with $status"

kill -0 "$pid" 2>/dev/null || fail "the first copy has ended"
kill "$pid"
wait "$pid" || true
echo "one copy took both later starts"
