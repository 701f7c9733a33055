#!/usr/bin/python3
"""Plays every level many times headless and charts how they go.

Every level of GameplaySettings.levels (through the game scene with --level K) and every level
scene (rooms, waves, boss, extraction, arena, field) runs --runs times, each with its own seed and
its own save folder, several processes at once (--jobs, default one per core). Each run is

    cropfire --headless --autoplay --levels 1 --seconds CAP --seed S --save-dir DIR
             (--scene game --level K | --scene NAME) EXTRA...

and ends with the summary line; its "levels" list gives the level's result. Written into --out
(default build/balance):

    balance.csv  one row per run: level, seed, result (win, lose, or none when no level ended
                 before the cap), seconds (play seconds to the end, or to the cap), crates,
                 level_ups, members_lost, money, kills, problem (empty for a good run)
    balance.png  per level, in level order: the win rate (bars) and the seconds to the end (box
                 and points)

`--input FILE` replays that scripted input instead of the bot (--autoplay), for checking the tool
before a bot steers. The tool ends with status 1 when any run crashed, ran past --timeout, printed
no summary line or printed an error line (the engine's "error: " lines or the app's "cropfire: "
lines); the CSV and the chart are written all the same.
"""

import argparse
import concurrent.futures
import csv
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
LEVEL_SCENES = ["rooms", "waves", "boss", "extraction", "arena", "field"]
CSV_FIELDS = ["level", "seed", "result", "seconds", "crates", "level_ups", "members_lost", "money", "kills", "problem"]
ERROR_PREFIXES = ("error: ", "cropfire: ")


@dataclass
class Run:
    level: str  # "1", "2", ... for the game's levels, else the scene's name
    seed: int
    arguments: list = field(default_factory=list)


@dataclass
class Outcome:
    level: str
    seed: int
    result: str = "none"
    seconds: float = 0.0
    crates: int = 0
    level_ups: int = 0
    members_lost: int = 0
    money: int = 0
    kills: int = 0
    problem: str = ""

    def row(self):
        return {name: getattr(self, name) for name in CSV_FIELDS}


def summary_line(stdout):
    """The last line of the output that starts with '{', parsed; None when there is none."""
    for line in reversed(stdout.splitlines()):
        if line.startswith("{"):
            try:
                return json.loads(line)
            except json.JSONDecodeError:
                return None
    return None


def error_lines(output):
    return [line for line in output.splitlines() if line.startswith(ERROR_PREFIXES)]


def outcome_of(run, exit_code, stdout, stderr):
    """What a finished process says about its level."""
    outcome = Outcome(run.level, run.seed)
    summary = summary_line(stdout)
    errors = error_lines(stderr) + error_lines(stdout)
    if exit_code != 0:
        outcome.problem = (f"killed by signal {-exit_code}" if exit_code < 0 else f"exit status {exit_code}")
        if errors:
            outcome.problem += ": " + errors[0]
    elif errors:
        outcome.problem = errors[0]
    elif summary is None:
        outcome.problem = "no summary line"
    if summary is None:
        return outcome
    levels = summary.get("levels") or []
    if levels:
        entry = levels[0]
        outcome.result = entry.get("result", "none")
        outcome.seconds = float(entry.get("seconds", 0))
        outcome.crates = int(entry.get("crates", 0))
        outcome.level_ups = int(entry.get("levelUps", 0))
        outcome.members_lost = int(entry.get("membersLost", 0))
        outcome.money = int(entry.get("money", 0))
        outcome.kills = int(entry.get("kills", 0))
    else:
        # No level ended before the cap: the seconds played, and what the scene counted.
        outcome.seconds = float(summary.get("playSeconds", summary.get("seconds", 0)))
        outcome.kills = int(summary.get("enemiesKilled", 0))
    return outcome


def game_level_count(data_dir):
    settings = Path(data_dir) / "settings" / "GameplaySettings.json"
    try:
        levels = json.loads(settings.read_text()).get("levels")
    except (OSError, json.JSONDecodeError) as error:
        raise SystemExit(f"balance: cannot read {settings}: {error}")
    if not isinstance(levels, list) or not levels:
        raise SystemExit(f"balance: {settings}: levels: expected a list of level files, found {levels!r}")
    return len(levels)


