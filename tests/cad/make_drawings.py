#!/usr/bin/python3
"""Writes the drawings the cad tests read, with ezdxf, into the folder given, and beside
each NAME.dxf the piles it holds, NAME.expected: one line per pile, "mark<TAB>x<TAB>y<TAB>d",
x and y in m, exact decimals where every step is exact ("=") or to 1 µm ("~")."""
import math
import sys
from decimal import Decimal
from pathlib import Path

import ezdxf
from ezdxf.math import Matrix44

out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)


def new(version, units):
    doc = ezdxf.new(version)
    doc.header["$INSUNITS"] = units
    if version == "R12":
        doc.encoding = "gbk"  # written in GBK, the header's $DWGCODEPAGE ANSI_936
    return doc


def save(doc, name, lines):
    doc.saveas(out / f"{name}.dxf")
    (out / f"{name}.expected").write_text("".join(line + "\n" for line in lines), encoding="utf-8")


def exact(mark, x, y, per_unit, d=""):
    """x, y as the text written; the pile's place in m, exactly. R12 has no $INSUNITS:
    its drawings are read in the units the test chooses, the same."""
    mx = (Decimal(x) * Decimal(per_unit)).normalize()
    my = (Decimal(y) * Decimal(per_unit)).normalize()
    return f"{mark}\t{mx:f}\t{my:f}\t=\t{d}"


def blocks_with_attributes(version):
    doc = new(version, 4)
    block = doc.blocks.new("桩", base_point=(0, 0))
    block.add_circle((0, 0), 400)
    block.add_attdef("桩号", (500, 0))
    msp = doc.modelspace()
    piles = [
        ("ZH1-甲", "2503456.789", "410234.5", {}),
        ("桩2", "2503466.5", "410240", {"rotation": 30, "xscale": 2.5, "yscale": 2.5}),
        ("ZH3（北）", "2503480.125", "410230.75", {"xscale": -1}),
        ("Z4", "2503490", "410250.001", {"extrusion": (0, 0, -1)}),
    ]
    lines = []
    for mark, x, y, attribs in piles:
        insert = msp.add_blockref("桩", (float(x), float(y)), dxfattribs=attribs)
        insert.add_attrib("桩号", mark, (float(x) + 500, float(y)))
        shown_x = f"-{x}" if "extrusion" in attribs else x
        lines.append(exact(mark, shown_x, y, "0.001"))
    # A paper-space pile is no pile of the plan.
    doc.layout("Layout1").add_blockref("桩", (1, 1)).add_attrib("桩号", "纸空间", (1, 1))
    save(doc, f"blocks_{version}", lines)


def world(matrix, point):
    v = matrix.transform(point)
    return v.x, v.y


def nested_blocks(version):
    doc = new(version, 0)
    pile = doc.blocks.new("PILE", base_point=(0, 0))
    pile.add_circle((0, 0), 300)
    cap = doc.blocks.new("承台", base_point=(100, 50))
    cap.add_blockref("PILE", (-500, 50))
    cap.add_blockref("PILE", (700, 50), dxfattribs={"rotation": 45})
    area = doc.blocks.new("区", base_point=(0, 0))
    area.add_blockref("承台", (10000, 0), dxfattribs={"rotation": 90})
    msp = doc.modelspace()
    caps = [
        msp.add_blockref("承台", (20000, 30000)),
        msp.add_blockref("承台", (25000, 30000), dxfattribs={"rotation": 90, "xscale": 2, "yscale": 2}),
        msp.add_blockref("承台", (30000, 30000), dxfattribs={"xscale": -1}),
        msp.add_blockref("承台", (35000, 30000), dxfattribs={"rotation": 30}),
        msp.add_blockref("区", (40000, 35000), dxfattribs={"rotation": 180}),
        msp.add_blockref("承台", (45000, 30000), dxfattribs={"extrusion": (0, 0, -1)}),
    ]
    lines = []
    number = 0
    for outer in caps:
        chains = [[outer]]
        if outer.dxf.name == "区":
            chains = [[outer, inner] for inner in area.query("INSERT")]
        for chain in chains:
            matrix = Matrix44()
            for insert in reversed(chain):
                matrix = matrix @ insert.matrix44()
            for pile_ref in cap.query("INSERT"):
                number += 1
                x, y = world(pile_ref.matrix44() @ matrix, (0, 0, 0))
                mark = f"ZH-{number}"
                msp.add_text(mark, dxfattribs={"insert": (x + 250, y + 250), "height": 200})
                rotated = any(i.dxf.rotation % 90 for i in chain)
                sign = "~" if rotated else "="
                lines.append(f"{mark}\t{x / 1000:.6f}\t{y / 1000:.6f}\t{sign}\t")
    # A text far from every pile.
    msp.add_text("ZH-99", dxfattribs={"insert": (0, 0), "height": 200})
    save(doc, f"nested_{version}", lines)


