#!/usr/bin/env bash
# rokal-cli's --positions: a plan drawn by python3-ezdxf gives the piles of a
# schedule their X and Y (and d where it is empty) before they are computed; the
# preview's findings go to standard error, exactly; a drawing that cannot be read
# and options that do not go together are exit status 2. And --dxf: the plan and the
# 桩长表 written back, read by ezdxf, its audit without errors.
#   positions.sh ROKAL-CLI EXAMPLES-GROUND-FOLDER WORK-FOLDER
set -euo pipefail
cli=$1 examples=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >piles.csv <<'CSV'
桩号,桩径,嵌岩深度,岩石强度,混凝土,工艺,Nk,X(mm)
ZH1,800,1.5d,12,C30,泥浆护壁,2500,1
ZH2,,2000,25,C30,泥浆护壁,6500,
ZH3,1000,1.5d,25,C30,泥浆护壁,,
ZH4,1000,1.5d,25,C30,泥浆护壁,,
CSV
/usr/bin/python3 - <<'PYTHON'
import ezdxf
for version in ("R12", "R2018"):
    doc = ezdxf.new(version)
    if version == "R12":
        doc.encoding = "gbk"
    else:
        doc.header["$INSUNITS"] = 4
    doc.layers.add("桩位")
    msp = doc.modelspace()
    for mark, x, y, r in [("ZH1", 1000.5, 2000, 400), ("ZH2", 5000, 2000.25, 500),
                          ("ZH3", 9000, 2000, 500), ("ZH3", 9500, 8000, 500),
                          ("ZH9", 20000, 2000, 400)]:
        msp.add_circle((x, y), r, dxfattribs={"layer": "桩位"})
        msp.add_text(mark, dxfattribs={"insert": (x + 600, y), "height": 300})
    msp.add_text("ZH4", dxfattribs={"insert": (40000, 0), "height": 300})
    doc.saveas(f"plan_{version}.dxf")
PYTHON

expected_err='桩位图：图中 5 根桩，单位 mm（$INSUNITS=4）；桩表 4 行中 2 行取得桩位
桩位图：桩号 ZH9（20, 2，第%LINE%行） 不在桩表中
桩位图：桩号 ZH3 在图中出现 2 次，未取用：（9, 2，第%A%行）、（9.5, 8，第%B%行）
桩位图：第%T%行的文字“ZH4”附近没有桩
桩位图：桩表中的 ZH3 在图中没有桩位
桩位图：桩表中的 ZH4 在图中没有桩位'

