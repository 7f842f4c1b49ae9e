#!/usr/bin/env bash
# A project file written by rokal-cli and checked again: the same JSON, CSV, text
# book and Word book byte for byte, and the same PDF book's text, for check and
# design, as the command that wrote it; options given with the project override
# its settings; a project written from a project is the same file; a newer format
# is refused naming both versions.
#   project_round_trip.sh ROKAL-CLI EXAMPLES-GROUND-FOLDER WORK-FOLDER
set -euo pipefail
cli=$1 examples=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

settings=(--round 1 --step 0.5d --min-socket 0.2d,200mm --zone 4d,6m --bearing 中风化
          --estimate tin --length-step 0.5 --nearest-count 4 --nearest-limit 30 --spread-limit 1.5)
fixed=(--time "2026/01/02 03:04:05" --book-date 2026年1月2日)
# Writes every output of one run into folder $1 with the name $2; the rest are its arguments.
outputs() {
    local folder=$1 name=$2
    shift 2
    mkdir -p "$work/$folder"
    local status=0
    "$cli" "$@" "${fixed[@]}" --json "$work/$folder/$name.json" --csv "$work/$folder/$name.csv" \
        --text-book "$work/$folder/$name.txt" --docx "$work/$folder/$name.docx" \
        --book-pdf "$work/$folder/$name.pdf" >/dev/null 2>"$work/$folder/$name.err" || status=$?
    echo "$status" >"$work/$folder/$name.status"
}
same() {
    local a=$1 b=$2
    for ext in status json csv txt docx; do
        cmp -s "$a.$ext" "$b.$ext" || fail "$a.$ext and $b.$ext differ"
    done
    if [ -f "$a.pdf" ]; then
        [ "$(pdftotext "$a.pdf" -)" == "$(pdftotext "$b.pdf" -)" ] || fail "$a.pdf and $b.pdf differ"
    fi
}

for command in check design; do
    outputs "$command" files "$command" "$examples/piles.csv" --boreholes "$examples/boreholes.csv" \
        "${settings[@]}" --project-name 某广场 --checked-by 李四 --project "$work/$command/工程.rokal"
    [ "$(cat "$work/$command/files.status")" == 1 ] || fail "$command: $(cat "$work/$command/files.err")"
    outputs "$command" project "$command" "$work/$command/工程.rokal"
    same "$work/$command/files" "$work/$command/project"
done
grep -q '"project-name":"某广场"' "$work/check/工程.rokal" || fail "the project's name is not kept"

# The command line overrides the project's settings, one by one.
outputs override files check "$examples/piles.csv" --boreholes "$examples/boreholes.csv" \
    --step 0.5d --min-socket 0.2d,200mm --length-step 0.5 --nearest-count 4 --nearest-limit 30 \
    --spread-limit 1.5 --zone 3d,5m --round 0 --estimate lowest --project-name 某广场 --checked-by 李四
outputs override project check "$work/check/工程.rokal" --zone 3d,5m --round 0 --estimate lowest
same "$work/override/files" "$work/override/project"

# Written again from the project: the same file.
"$cli" check "$work/check/工程.rokal" --project "$work/again.rokal" >/dev/null 2>&1 || true
cmp -s "$work/check/工程.rokal" "$work/again.rokal" || fail "the project written again differs"

# A newer format is refused with both versions.
sed 's/"formatVersion": 1/"formatVersion": 2/' "$work/again.rokal" >"$work/newer.rokal"
status=0
"$cli" check "$work/newer.rokal" >/dev/null 2>"$work/newer.err" || status=$?
[ "$status" == 2 ] || fail "a newer project: exit status $status"
grep -q '工程文件的格式版本为 2（由 Rokal .* 写成），本程序只能读到版本 1' "$work/newer.err" ||
    fail "a newer project: $(cat "$work/newer.err")"
echo "a project checks as the command that wrote it"
