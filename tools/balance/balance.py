#!/usr/bin/env python3
"""Balance report: plays bot runs over several seeds, in parallel processes,
and writes one self-contained HTML page of plots for the designers: the score
distribution, what ends runs in each mission, how often each mission is
reached and survived, and how long runs last.

    tools/balance/balance.py --pellora build/release/src/app/pellora \\
        --seeds 1-16 --runs 25 --jobs 4 --out balance.html

Each seed is one headless session of the game (`--bot --runs K --report F`);
the page is drawn from the sessions' reports alone (inline SVG, no scripts).
"""

import argparse
import html
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from collections import Counter
from concurrent.futures import ThreadPoolExecutor

REPO_ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
MISSIONS = list(range(1, 16))
# The report's causes, in the order a reader meets them, each its own colour.
CAUSES = [
    ("front", "front hit a block", "#3b6fd8"),
    ("head", "head hit a block", "#8e5bd6"),
    ("upper body", "upper body hit a block", "#19a38f"),
    ("spike", "touched a spike", "#e0413b"),
    ("fall", "fell off the course", "#f2a33a"),
    ("unknown", "unknown", "#9aa3ad"),
]
CAUSE_COLOUR = {c: col for c, _, col in CAUSES}
INK, MUTED, GRID, BAR = "#1f2933", "#616e7c", "#e4e7eb", "#3b6fd8"


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        seeds.extend(range(int(a), int(b or a) + 1))
    if not seeds:
        raise argparse.ArgumentTypeError("no seeds")
    return seeds


def play(pellora, seed, runs, workdir, timeout):
    """One session; returns (seed, report or None, error text)."""
    report = os.path.join(workdir, f"report-{seed}.json")
    data = os.path.join(workdir, f"data-{seed}")
    cmd = [pellora, "--headless", "--bot", "--seed", str(seed), "--runs", str(runs),
           "--data-dir", data, "--report", report]
    env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    # A release build reads no source tree: point it at this checkout's assets.
    env.setdefault("PELLORA_ASSETS", REPO_ASSETS)
    try:
        done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                              timeout=timeout, env=env, check=False)
    except subprocess.TimeoutExpired:
        return seed, None, f"timed out after {timeout} s"
    except OSError as e:
        return seed, None, str(e)
    if done.returncode != 0:
        tail = done.stderr.decode("utf-8", "replace").strip().splitlines()[-3:]
        return seed, None, f"exit {done.returncode}: " + " / ".join(tail)
    try:
        with open(report, encoding="utf-8") as f:
            return seed, json.load(f), ""
    except (OSError, ValueError) as e:
        return seed, None, f"unreadable report: {e}"


# ---------------------------------------------------------------- SVG drawing

def esc(text):
    return html.escape(str(text), quote=True)


def nice_step(top, ticks=5):
    """A round axis step so that about `ticks` lines cover 0..top."""
    if top <= 0:
        return 1
    raw = top / ticks
    mag = 10 ** (len(str(int(raw))) - 1) if raw >= 1 else 1
    for m in (1, 2, 5, 10):
        if raw <= m * mag:
            return max(1, m * mag)
    return 10 * mag


def svg_open(width, height, label):
    return [f'<svg viewBox="0 0 {width} {height}" width="{width}" height="{height}" '
            f'role="img" aria-label="{esc(label)}" font-family="sans-serif">']


