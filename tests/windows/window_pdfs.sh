#!/usr/bin/env bash
# The PDF books written on the platform the windows start on (Windows' own, not the
# offscreen one of the other tests) hold their faces embedded and their text:
# pdffonts lists each face as embedded, pdftotext reads the titles and a number.
#   window_pdfs.sh WINE_RUN WINEPREFIX DLL_PATH PROGRAM OUT_DIR
# WINE64 and WINESERVER come from the caller.
set -euo pipefail
wine_run=$1 prefix=$2 dll_path=$3 program=$4 out=$5
rm -rf "$out"
mkdir -p "$out"
# The platform is the program's own choice, as when a user starts it.
unset QT_QPA_PLATFORM
export WINEPREFIX=$prefix ROKAL_WINE_DISPLAY=1 ROKAL_WINE_DLL_PATH=$dll_path
status=0
platform=$(xvfb-run -a sh "$wine_run" "$program" "$out/calculator.pdf" "$out/book.pdf") ||
    status=$?
"$WINESERVER" -k 2>/dev/null || true
if ((status != 0)); then
    echo "the program ended with status $status" >&2
    exit 1
fi
platform=${platform%$'\r'}
if [[ $platform != windows ]]; then
    echo "drawn on the platform '$platform', not windows" >&2
    exit 1
fi

failed=0
check() {
    local pdf=$1 text=$2 fonts
    fonts=$(pdffonts "$pdf" | tail -n +3)
    if [[ -z $fonts ]] || grep -qv ' yes ' <<<"$fonts"; then
        echo "$(basename "$pdf"): faces not all embedded:" >&2
        pdffonts "$pdf" >&2
        failed=1
    fi
    if [[ $(pdftotext "$pdf" -) != *"$text"* ]]; then
        echo "$(basename "$pdf"): no text '$text' extracted" >&2
        failed=1
    fi
}
check "$out/calculator.pdf" "DBJ52T045-2018"
check "$out/book.pdf" "嵌岩桩计算书"
check "$out/book.pdf" "ZH1"
exit "$failed"
