#!/usr/bin/python3
"""The balance tool's reading of a run's output and its CSV; with CROPFIRE_BINARY set (ctest sets
it), one small end-to-end pass over the real binary with scripted input instead of the bot."""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import balance  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
WON = ('{"frames":703,"seconds":11.7,"state":"None","enemiesKilled":6,"levels":[{"level":1,"result":"win",'
       '"seconds":4.22,"crates":10,"levelUps":2,"membersLost":1,"kills":6,"money":125}]}')
UNFINISHED = '{"frames":600,"seconds":10,"playSeconds":9.5,"enemiesKilled":3,"levels":[]}'


class OutcomeOfAProcess(unittest.TestCase):
    def test_cases(self):
        run = balance.Run("1", 7)
        cases = [
            # exit code, stdout, stderr -> result, seconds, kills, problem
            (0, "Audio: sound is off\n" + WON + "\n", "", ("win", 4.22, 6, "")),
            (0, UNFINISHED, "", ("none", 9.5, 3, "")),
            (0, WON, "error: levels/x.json: _speed: expected a number\n",
             ("win", 4.22, 6, "error: levels/x.json: _speed: expected a number")),
            (2, "", "cropfire: option --levels expects ...\n", ("none", 0, 0, "exit status 2: cropfire: option --levels expects ...")),
            (-11, "", "", ("none", 0, 0, "killed by signal 11")),
            (0, "no line\n", "", ("none", 0, 0, "no summary line")),
        ]
        for exit_code, stdout, stderr, expected in cases:
            outcome = balance.outcome_of(run, exit_code, stdout, stderr)
            with self.subTest(stdout=stdout, stderr=stderr):
                self.assertEqual((outcome.result, outcome.seconds, outcome.kills, outcome.problem), expected)

    def test_every_figure_of_the_entry_reaches_the_csv(self):
        outcome = balance.outcome_of(balance.Run("1", 7), 0, WON, "")
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "balance.csv"
            balance.write_csv(path, [outcome])
            rows = balance.read_csv(path)
        self.assertEqual(rows, [{"level": "1", "seed": "7", "result": "win", "seconds": "4.22", "crates": "10",
                                 "level_ups": "2", "members_lost": "1", "money": "125", "kills": "6", "problem": ""}])


@unittest.skipUnless(os.environ.get("CROPFIRE_BINARY"), "CROPFIRE_BINARY names the binary to run")
class EndToEnd(unittest.TestCase):
    def balance(self, out, *arguments):
        command = [sys.executable, str(ROOT / "tools/balance/balance.py"), "--binary", os.environ["CROPFIRE_BINARY"],
                   "--only", "1,boss", "--runs", "2", "--jobs", "2", "--seconds", "30", "--out", str(out), *arguments]
        return subprocess.run(command, capture_output=True, text=True, timeout=120)

    def test_scripted_runs_make_the_csv_and_the_chart_and_a_failing_run_fails_the_tool(self):
        with tempfile.TemporaryDirectory() as folder:
            out = Path(folder)
            done = self.balance(out, "--input", str(ROOT / "tests/data/game_flow.input"))
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
            rows = balance.read_csv(out / "balance.csv")
            self.assertEqual([(r["level"], r["seed"]) for r in rows], [("1", "1"), ("1", "2"), ("boss", "1"), ("boss", "2")])
            # The flow's road wins level 1; on the boss level it walks into the boss and stops.
            self.assertEqual([r["result"] for r in rows], ["win", "win", "lose", "lose"], rows)
            self.assertTrue(all(0 < float(r["seconds"]) < 30 for r in rows), rows)
            self.assertEqual((out / "balance.png").read_bytes()[:8], b"\x89PNG\r\n\x1a\n")
            self.assertIn("runs 4/4", done.stderr)

            failing = self.balance(out / "failing", "--input", str(ROOT / "tests/data/game_flow.input"),
                                   "--extra-args=--frames 5")
            self.assertEqual(failing.returncode, 1, failing.stdout + failing.stderr)
            self.assertIn("cropfire: options --frames and --seconds cannot be used together", failing.stderr)


if __name__ == "__main__":
    unittest.main()