def level_order(data_dir, only):
    order = [str(k) for k in range(1, game_level_count(data_dir) + 1)]
    order += [scene for scene in LEVEL_SCENES if (Path(data_dir) / "scenes" / f"{scene}.json").exists()]
    if only:
        unknown = [name for name in only if name not in order]
        if unknown:
            raise SystemExit(f"balance: --only expects levels among {', '.join(order)}, found {', '.join(unknown)}")
        order = [name for name in order if name in only]
    return order


def plan(order, runs, first_seed, cap, steering, extra):
    planned = []
    for level in order:
        place = ["--scene", "game", "--level", level] if level.isdigit() else ["--scene", level]
        for i in range(runs):
            seed = first_seed + i
            arguments = ["--headless", *steering, "--levels", "1", "--seconds", str(cap), "--seed", str(seed), *place]
            planned.append(Run(level, seed, arguments + extra))
    return planned


def play(binary, run, saves, timeout):
    save_dir = tempfile.mkdtemp(prefix=f"{run.level}-{run.seed}-", dir=saves)
    environment = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null")
    command = [str(binary), *run.arguments, "--save-dir", save_dir]
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=timeout, env=environment)
        return outcome_of(run, done.returncode, done.stdout, done.stderr)
    except subprocess.TimeoutExpired:
        return Outcome(run.level, run.seed, problem=f"timed out after {timeout} s")
    except OSError as error:
        return Outcome(run.level, run.seed, problem=f"could not start {binary}: {error}")
    finally:
        shutil.rmtree(save_dir, ignore_errors=True)


def clock(seconds):
    seconds = int(round(seconds))
    return f"{seconds // 60}:{seconds % 60:02d}"


def play_all(binary, planned, jobs, saves, timeout, progress):
    outcomes = []
    lock = threading.Lock()
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        futures = [pool.submit(play, binary, run, saves, timeout) for run in planned]
        for future in concurrent.futures.as_completed(futures):
            outcome = future.result()
            with lock:
                outcomes.append(outcome)
                done = len(outcomes)
                left = (time.monotonic() - started) / done * (len(planned) - done)
                failed = sum(1 for o in outcomes if o.problem)
                progress(f"runs {done}/{len(planned)}, {failed} failed, about {clock(left)} left")
    order = {(run.level, run.seed): i for i, run in enumerate(planned)}
    return sorted(outcomes, key=lambda o: order[(o.level, o.seed)])


def write_csv(path, outcomes):
    with open(path, "w", newline="") as out:
        writer = csv.DictWriter(out, fieldnames=CSV_FIELDS)
        writer.writeheader()
        for outcome in outcomes:
            writer.writerow(outcome.row())


def read_csv(path):
    with open(path, newline="") as source:
        return list(csv.DictReader(source))


def level_label(level):
    return f"level {level}" if level.isdigit() else level


