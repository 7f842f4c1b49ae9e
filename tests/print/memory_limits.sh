#!/usr/bin/env bash
# rokal-cli's PDF and Word books with memory short (ulimit -v at steps where one
# step or another of the books runs out): every run ends with exit status 0, 1 or
# 2 and a message, never aborted by a signal, and each file is either whole or the
# earlier one. The Word book of 5,000 piles, written a pile at a time, is whole
# at 300,000 kB (a book made whole in memory was cut short there and beyond).
# Usage: memory_limits.sh ROKAL-CLI WORK-FOLDER
set -uo pipefail
cli=$1 work=$2
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# Fontconfig short of memory may read a font folder as empty and, for a root user,
# write that into the system's cache, where every later program would find no
# Chinese font: its caches go to a folder of this test's own.
mkdir -p fontconfig/cache
cat >fontconfig/fonts.conf <<CONFIG
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$PWD/fontconfig/cache</cachedir>
  <include>/etc/fonts/fonts.conf</include>
</fontconfig>
CONFIG
export FONTCONFIG_FILE=$PWD/fontconfig/fonts.conf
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

# A Word book is whole when its archive reads back and its body ends as it should.
whole_docx() {
    /usr/bin/python3 - "$1" <<'PYTHON'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as book:
    assert book.testzip() is None
    assert book.read("word/document.xml").endswith(b"</w:body></w:document>")
PYTHON
}

awk 'BEGIN {
    print "桩号,桩径,嵌岩深度,岩石强度,混凝土,工艺,Nk,N";
    for (i = 1; i <= 5000; ++i) printf "ZH%d,800,1.5d,12,C30,泥浆护壁,2500,3500\n", i;
}' >many.csv
for limit in 110000 120000 125000 130000 150000 300000; do
    echo earlier >book.docx
    status=0
    (ulimit -v "$limit" && exec "$cli" check many.csv --docx book.docx) >out.txt 2>err.txt ||
        status=$?
    case $status in
        0 | 1) whole_docx book.docx || fail "book.docx is not whole at $limit kB" ;;
        2) [ -s err.txt ] || fail "exit status 2 without a message at $limit kB"
           [ "$(cat book.docx)" = earlier ] || fail "book.docx is not the earlier file at $limit kB" ;;
        *) fail "exit status $status at $limit kB: $(tail -n 3 err.txt)" ;;
    esac
    echo "$limit kB, 5,000 piles in a Word book: exit status $status"
done
[ "$status" != 2 ] || fail "the Word book of 5,000 piles was not written at $limit kB"
echo ok
