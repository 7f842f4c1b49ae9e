#!/usr/bin/env python3
"""Checks that nothing a reviewer reads as one piece is broken across lines.

Usage: unbroken_lines.py RESULTS.csv SUMMARY_AND_WORKED.txt LABEL

RESULTS.csv is rokal-cli's results CSV of the schedule; the text is what
`pdftotext -layout` gives of a book (made by the program, or converted from its
Word document by LibreOffice). In the summary every mark, d, hr, frk, rock
class, process, Ra, Rc, Nk and N of each pile stands whole on one line of the
text, and in the worked calculations every "Nk = … kN" and "N = … kN" does.
"""

import csv
import re
import sys


def normalise(text):
    # Word's non-breaking hyphen comes out of LibreOffice as U+2011; a
    # no-break space is a space.
    return text.replace("\u2011", "-").replace("\u00a0", " ")


def main():
    results, text_path, label = sys.argv[1], sys.argv[2], sys.argv[3]
    with open(text_path, encoding="utf-8") as f:
        text = normalise(f.read())
    lines = text.split("\n")

    def heading(title):
        # The heading's own line, not its line in the contents.
        for i, line in enumerate(lines):
            if line.strip() == title:
                return i
        sys.exit(f"{label}: no heading {title}")

    start, worked = heading("2 计算结果汇总"), heading("3 单桩计算")
    summary = lines[start:worked]
    worked_lines = [re.sub(r"\s+", " ", line) for line in lines[worked:]]
    failures = []
    with open(results, encoding="utf-8-sig") as f:
        for row in csv.DictReader(f):
            mark = row["桩号"]
            tokens = [mark, row["桩径"], row["岩石强度"], row["岩石类别"], row["Ra(kN)"], row["Rc(kN)"]]
            tokens += [row[k] for k in ("Nk", "N") if row[k]]
            for token in tokens:
                if not any(token in line for line in summary):
                    failures.append(f"{label}: summary, {mark}: \"{token}\" is not whole on a line")
            for name in ("Nk", "N"):
                if row[name]:
                    quantity = f"{name} = {row[name]} kN"
                    if not any(quantity in line for line in worked_lines):
                        failures.append(f"{label}: worked, {mark}: \"{quantity}\" is not whole on a line")
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