def write_chart(path, order, outcomes, cap):
    try:
        import matplotlib

        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        raise SystemExit("balance: the chart needs matplotlib (Debian's python3-matplotlib; scripts/setup installs it)")
    good = [o for o in outcomes if not o.problem]
    by_level = {level: [o for o in good if o.level == level] for level in order}
    x = list(range(len(order)))
    figure, (rates, times) = plt.subplots(2, 1, sharex=True, figsize=(max(6, 1.2 * len(order) + 2), 7))
    win_rates = [sum(o.result == "win" for o in runs) / len(runs) if runs else 0 for runs in by_level.values()]
    bars = rates.bar(x, [100 * r for r in win_rates], color="#4c9a52")
    for bar, runs in zip(bars, by_level.values()):
        rate = f"{100 * sum(o.result == 'win' for o in runs) / len(runs):.0f}% of " if runs else ""
        rates.annotate(f"{rate}{len(runs)} runs", (bar.get_x() + bar.get_width() / 2, bar.get_height()),
                       ha="center", va="bottom", fontsize=8)
    rates.set_ylim(0, 110)
    rates.set_ylabel("win rate (%)")
    rates.set_title("Levels played headless: win rate and seconds to the end")
    seconds = [[o.seconds for o in runs] for runs in by_level.values()]
    filled = [i for i, values in enumerate(seconds) if values]
    if filled:
        times.boxplot([seconds[i] for i in filled], positions=filled, widths=0.5, showfliers=False)
    colours = {"win": "#4c9a52", "lose": "#c0392b", "none": "#7f8c8d"}
    for i, runs in enumerate(by_level.values()):
        for j, o in enumerate(runs):
            jitter = ((j % 7) - 3) * 0.04
            times.plot(i + jitter, o.seconds, "o", color=colours.get(o.result, "#7f8c8d"), markersize=4, alpha=0.8)
    for result, colour in colours.items():
        times.plot([], [], "o", color=colour, label=result)
    times.axhline(cap, color="#7f8c8d", linestyle="--", linewidth=0.8)
    times.legend(loc="lower right", bbox_to_anchor=(1.0, 1.0), ncol=3, fontsize=8, frameon=False)
    times.set_ylabel("play seconds to the end\n(dashed: the cap)")
    times.set_xticks(x)
    times.set_xticklabels([level_label(level) for level in order])
    times.set_xlim(-0.6, len(order) - 0.4)
    figure.tight_layout()
    figure.savefig(path, dpi=100)
    plt.close(figure)


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=5, help="runs per level (default 5)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="processes at once (default: cores)")
    parser.add_argument("--binary", default=str(ROOT / "build/release/apps/cropfire/cropfire"))
    parser.add_argument("--data", default=str(ROOT / "data"), help="the data folder the levels are read from")
    parser.add_argument("--seconds", type=float, default=300, help="simulated seconds a run may last (default 300)")
    parser.add_argument("--timeout", type=float, default=600, help="wall-clock seconds before a run counts as hung")
    parser.add_argument("--first-seed", type=int, default=1, help="runs use seeds from this one up (default 1)")
    parser.add_argument("--only", default="", help="comma-separated levels to play (1, 2, ..., rooms, boss, ...)")
    parser.add_argument("--input", help="replay this scripted input file instead of --autoplay")
    parser.add_argument("--extra-args", default="",
                        help='more cropfire options, one shell-quoted string (--extra-args="--x y" when it starts with --)')
    parser.add_argument("--out", default=str(ROOT / "build/balance"), help="folder of balance.csv and balance.png")
    options = parser.parse_args(argv)
    if options.runs < 1:
        parser.error(f"--runs expects a whole number above 0, found {options.runs}")
    if options.jobs < 1:
        parser.error(f"--jobs expects a whole number above 0, found {options.jobs}")
    if not 0.001 <= options.seconds <= 1000000:
        parser.error(f"--seconds expects seconds from 0.001 to 1000000, found {options.seconds}")
    return options


def main(argv=None):
    options = parse_arguments(argv)
    binary = Path(options.binary)
    if not binary.is_file():
        raise SystemExit(f"balance: no cropfire binary at {binary} (make release, or give --binary)")
    only = [name for name in options.only.split(",") if name]
    order = level_order(options.data, only)
    steering = ["--input", str(Path(options.input).resolve())] if options.input else ["--autoplay"]
    extra = ["--data", str(Path(options.data).resolve()), *shlex.split(options.extra_args)]
    planned = plan(order, options.runs, options.first_seed, f"{options.seconds:g}", steering, extra)

    out = Path(options.out)
    out.mkdir(parents=True, exist_ok=True)
    saves = out / "saves"
    saves.mkdir(exist_ok=True)
    interactive = sys.stderr.isatty()

    def progress(text):
        sys.stderr.write(("\r" + text + "\033[K") if interactive else text + "\n")
        sys.stderr.flush()

    jobs = min(options.jobs, len(planned))
    progress(f"runs 0/{len(planned)} ({len(order)} levels x {options.runs}, {jobs} at once)")
    outcomes = play_all(binary, planned, jobs, saves, options.timeout, progress)
    if interactive:
        sys.stderr.write("\n")
    shutil.rmtree(saves, ignore_errors=True)

    write_csv(out / "balance.csv", outcomes)
    write_chart(out / "balance.png", order, outcomes, options.seconds)
    for level in order:
        runs = [o for o in outcomes if o.level == level and not o.problem]
        wins = sum(o.result == "win" for o in runs)
        print(f"{level_label(level):>12}: {wins}/{len(runs)} won")
    print(f"wrote {out / 'balance.csv'} and {out / 'balance.png'}")
    failed = [o for o in outcomes if o.problem]
    for o in failed:
        print(f"balance: {level_label(o.level)} seed {o.seed}: {o.problem}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