for version in R12 R2018; do
    args=(check piles.csv --positions "plan_$version.dxf" --circles 桩位 --json out.json)
    [ "$version" = R12 ] && args+=(--units mm)
    status=0
    "$cli" "${args[@]}" >out.txt 2>err.txt || status=$?
    [ "$status" -eq 0 ] || fail "$version: exit status $status: $(cat err.txt)"
    # The lines of the drawing's CIRCLEs and of the far TEXT, the last, as the file has them.
    mapfile -t circles < <(grep -n -x 'CIRCLE' "plan_$version.dxf" | cut -d: -f1)
    text=$(($(grep -n -x 'TEXT' "plan_$version.dxf" | tail -n 1 | cut -d: -f1) - 1))
    want=${expected_err//%LINE%/$((circles[4] - 1))}
    want=${want//%A%/$((circles[2] - 1))}
    want=${want//%B%/$((circles[3] - 1))}
    want=${want//%T%/$text}
    [ "$version" = R12 ] && want=${want//'mm（$INSUNITS=4）'/mm（按所选）}
    got=$(grep '^桩位图' err.txt)
    [ "$got" = "$want" ] || fail "$version: findings differ:
$got
--- expected:
$want"
    /usr/bin/python3 - out.json <<'PYTHON' || fail "$version: the JSON input"
import json, sys
piles = {p["mark"]: p["input"] for p in json.load(open(sys.argv[1]))["piles"]}
want = {"ZH1": ("800", "1000.5", "2"), "ZH2": ("1000", "5000", "2.00025"),
        "ZH3": ("1000", "", ""), "ZH4": ("1000", "", "")}
for mark, (d, x, y) in want.items():
    got = (piles[mark]["d"], piles[mark]["X"], piles[mark]["Y"])
    if got != (d, x, y):
        sys.exit(f"{mark}: {got} != {(d, x, y)}")
PYTHON
done

# Marks only from texts on a layer the drawing's texts are not on: no pile has one.
# ZH2 takes no d then, and cannot be computed.
status=0
"$cli" check piles.csv --positions plan_R2018.dxf --circles 桩位 --text-layer 桩号 \
    >/dev/null 2>err.txt || status=$?
[ "$status" -eq 1 ] || fail "--text-layer: exit status $status"
[ "$(grep -c '没有桩号$' err.txt)" -eq 5 ] && grep -qF '桩表 4 行中 0 行取得桩位' err.txt &&
    ! grep -qF '附近没有桩' err.txt ||
    fail "--text-layer: $(cat err.txt)"

# A plan turned by 37° and moved off the survey grid, in mm: two piles' places in the
# drawing and on the grid bring every pile onto the grid, to 0.1 mm; the plan written
# back lies where the drawing had it.
cat >grid.csv <<'CSV'
桩号,桩径,嵌岩深度,岩石强度,混凝土,工艺,X,Y
A1,800,1.5d,12,C30,泥浆护壁,,
A2,800,1.5d,12,C30,泥浆护壁,,
A3,800,1.5d,12,C30,泥浆护壁,,
A4,800,1.5d,12,C30,泥浆护壁,,
CSV
points=$(/usr/bin/python3 - <<'PYTHON'
import ezdxf, math
grid = [("A1", "3278001.123", "512345.678"), ("A2", "3278021.5", "512350.25"),
        ("A3", "3278040.875", "512301.004"), ("A4", "3277990.001", "512399.999")]
angle = math.radians(37)
doc = ezdxf.new("R2018")
doc.header["$INSUNITS"] = 4
msp = doc.modelspace()
drawn = []
for mark, x, y in grid:
    gx, gy = float(x) - 3278000, float(y) - 512000
    dx = (gx * math.cos(angle) - gy * math.sin(angle) - 1200.5) * 1000
    dy = (gx * math.sin(angle) + gy * math.cos(angle) + 300.25) * 1000
    msp.add_circle((dx, dy), 400, dxfattribs={"layer": "PILES"})
    msp.add_text(mark, dxfattribs={"insert": (dx + 500, dy), "height": 300})
    drawn.append((dx, dy))
doc.saveas("moved.dxf")
(x1, y1), (x3, y3) = drawn[0], drawn[2]
print(f"{x1!r},{y1!r},{grid[0][1]},{grid[0][2]},{x3!r},{y3!r},{grid[2][1]},{grid[2][2]}")
PYTHON
)
"$cli" check grid.csv --positions moved.dxf --circles PILES --grid-points "$points" \
    --json moved.json --dxf moved_back.dxf >/dev/null 2>err.txt || fail "--grid-points: $(cat err.txt)"
grep -qE '^桩位图：两点转换：旋转 -37\.000000°，比例 1，第二点残差 0\.0000 m$' err.txt ||
    fail "--grid-points: $(cat err.txt)"
/usr/bin/python3 - moved.json moved.dxf moved_back.dxf <<'PYTHON' || fail "--grid-points"
import json, sys, ezdxf
piles = {p["mark"]: (p["input"]["X"], p["input"]["Y"]) for p in json.load(open(sys.argv[1]))["piles"]}
if piles != {"A1": ("3278001.123", "512345.678"), "A2": ("3278021.5", "512350.25"),
             "A3": ("3278040.875", "512301.004"), "A4": ("3277990.001", "512399.999")}:
    sys.exit(f"grid places: {piles}")
drawn = sorted(tuple(c.dxf.center)[:2] for c in ezdxf.readfile(sys.argv[2]).modelspace().query("CIRCLE"))
back = sorted(tuple(c.dxf.center)[:2] for c in ezdxf.readfile(sys.argv[3]).modelspace().query("CIRCLE"))
if len(back) != 4 or any(abs(a - b) > 0.1 for p, q in zip(drawn, back) for a, b in zip(p, q)):
    sys.exit(f"drawn back elsewhere: {drawn} {back}")
PYTHON

# Drawings and options that cannot be used: exit status 2, the reason on standard error.
printf 'AC1032\0\0\0binary' >plan.dwg
head -n 301 plan_R2018.dxf >cut.dxf
cases=(
    "plan.dwg|--circles|桩位|这是 DWG 图形文件，无法直接读取：请在 CAD 中另存为 DXF 文件（ASCII）"
    "cut.dxf|--circles|桩位|第301行：文件在组码"
    "plan_R12.dxf|--circles|桩位|图形没有注明单位（\$INSUNITS）：请选择图形单位 mm 或 m"
    "plan_R2018.dxf|--block|ZH|图形中没有名为“ZH”的图块"
    "plan_R2018.dxf|--circles|桩位|--tag|T|--tag 要与 --block 同用：圆的桩号取最近的文字"
    "plan_R2018.dxf|--circles|桩位|--grid-points|1,2,3|--grid-points 应为用逗号分开的 8 个数：x1,y1,X1,Y1,x2,y2,X2,Y2"
    "plan_R2018.dxf|--circles|桩位|--grid-points|0,0,1,1,0,0,5,5|两点转换的两个点重合，无法确定转换"
    "plan_R2018.dxf|--units|mm|--positions 要与 --block NAME（桩为图块）或 --circles LAYER（桩为圆）之一同用"
)
for case in "${cases[@]}"; do
    IFS='|' read -r -a fields <<<"$case"
    message=${fields[-1]}
    unset 'fields[-1]'
    status=0
    "$cli" check piles.csv --positions "${fields[@]}" >/dev/null 2>err.txt || status=$?
    [ "$status" -eq 2 ] || fail "$case: exit status $status"
    grep -qF -- "$message" err.txt || fail "$case: $(cat err.txt)"
done
status=0
"$cli" check piles.csv --positions plan_R2018.dxf --circles 桩位 --csv plan_R2018.dxf 2>err.txt || status=$?
[ "$status" -eq 2 ] && grep -qF '就是桩位图' err.txt || fail "an output onto the drawing: $(cat err.txt)"

# The plan written back in the drawing's unit (mm): the piles with places where the
# drawing has them, on their status's layer, marks beside them, the table to the right.
"$cli" check piles.csv --positions plan_R2018.dxf --circles 桩位 --dxf back.dxf >/dev/null 2>&1 ||
    fail "--dxf of the drawing's piles"
"$cli" check "$examples/piles.csv" --boreholes "$examples/boreholes.csv" --dxf ground.dxf \
    >/dev/null 2>&1 && fail "the ground example passes" || true
/usr/bin/python3 - back.dxf ground.dxf <<'PYTHON' || fail "the written plans"
import sys, ezdxf

def read(name):
    doc = ezdxf.readfile(name)
    auditor = doc.audit()
    if auditor.has_errors or auditor.fixes:
        sys.exit(f"{name}: audit: {auditor.errors} {auditor.fixes}")
    return doc, doc.modelspace()

def circles(msp, layer):
    return sorted((c.dxf.center.x, c.dxf.center.y, c.dxf.radius)
                  for c in msp.query(f'CIRCLE[layer=="{layer}"]'))

def texts(msp, layer):
    return [t.plain_text() for t in msp.query(f'TEXT[layer=="{layer}"]')]

doc, msp = read(sys.argv[1])
colours = {layer.dxf.name: layer.dxf.color for layer in doc.layers}
for layer, colour in {"桩位-满足": 3, "桩位-不满足": 1, "桩位-需补钻": 30, "桩位-推估": 5,
                      "钻孔": 4, "桩长表": 7}.items():
    if colours.get(layer) != colour:
        sys.exit(f"layer {layer}: colour {colours.get(layer)}")
if doc.header["$DWGCODEPAGE"] != "ANSI_936" or doc.dxfversion != "AC1009":
    sys.exit("not R12 in ANSI_936")
if circles(msp, "桩位-满足") != [(1000.5, 2000.0, 400.0), (5000.0, 2000.25, 500.0)]:
    sys.exit(f"piles: {circles(msp, '桩位-满足')}")
if texts(msp, "桩位-满足") != ["ZH1", "ZH2"]:
    sys.exit(f"marks: {texts(msp, '桩位-满足')}")
table = texts(msp, "桩长表")
if table[:8] != ["桩长表", "桩号", "桩径(mm)", "X(m)", "Y(m)", "桩底标高(m)", "桩长(m)", "核查结果"] \
        or table[8:12] != ["ZH1", "800", "1.0005", "2"]:
    sys.exit(f"table: {table[:12]}")
if min(t.dxf.insert.x for t in msp.query('TEXT[layer=="桩长表"]')) <= 5500:
    sys.exit("the table is not right of the plan")

doc, msp = read(sys.argv[2])
# ZH6 has a hole of its own and no X and Y: it is in the table, not in the plan.
if [len(circles(msp, layer)) for layer in ("桩位-满足", "桩位-需补钻", "桩位-推估")] != [3, 1, 1]:
    sys.exit("the ground plan's piles by status")
if texts(msp, "桩位-需补钻") != ["ZH4", "桩底 1025.20 桩长 5.20"]:
    sys.exit(f"ZH4: {texts(msp, '桩位-需补钻')}")
if len(circles(msp, "钻孔")) < 5 or "C1" not in texts(msp, "钻孔"):
    sys.exit(f"holes: {texts(msp, '钻孔')}")
PYTHON
echo "rokal-cli takes the piles' places from the drawings and writes its plan back"
