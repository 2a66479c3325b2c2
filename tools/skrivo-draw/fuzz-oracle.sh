#!/bin/sh
# Developer tool (needs Wine): renders many random drawing scripts with the reference GDI
# (tools/gdi-reference) and with skrivo-draw and reports every script whose pictures differ.
# Usage: fuzz-oracle.sh REFERENCE_DIR SKRIVO_DRAW [COUNT [SEED [JOBS]]]
#   REFERENCE_DIR is the folder tools/gdi-reference/build.sh wrote; failing scripts are kept in
#   ./fuzz-failures/.
set -eu
usage="usage: fuzz-oracle.sh REFERENCE_DIR SKRIVO_DRAW [COUNT [SEED [JOBS]]]"
reference=$(cd "${1:?$usage}" && pwd)
draw=${2:?$usage}
count=${3:-200}
seed=${4:-1}
jobs=${5:-8}
run="$(cd "$(dirname "$0")/../gdi-reference" && pwd)/run.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p fuzz-failures

python3 - "$work" "$count" "$seed" <<'PY'
import random, sys
work, count, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(seed)

def short_rows(w, h):
    # The reference walks the midpoint ellipse and leaves the rows of very thin boxes unset, then
    # reads them uninitialised; such boxes have no defined picture to compare against.
    if w <= 2 or h <= 2:
        return False
    a, b = w - 1, h - 1
    A, B = 8 * a * a, 8 * b * b
    dx, dy = 4 * b * b * (1 - a), 4 * a * a * (1 + b % 2)
    err = dx + dy + a * a * (b % 2)
    x, y, seen = 0, h // 2, h // 2
    while x <= w // 2:
        e2 = 2 * err
        if e2 >= dx:
            x += 1; dx += B; err += dx
        if e2 <= dy:
            y += 1; dy += A; err += dy; seen = y
    return seen < h - 1

# Far coordinates: the reference's arithmetic is 32-bit in places (its line clipper, the sums of
# position and size), so beyond these it wraps and draws what no GDI means to draw.
FAR = [-1000000, 1000000, -70000, 70000, -5000, 5000]

def coord(extent, far=True):
    r = rng.random()
    if far and r < 0.03:
        return rng.choice(FAR)
    if r < 0.15:
        return rng.randint(-200, extent + 200)
    return rng.randint(-8, extent + 8)

def color():
    if rng.random() < 0.05:
        return [rng.randint(-300, 600) for _ in range(3)]
    return rng.choice([[255, 0, 0], [0, 0, 255], [0, 128, 0], [0, 0, 0], [255, 0, 255]]) \
        if rng.random() < 0.5 else [rng.randint(0, 255) for _ in range(3)]

def box(w, h):
    while True:
        if rng.random() < 0.8:
            l, t = coord(w, False), coord(h, False)
            r, b = l + rng.randint(-40, 40), t + rng.randint(-30, 30)
        else:
            l, t, r, b = coord(w, False), coord(h, False), coord(w, False), coord(h, False)
        if not short_rows(abs(r - l), abs(b - t)):
            return [l, t, r, b]

for n in range(count):
    w, h = rng.choice([rng.randint(1, 64), 64]), rng.choice([rng.randint(1, 48), 48])
    if rng.random() < 0.1:
        w, h = rng.randint(64, 240), rng.randint(48, 268)
    lines = ["surface %d %d" % (w, h)]
    wide = False
    for _ in range(rng.randint(1, 24)):
        op = rng.choice(["pen", "pen", "nullpen", "brush", "nullbrush", "pixel", "line", "line",
                         "line", "ellipse", "ellipse", "rect", "rect", "patcopy", "whiteness"])
        if op == "pen":
            width = rng.choice([0, 1, 1, 1, 2, 2, 3, 3, 4, 5, 5, 6, 7, 8, 9, 10, 10, 12, 15, 20, -2, -5])
            wide = abs(width) > 1
            lines.append("pen %d %d %d %d" % tuple([width] + color()))
        elif op == "brush":
            lines.append("brush %d %d %d" % tuple(color()))
        elif op in ("nullpen", "nullbrush"):
            lines.append(op)
            wide = wide and op != "nullpen"
        elif op == "pixel":
            lines.append("pixel %d %d %d %d %d" % tuple([coord(w), coord(h)] + color()))
        elif op == "line":
            far = not wide
            x0, y0 = coord(w, far), coord(h, far)
            if wide and rng.random() < 0.1:
                x0, y0 = rng.randint(-5000, 5000), rng.randint(-5000, 5000)
            if rng.random() < 0.5:
                x1, y1 = x0 + rng.randint(-20, 20), y0 + rng.randint(-20, 20)
            else:
                x1, y1 = coord(w, far), coord(h, far)
            lines.append("line %d %d %d %d" % (x0, y0, x1, y1))
        elif op in ("ellipse", "rect"):
            lines.append("%s %d %d %d %d" % tuple([op] + box(w, h)))
        else:
            lines.append("%s %d %d %d %d" % (op, coord(w), coord(h), rng.randint(-30, 70),
                                             rng.randint(-30, 50)))
    with open("%s/s%05d.txt" % (work, n), "w") as f:
        f.write("\n".join(lines) + "\n")
PY

export reference draw run work
ls "$work"/*.txt | xargs -P "$jobs" -n 1 sh -c '
    s=$1
    # Wine may return before its output is written; the pipe waits for the writer.
    want() { timeout 60 sh "$run" "$reference" < "$s" 2>/dev/null | cat > "$s.want"; }
    want
    "$draw" < "$s" > "$s.got" 2> "$s.err" || true
    # Under load Wine now and then fails to start; a mismatch counts once it repeats.
    cmp -s "$s.want" "$s.got" || want
    if cmp -s "$s.want" "$s.got"; then echo same > "$s.verdict"; else
        echo differ > "$s.verdict"; cp "$s" fuzz-failures/; fi
' sh
same=$(grep -l same "$work"/*.verdict | wc -l)
echo "$same of $count random scripts matched"
[ "$same" -eq "$count" ]