def y_axis(parts, left, top, plot_w, plot_h, vmax, fmt=str):
    step = nice_step(vmax)
    vmax = max(step, -(-vmax // step) * step)
    v = 0
    while v <= vmax:
        y = top + plot_h - plot_h * v / vmax
        parts.append(f'<line x1="{left}" y1="{y:.1f}" x2="{left + plot_w}" y2="{y:.1f}" '
                     f'stroke="{GRID}"/>')
        parts.append(f'<text x="{left - 8}" y="{y + 4:.1f}" font-size="13" text-anchor="end" '
                     f'fill="{MUTED}">{esc(fmt(v))}</text>')
        v += step
    return vmax


def histogram(values, title_x, label, bins=20, width=1080, height=300):
    """Counts of values in equal bins, with the median marked."""
    parts = svg_open(width, height, label)
    left, top, right, bottom = 60, 16, 20, 56
    plot_w, plot_h = width - left - right, height - top - bottom
    if not values:
        parts.append(f'<text x="{width / 2}" y="{height / 2}" text-anchor="middle" '
                     f'fill="{MUTED}">no runs</text></svg>')
        return "".join(parts)
    lo, hi = min(values), max(values)
    size = max(1, -(-(hi - lo + 1) // bins))
    n = -(-(hi - lo + 1) // size)
    counts = [0] * n
    for v in values:
        counts[(v - lo) // size] += 1
    vmax = y_axis(parts, left, top, plot_w, plot_h, max(counts))
    bw = plot_w / n
    for i, c in enumerate(counts):
        h = plot_h * c / vmax
        x = left + i * bw
        a, b = lo + i * size, lo + (i + 1) * size - 1
        span = f"{a}" if a == b else f"{a}–{b}"
        parts.append(f'<rect x="{x + 1:.1f}" y="{top + plot_h - h:.1f}" width="{bw - 2:.1f}" '
                     f'height="{h:.1f}" fill="{BAR}" rx="2"><title>{esc(span)}: {c} runs'
                     f'</title></rect>')
        if n <= 12 or i % max(1, n // 10) == 0:
            parts.append(f'<text x="{x + bw / 2:.1f}" y="{top + plot_h + 18}" font-size="12" '
                         f'text-anchor="middle" fill="{MUTED}">{esc(a)}</text>')
    med = statistics.median(values)
    mx = left + plot_w * (med - lo + 0.5) / (n * size)
    parts.append(f'<line x1="{mx:.1f}" y1="{top}" x2="{mx:.1f}" y2="{top + plot_h}" '
                 f'stroke="{INK}" stroke-dasharray="5 4" stroke-width="2"/>')
    parts.append(f'<text x="{mx + 6:.1f}" y="{top + 14}" font-size="13" fill="{INK}">'
                 f'median {esc(f"{med:g}")}</text>')
    parts.append(f'<text x="{left + plot_w / 2}" y="{height - 10}" font-size="14" '
                 f'text-anchor="middle" fill="{INK}">{esc(title_x)}</text>')
    parts.append("</svg>")
    return "".join(parts)


def stacked_rows(rows, label, width=1080):
    """One horizontal bar per row, split by cause: rows = [(name, Counter)]."""
    row_h, left, right, top = 30, 120, 70, 10
    height = top + row_h * len(rows) + 40
    parts = svg_open(width, height, label)
    plot_w = width - left - right
    vmax = max([sum(c.values()) for _, c in rows] + [1])
    step = nice_step(vmax)
    vmax = max(step, -(-vmax // step) * step)
    v = 0
    while v <= vmax:
        x = left + plot_w * v / vmax
        parts.append(f'<line x1="{x:.1f}" y1="{top}" x2="{x:.1f}" '
                     f'y2="{top + row_h * len(rows)}" stroke="{GRID}"/>')
        parts.append(f'<text x="{x:.1f}" y="{top + row_h * len(rows) + 18}" font-size="12" '
                     f'text-anchor="middle" fill="{MUTED}">{v}</text>')
        v += step
    for i, (name, counts) in enumerate(rows):
        y = top + i * row_h
        parts.append(f'<text x="{left - 10}" y="{y + row_h / 2 + 5}" font-size="14" '
                     f'text-anchor="end" fill="{INK}">{esc(name)}</text>')
        x = left
        for cause, _, colour in CAUSES:
            c = counts.get(cause, 0)
            if not c:
                continue
            w = plot_w * c / vmax
            parts.append(f'<rect x="{x:.1f}" y="{y + 4}" width="{w:.1f}" height="{row_h - 8}" '
                         f'fill="{colour}"><title>{esc(name)}: {c} × {esc(cause)}</title></rect>')
            if w > 26:
                parts.append(f'<text x="{x + w / 2:.1f}" y="{y + row_h / 2 + 5}" font-size="12" '
                             f'text-anchor="middle" fill="#fff">{c}</text>')
            x += w
        total = sum(counts.values())
        parts.append(f'<text x="{x + 6:.1f}" y="{y + row_h / 2 + 5}" font-size="13" '
                     f'fill="{MUTED}">{total or ""}</text>')
    parts.append("</svg>")
    return "".join(parts)


def legend():
    items = "".join(f'<span class="key"><i style="background:{col}"></i>{esc(text)}</span>'
                    for _, text, col in CAUSES)
    return f'<div class="legend">{items}</div>'


def reach_survive(stats, label, width=1080):
    """Per mission: runs that reached it, runs that got through it, and the rate."""
    left, right, top, bottom = 60, 20, 16, 70
    height = 340
    plot_w, plot_h = width - left - right, height - top - bottom
    parts = svg_open(width, height, label)
    vmax = y_axis(parts, left, top, plot_w, plot_h, max([r for r, _ in stats.values()] + [1]))
    gw = plot_w / len(MISSIONS)
    bw = gw * 0.36
    for i, m in enumerate(MISSIONS):
        reached, died = stats[m]
        through = reached - died
        x = left + i * gw + gw * 0.12
        for j, (v, col, what) in enumerate(((reached, "#b8c4d6", "reached"),
                                            (through, "#2f9e6e", "got through"))):
            h = plot_h * v / vmax
            parts.append(f'<rect x="{x + j * bw:.1f}" y="{top + plot_h - h:.1f}" '
                         f'width="{bw - 2:.1f}" height="{h:.1f}" fill="{col}" rx="2">'
                         f'<title>mission {m}: {v} runs {what}</title></rect>')
        cx = left + i * gw + gw / 2
        parts.append(f'<text x="{cx:.1f}" y="{top + plot_h + 18}" font-size="13" '
                     f'text-anchor="middle" fill="{INK}">{m}</text>')
        rate = f"{100 * through / reached:.0f}%" if reached else "–"
        colour = INK if not reached or through / reached >= 0.8 else "#c62828"
        parts.append(f'<text x="{cx:.1f}" y="{top + plot_h + 38}" font-size="13" '
                     f'text-anchor="middle" fill="{colour}" font-weight="bold">{rate}</text>')
    parts.append(f'<text x="{left + plot_w / 2}" y="{height - 8}" font-size="14" '
                 f'text-anchor="middle" fill="{INK}">mission (bold: share of the runs that '
                 f'reached it and got through)</text>')
    parts.append("</svg>")
    return "".join(parts)


# ---------------------------------------------------------------- the page

CSS = """
body{margin:0;background:#f5f7fa;color:#1f2933;font:16px/1.45 sans-serif}
main{max-width:1140px;margin:0 auto;padding:24px 30px 40px}
svg{max-width:100%;height:auto}
h1{font-size:30px;margin:0 0 4px}h2{font-size:21px;margin:0 0 4px}
.sub{color:#616e7c;margin:0 0 18px}
section{background:#fff;border-radius:12px;padding:18px 20px 12px;margin:0 0 20px;
box-shadow:0 1px 3px rgba(0,0,0,.08)}
section p{color:#616e7c;margin:0 0 10px;font-size:14px}
.cards{display:grid;grid-template-columns:repeat(5,1fr);gap:12px;margin:0 0 20px}
.card{background:#fff;border-radius:12px;padding:12px 16px;box-shadow:0 1px 3px rgba(0,0,0,.08)}
.card b{display:block;font-size:28px}.card span{color:#616e7c;font-size:14px}
.legend{display:flex;flex-wrap:wrap;gap:8px 18px;margin:4px 0 10px;font-size:14px}
.key i{display:inline-block;width:14px;height:14px;border-radius:3px;margin-right:6px;
vertical-align:-2px}
table{border-collapse:collapse;font-size:14px;width:100%}
td,th{padding:4px 8px;border-bottom:1px solid #e4e7eb;text-align:right}
th:first-child,td:first-child{text-align:left}
.warn{color:#c62828}
"""


def build_page(results, args, seconds):
    runs, failures, errors = [], [], []
    for seed, report, err in results:
        if report is None:
            failures.append((seed, err))
            continue
        for r in report.get("runs", []):
            r = dict(r, seed=seed)
            runs.append(r)
        errors.extend((seed, e) for e in report.get("errors", []))

    scores = [int(r.get("score", 0)) for r in runs]
    cells = [int(r.get("cells", 0)) for r in runs]
    # A run that died on a mission's first block reached it too.
    reached = Counter(m for r in runs
                      for m in set(r.get("missions", [])) | ({r["at"]} if r.get("at") else set()))
    died_in = Counter(int(r.get("at", 0)) for r in runs)
    causes_at = {m: Counter() for m in [0] + MISSIONS}
    for r in runs:
        m = int(r.get("at", 0))
        causes_at.setdefault(m, Counter())[r.get("death", "unknown")] += 1
    stats = {m: (reached[m], min(died_in[m], reached[m])) for m in MISSIONS}
    rows = [(f"mission {m}", causes_at[m]) for m in MISSIONS]
    rows.append(("floor run", causes_at[0]))
    total = Counter(r.get("death", "unknown") for r in runs)

    def card(value, text):
        return f'<div class="card"><b>{esc(value)}</b><span>{esc(text)}</span></div>'

    med = lambda v: f"{statistics.median(v):g}" if v else "–"
    cards = "".join([
        card(len(runs), f"runs over {len(results) - len(failures)} seeds"),
        card(med(scores), "median score"),
        card(max(scores) if scores else "–", "best score"),
        card(med(cells), "median run length, cells"),
        card(len(errors), "errors logged"),
    ])
    table = ["<table><tr><th>mission</th><th>reached</th><th>ended there</th>"
             "<th>got through</th><th>main cause</th></tr>"]
    for m in MISSIONS:
        r, d = stats[m]
        main_cause = causes_at[m].most_common(1)
        table.append(
            f"<tr><td>{m}</td><td>{r}</td><td>{d}</td>"
            f"<td>{f'{100 * (r - d) / r:.0f}%' if r else '–'}</td>"
            f"<td>{esc(main_cause[0][0]) if main_cause else '–'}</td></tr>")
    table.append("</table>")
    problems = ""
    if failures or errors:
        items = "".join(f"<li>seed {s}: {esc(e)}</li>" for s, e in failures)
        items += "".join(f"<li>seed {s}: {esc(e)}</li>" for s, e in errors[:50])
        problems = (f'<section><h2 class="warn">Problems</h2><p>Sessions that failed and '
                    f'lines of the error log.</p><ul>{items}</ul></section>')

    seeds = ", ".join(str(s) for s, _, _ in results)
    stamp = time.strftime("%Y-%m-%d %H:%M", time.localtime())
    return f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Pellora balance report</title><style>{CSS}</style></head>
<body><main>
<h1>Pellora balance report</h1>
<p class="sub">{len(runs)} bot runs, {args.runs} a seed, seeds {esc(seeds)}; played in
{seconds:.0f} s on {args.jobs} processes, {esc(stamp)}.
Each run reports its score, gold, cells run, the missions met and what ended it.</p>
<div class="cards">{cards}</div>
{problems}
<section><h2>Score</h2><p>Runs by score (counted jump starts). Missions come from the
easy list up to a score of 10, from the full list beyond.</p>
{histogram(scores, "score", "score distribution")}</section>
<section><h2>What ends runs, mission by mission</h2><p>Where each run ended and why.
Deaths: {esc(", ".join(f"{c} {n}" for c, n in total.most_common()))}.</p>{legend()}
{stacked_rows(rows, "death causes per mission")}</section>
<section><h2>Missions reached and got through</h2><p>Grey: runs that reached the
mission; green: runs that did not end in it.</p>
{reach_survive(stats, "missions reached and survived")}
{"".join(table)}</section>
<section><h2>Run length</h2><p>Cells run before the end, the 25-cell start floor
included.</p>{histogram(cells, "cells run", "run length")}</section>
</main></body></html>
"""


def main(argv=None):
    here = os.path.dirname(os.path.abspath(__file__))
    default_bin = os.path.join(here, "..", "..", "build", "release", "src", "app", "pellora")
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--pellora", default=default_bin, help="the game's program")
    p.add_argument("--seeds", type=parse_seeds, default=parse_seeds("1-8"),
                   help="seeds, a list and ranges: 1-8 or 3,5,9")
    p.add_argument("--runs", type=int, default=20, help="bot runs a seed")
    p.add_argument("--jobs", type=int, default=os.cpu_count() or 2, help="sessions at once")
    p.add_argument("--timeout", type=int, default=1800, help="seconds a session may take")
    p.add_argument("--out", default="balance.html", help="the page to write")
    p.add_argument("--keep", help="folder to keep the sessions' reports in")
    args = p.parse_args(argv)
    if args.runs < 1 or args.jobs < 1:
        p.error("--runs and --jobs must be at least 1")
    if not os.access(args.pellora, os.X_OK):
        p.error(f"no program at {args.pellora} (build it, or pass --pellora)")

    start = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="pellora-balance-") as tmp:
        workdir = args.keep or tmp
        os.makedirs(workdir, exist_ok=True)
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            futures = [pool.submit(play, args.pellora, s, args.runs, workdir, args.timeout)
                       for s in args.seeds]
            results = []
            for f in futures:
                seed, report, err = f.result()
                n = len(report.get("runs", [])) if report else 0
                print(f"seed {seed}: " + (f"{n} runs" if report else f"failed ({err})"),
                      file=sys.stderr)
                results.append((seed, report, err))
    page = build_page(results, args, time.monotonic() - start)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(page)
    print(f"wrote {args.out}", file=sys.stderr)
    return 1 if all(r is None for _, r, _ in results) else 0


if __name__ == "__main__":
    sys.exit(main())
