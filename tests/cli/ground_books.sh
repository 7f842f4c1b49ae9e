#!/usr/bin/env bash
# rokal-cli's books of a schedule with boreholes: the Word book, read back by
# python-docx, holds the 桩长确定 section, the worked calculations as section 4,
# each worked pile's tip trace and the conclusion naming the hole to deepen; the
# typeset PDF, read back by pdftotext, the same (when this rokal-cli writes PDFs).
#   ground_books.sh ROKAL-CLI EXAMPLES-GROUND-FOLDER WORK-FOLDER
set -euo pipefail
cli=$1 examples=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

status=0
"$cli" check "$examples/piles.csv" --boreholes "$examples/boreholes.csv" \
    --docx "$work/book.docx" --book-pdf "$work/book.pdf" >/dev/null 2>"$work/err.txt" || status=$?
[ "$status" -eq 1 ] || fail "exit status $status: $(cat "$work/err.txt")"

conclusion='结论：以下各桩的钻孔不能确定桩底，须补钻后复核：ZH4（C4 孔深 8.90 m 不足，需钻至 11.20 m）。'
trace='核查区底孔深 = (z0 − 桩底) + Z = (1031.80 − 1027.40) + 5.00 = 9.40 m ≤ 持力层底孔深 b = 18.00 m：持力层顶 C1 孔深 3.20 m，标高 1028.60 m；桩底 1027.40 m；其下 5.00 m（至 1022.40 m）内无溶洞、破碎带、软弱夹层。'
/usr/bin/python3 - "$work/book.docx" "$conclusion" "$trace" <<'PYTHON' || fail "the Word book"
import sys, docx
paragraphs = [p.text.replace("\u00a0", " ").replace("\u2060", "") for p in docx.Document(sys.argv[1]).paragraphs]
for wanted in ("3 桩长确定", "3.3 桩底标高及桩长表", "4 单桩计算", sys.argv[2], sys.argv[3]):
    if wanted not in paragraphs:
        sys.exit("missing: " + wanted)
if sum(p == "桩底标高与桩长：" for p in paragraphs) != 6:
    sys.exit("not every worked pile has its tip's trace")
PYTHON

if [ -f "$work/book.pdf" ]; then
    text=$(pdftotext "$work/book.pdf" - | tr -d '\n')
    for wanted in "3 桩长确定" "4 单桩计算" "需钻至 11.20 m" "其下 5.00 m（至 1022.40 m）内无溶洞"; do
        [[ $text == *"$wanted"* ]] || fail "the PDF book lacks: $wanted"
    done
fi
echo "both books hold where each pile ends"