def circles_with_texts(version):
    doc = new(version, 6)
    doc.layers.add("桩位")
    msp = doc.modelspace()
    circles = [("ZH1", "512.345", "1024.5", 0.4, "text", "ZH1"),
               ("Ø800", "520", "1030.25", 0.4, "text", "%%c800"),
               ("ZH三", "530.5", "1024", 0.5, "mtext", "\\A1;{\\fSimHei|b0|i0;ZH\\U+4E09}"),
               ("ZH4 5", "540", "1024", 0.5, "mtext", "{\\H0.5;ZH4}\\~5")]
    lines = []
    for mark, x, y, r, kind, text in circles:
        if version == "R12" and kind == "mtext":
            continue  # R12 has no MTEXT
        msp.add_circle((float(x), float(y)), r, dxfattribs={"layer": "桩位"})
        at = (float(x) + 0.6, float(y) + 0.3)
        if kind == "text":
            msp.add_text(text, dxfattribs={"insert": at, "height": 0.3})
        else:
            msp.add_mtext(text, dxfattribs={"insert": at, "char_height": 0.3})
        lines.append(exact(mark, x, y, "1", str(Decimal(str(r)) * 2000)))
    # A circle on another layer is no pile; a circle with no text near it has no mark.
    msp.add_circle((600, 600), 0.4, dxfattribs={"layer": "轴线"})
    msp.add_circle((700, 700), 0.4, dxfattribs={"layer": "桩位"})
    lines.append(exact("", "700", "700", "1", "800"))
    save(doc, f"circles_{version}", lines)


def moved_and_rotated(version):
    """Piles on the survey grid, drawn turned by 37° about (500, 500) and moved by
    (-1200.5, 300.25), in mm; the expected places are the grid's."""
    doc = new(version, 4)
    doc.layers.add("PILES")
    msp = doc.modelspace()
    grid = [("A1", "3278001.123", "512345.678"), ("A2", "3278021.5", "512350.25"),
            ("A3", "3278040.875", "512301.004"), ("A4", "3277990.001", "512399.999")]
    angle = math.radians(37)
    lines = []
    for mark, x, y in grid:
        gx, gy = float(x) - 3278000, float(y) - 512000
        dx = 500 + (gx - 500) * math.cos(angle) - (gy - 500) * math.sin(angle) - 1200.5
        dy = 500 + (gx - 500) * math.sin(angle) + (gy - 500) * math.cos(angle) + 300.25
        msp.add_circle((dx * 1000, dy * 1000), 400, dxfattribs={"layer": "PILES"})
        msp.add_text(mark, dxfattribs={"insert": (dx * 1000 + 500, dy * 1000), "height": 300})
        lines.append(f"{mark}\t{x}\t{y}\t=\t800")
    save(doc, f"moved_{version}", lines)


for version in ("R12", "R2018"):
    blocks_with_attributes(version)
    nested_blocks(version)
    circles_with_texts(version)
    moved_and_rotated(version)

binary = ezdxf.new("R2018")
binary.modelspace().add_circle((0, 0), 1)
binary.saveas(out / "binary.dxf", fmt="bin")
