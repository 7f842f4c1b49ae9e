#!/usr/bin/env bash
# The schedule's PDF and Word books at two decimals: in both, as pdftotext
# -layout lays out their lines (the Word book converted by headless LibreOffice,
# in a profile of its own), every number, quantity, mark and term stands whole.
# Usage: unbroken_lines.sh ROKAL-CLI SCHEDULE.csv WORK-FOLDER
set -euo pipefail
cli=$1 schedule=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work" && cd "$work"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
"$cli" check "$schedule" --round 2 --csv results.csv --book-pdf book.pdf --docx book.docx \
    >out.txt 2>err.txt || [ $? = 1 ] || { cat err.txt; exit 1; }
profile=$(mktemp -d /tmp/rokal-lo-XXXXXX)
trap 'rm -rf "$profile"' EXIT
HOME=$profile soffice --headless --norestore "-env:UserInstallation=file://$profile" \
    --convert-to pdf --outdir word book.docx >convert.log 2>&1
[ -s word/book.pdf ] || { echo "no PDF from LibreOffice"; cat convert.log; exit 1; }
pdftotext -layout -enc UTF-8 book.pdf book.txt
pdftotext -layout -enc UTF-8 word/book.pdf word.txt
status=0
/usr/bin/python3 "$here/unbroken_lines.py" results.csv book.txt pdf || status=1
/usr/bin/python3 "$here/unbroken_lines.py" results.csv word.txt word || status=1
exit $status
