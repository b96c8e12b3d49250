"""kivreport's exports in the analysts' own tools.

Loads what kivreport writes of the rank files that kivreport_analysis_host
wrote (two runs of 4 and 8 ranks, rank 0 alone compressing its output, a
copy of the 4 ranks with a value that cannot be read, a block that lists
nothing) into real Hatchet, Thicket and pandas, and checks what those tools
then do with the figures.

Usage: analysis_test.py --kivreport K --ranks DIR --pythonpath-file F
       --work DIR [unittest names...]
Exits 77 (skipped) when the tools a test class needs cannot be imported.
"""

import argparse
import csv
import io
import json
import math
import os
import subprocess
import sys
import unittest
import warnings

SKIPPED = 77
ARGS = None

# Nodes that kivreport adds and no rank file names.
PLACEHOLDERS = ("(timers of 1 ms or less)", "(unreadable)")
# The exports write 12 significant digits.
DIGITS = 1e-9


def kivreport(*arguments, status=0):
    """Runs kivreport; returns (stdout, stderr), checking its status."""
    # A warning quotes the line it is about, bytes that are not UTF-8 too.
    run = subprocess.run([ARGS.kivreport, *arguments], capture_output=True,
                         encoding="utf-8", errors="replace", check=False)
    if run.returncode != status:
        raise AssertionError(f"kivreport {' '.join(arguments)}: status "
                             f"{run.returncode}, stderr: {run.stderr}")
    return run.stdout, run.stderr


def ranks(run):
    """The rank files of `run` (run4, run8, unreadable), in rank order."""
    folder = os.path.join(ARGS.ranks, run)
    leaves = sorted(os.listdir(folder), key=lambda f: int(f[5:-4]))
    return [os.path.join(folder, leaf) for leaf in leaves]


def read_ranks_independently(files):
    """Per call path (a tuple of names), its mean time over all files, an
    input that lacks the path counted as 0: read here from the text with
    nothing of kivreport's, every timer stopped and the classic point."""
    sums = {}
    for name in files:
        with open(name, encoding="utf-8") as text:
            lines = text.read().split("\n")
        stack = []
        for line in lines[2:]:
            if line.startswith("="):
                break
            depth = (len(line) - len(line.lstrip(" "))) // 2 - 1
            label, value = line.strip().rsplit(": ", 1)
            del stack[depth:]
            stack.append(label)
            if label != "Unaccounted":
                path = tuple(stack)
                sums[path] = sums.get(path, 0.0) + float(value)
    return {path: total / len(files) for path, total in sums.items()}


def import_tools():
    """Puts the built Hatchet and Thicket on the path, or skips."""
    with open(ARGS.pythonpath_file, encoding="utf-8") as f:
        path = f.read().strip()
    if not path:
        print("skipped: Hatchet and Thicket were not built (see the output "
              "of the KivreportAnalysis.BuildTools test for what is missing)")
        sys.exit(SKIPPED)
    sys.path[:0] = path.split(":")
    warnings.simplefilter("ignore")


def node_paths(graphframe):
    """Each node of `graphframe` by its tuple of names from the root."""
    found = {}
    for node in graphframe.graph.traverse():
        names = []
        at = node
        while at is not None:
            names.append(at.frame["name"])
            at = at.parents[0] if at.parents else None
        found[tuple(reversed(names))] = node
    return found


def metrics_by_path(graphframe):
    """{path: {metric: value or None}} of a graph whose paths are unique."""
    frame = graphframe.dataframe
    columns = [c for c in frame.columns if c != "name"]
    table = {}
    for path, node in node_paths(graphframe).items():
        row = frame.loc[node]
        table[path] = {
            c: (None if row[c] is None or (isinstance(row[c], float) and
                                           math.isnan(row[c])) else row[c])
            for c in columns}
    return table


class HatchetTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        import_tools()
        import hatchet  # pylint: disable=import-outside-toplevel
        cls.hatchet = hatchet

    def load(self, text):
        return self.hatchet.GraphFrame.from_literal(json.loads(text))

    def assertSameMetrics(self, written, after):
        self.assertEqual(set(written), set(after))
        for path, metrics in written.items():
            with self.subTest(path="/".join(path)):
                self.assertEqual(set(metrics), set(after[path]))
                for metric, value in metrics.items():
                    if value is None:
                        self.assertIsNone(after[path][metric], metric)
                    else:
                        self.assertAlmostEqual(after[path][metric], value,
                                               delta=DIGITS, msg=metric)

    def test_squash_and_inclusive_update_leave_every_metric_as_written(self):
        exports = {
            "4 ranks": ranks("run4"),
            "8 ranks": ranks("run8"),
            "both runs": ranks("run4") + ranks("run8"),
            "an unreadable value": ranks("unreadable"),
            "one rank": ranks("run4")[:1],
        }
        for what, files in exports.items():
            with self.subTest(what):
                text, _ = kivreport("summary", *files, "--format", "hatchet")
                graphframe = self.load(text)
                self.assertEqual(graphframe.exc_metrics, ["time"])
                written = metrics_by_path(graphframe)
                squashed = graphframe.filter(lambda row: True, squash=True)
                self.assertSameMetrics(written, metrics_by_path(squashed))
                squashed.update_inclusive_columns()
                self.assertSameMetrics(written, metrics_by_path(squashed))
                graphframe.update_inclusive_columns()
                self.assertSameMetrics(written, metrics_by_path(graphframe))

    def test_means_are_those_of_an_independent_reader(self):
        for run in ("run4", "run8"):
            with self.subTest(run):
                text, _ = kivreport("summary", *ranks(run), "--format",
                                    "hatchet")
                written = metrics_by_path(self.load(text))
                expected = read_ranks_independently(ranks(run))
                shown = {p: m for p, m in written.items()
                         if p[-1] not in PLACEHOLDERS}
                self.assertEqual(set(shown), set(expected))
                for path, mean in expected.items():
                    self.assertAlmostEqual(shown[path]["time (inc)"], mean,
                                           delta=DIGITS, msg=path)
                    low = shown[path]["time (inc) lower"]
                    high = shown[path]["time (inc) upper"]
                    self.assertLessEqual(low, mean + DIGITS, path)
                    self.assertGreaterEqual(high, mean - DIGITS, path)

    def test_a_path_of_one_rank_fits_in_its_parent(self):
        for run, share in (("run4", 4), ("run8", 8)):
            with self.subTest(run):
                text, _ = kivreport("summary", *ranks(run), "--format",
                                    "hatchet")
                written = metrics_by_path(self.load(text))
                write = written[("Main", "Write output")]
                compress = written[("Main", "Write output", "Compress")]
                self.assertAlmostEqual(compress["time (inc)"], 0.08 / share,
                                       delta=DIGITS)
                self.assertLessEqual(compress["time (inc)"],
                                     write["time (inc)"])
                self.assertEqual(compress["time (inc) min"], 0)
                self.assertAlmostEqual(compress["time (inc) max"], 0.08,
                                       delta=DIGITS)
                self.assertAlmostEqual(compress["time (inc) imbalance"],
                                       share, delta=DIGITS)

    def test_one_block_squashed_is_its_summary(self):
        # The block lists Time step three times; Hatchet's squash merges
        # them into the one path the summary gives.
        rank = ranks("run4")[0]
        shown, _ = kivreport("show", rank, "--format", "hatchet")
        squashed = self.load(shown).filter(lambda row: True, squash=True)
        summary, _ = kivreport("summary", rank, "--format", "hatchet")
        merged = metrics_by_path(self.load(summary))
        after = metrics_by_path(squashed)
        self.assertEqual(set(after), set(merged))
        for path, metrics in after.items():
            for metric in ("time (inc)", "time"):
                self.assertAlmostEqual(metrics[metric], merged[path][metric],
                                       delta=DIGITS, msg=(path, metric))

    def test_an_unreadable_value_costs_its_parent_nothing(self):
        rank = ranks("unreadable")[0]
        text, err = kivreport("show", rank, "--format", "hatchet")
        self.assertIn("1 node of the Hatchet export rests on values that "
                      "could not be read", err)
        squashed = self.load(text).filter(lambda row: True, squash=True)
        after = metrics_by_path(squashed)
        write = after[("Main", "Write output")]
        self.assertAlmostEqual(write["time (inc)"], 0.1, delta=DIGITS)
        self.assertIsNone(write["time"])
        compress = after[("Main", "Write output", "Compress")]
        self.assertIsNone(compress["time (inc)"])
        # Write output's own 0.02 s and Compress's 0.08 s, which cannot be
        # told apart, are the one node's.
        rest = after[("Main", "Write output", "(unreadable)")]
        self.assertAlmostEqual(rest["time"], 0.1, delta=DIGITS)
        self.assertAlmostEqual(after[("Main",)]["time (inc)"], 0.938,
                               delta=DIGITS)

    def test_an_empty_selection_is_refused_with_a_reason(self):
        empty = os.path.join(ARGS.ranks, "empty.txt")
        for what, arguments in {
                "a block that lists nothing": ["show", empty],
                "a summary of it": ["summary", empty],
                "a Thicket of it": ["summary", empty, "--format", "thicket"],
        }.items():
            with self.subTest(what):
                if "--format" not in arguments:
                    arguments = [*arguments, "--format", "hatchet"]
                out, err = kivreport(*arguments, status=2)
                self.assertEqual(out, "")
                self.assertIn("holds no call path", err)


class ThicketTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        import_tools()
        import thicket  # pylint: disable=import-outside-toplevel
        cls.thicket = thicket

    def load(self, files):
        text, _ = kivreport("summary", *files, "--format", "thicket")
        return self.thicket.Thicket.from_json(text)

    def summary_means(self, files):
        text, _ = kivreport("summary", *files, "--format", "hatchet")
        import hatchet  # pylint: disable=import-outside-toplevel
        return metrics_by_path(
            hatchet.GraphFrame.from_literal(json.loads(text)))

    def test_each_input_is_a_profile_with_its_metadata(self):
        files = ranks("run4")
        ensemble = self.load(files)
        self.assertEqual(len(ensemble.profile), 4)
        metadata = ensemble.metadata.reset_index()
        self.assertEqual(list(metadata["file"]), files)
        self.assertEqual(list(metadata["title"]),
                         [f"Rank {r} of 4" for r in range(4)])
        self.assertEqual(set(metadata["block"]), {1})
        self.assertEqual(set(metadata["inputs"]), {4})
        self.assertTrue(all(metadata["date"].str.contains("2001")))
        totals = read_ranks_independently(files[:1])
        first = ensemble.dataframe.reset_index()
        first = first[first["profile"] == files[0] + "#1"]
        self.assertAlmostEqual(
            float(first[first["name"] == "Main"]["time (inc)"].iloc[0]),
            totals[("Main",)], delta=DIGITS)

    def test_a_rank_without_a_path_has_it_as_zero_and_unknowns_stay_null(self):
        for run, compress in (("run4", 0.08), ("unreadable", None)):
            with self.subTest(run):
                files = ranks(run)
                frame = self.load(files).dataframe.reset_index()
                rows = frame[frame["name"] == "Compress"]
                self.assertEqual(len(rows), len(files))
                by_profile = dict(zip(rows["profile"], rows["time (inc)"]))
                first = by_profile.pop(files[0] + "#1")
                if compress is None:
                    self.assertTrue(math.isnan(first))
                    write = frame[(frame["name"] == "Write output") &
                                  (frame["profile"] == files[0] + "#1")]
                    self.assertTrue(math.isnan(write["time"].iloc[0]))
                else:
                    self.assertAlmostEqual(first, compress, delta=DIGITS)
                    self.assertEqual(set(by_profile.values()), {0})

    def test_two_runs_become_one_thicket_and_compare(self):
        four, eight = self.load(ranks("run4")), self.load(ranks("run8"))
        both = self.thicket.Thicket.concat_thickets([four, eight],
                                                    axis="index")
        self.assertEqual(len(both.profile), 12)
        groups = both.groupby("inputs")
        self.assertEqual(sorted(groups), [4, 8])
        side = self.thicket.Thicket.concat_thickets(
            [groups[4], groups[8]], axis="columns",
            headers=["4 ranks", "8 ranks"], metadata_key="input")
        self.thicket.stats.mean(side, [("4 ranks", "time (inc)"),
                                       ("8 ranks", "time (inc)")])
        stats = side.statsframe.dataframe
        for header, files in (("4 ranks", ranks("run4")),
                              ("8 ranks", ranks("run8"))):
            expected = self.summary_means(files)
            for node in stats.index:
                path = tuple(node_path_names(node))
                with self.subTest(header=header, path=path):
                    self.assertAlmostEqual(
                        stats.loc[node, (header, "time (inc)_mean")],
                        expected[path]["time (inc)"], delta=DIGITS)


def node_path_names(node):
    names = []
    while node is not None:
        names.append(node.frame["name"])
        node = node.parents[0] if node.parents else None
    return reversed(names)


class PandasTest(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        try:
            import pandas  # pylint: disable=import-outside-toplevel
        except ImportError:
            print("skipped: no pandas (Debian's python3-pandas)")
            sys.exit(SKIPPED)
        cls.pd = pandas

    def test_summary_rows_normalise(self):
        text, _ = kivreport("summary", *ranks("run4"), "--format", "json")
        doc = json.loads(text)
        rows = self.pd.json_normalize(doc["rows"])
        self.assertEqual(len(rows), len(doc["rows"]))
        self.assertIn("over_inputs.mean", rows.columns)

    def per_input_means(self, frame, inputs):
        frame = frame.copy()
        frame["key"] = frame["path"].astype(str)
        return (frame.groupby("key")["total"].sum() / inputs).to_dict()

    def test_rows_per_input_give_the_summary_means(self):
        files = ranks("run4") + ranks("run8")
        text, _ = kivreport("summary", *files, "--format", "json")
        summary = {"/".join(row["path"]): row for row in
                   json.loads(text)["rows"]}
        csv_text, _ = kivreport("summary", *files, "--by", "input")
        jsonl_text, _ = kivreport("summary", *files, "--by", "input",
                                  "--format", "jsonl")
        from_csv = self.pd.read_csv(io.StringIO(csv_text))
        from_jsonl = self.pd.read_json(io.StringIO(jsonl_text), lines=True)
        from_jsonl["path"] = from_jsonl["path"].map("/".join)
        for what, frame in (("csv", from_csv), ("jsonl", from_jsonl)):
            with self.subTest(what):
                self.assertEqual(
                    list(frame.columns)[:13],
                    ["file", "block", "title", "date", "path", "name",
                     "depth", "kind", "count", "total", "lower", "upper",
                     "self"])
                self.assertEqual(frame["file"].nunique(), len(files))
                means = self.per_input_means(frame, len(files))
                for path, row in summary.items():
                    # The summary's mean is over the inputs that hold the
                    # path's parent (all of them at the top), an input
                    # lacking the path there counting as 0.
                    parent = path.rsplit("/", 1)[0] if "/" in path else None
                    holding = summary[parent]["files"] if parent else len(files)
                    self.assertAlmostEqual(means[path] * len(files) / holding,
                                           row["over_inputs"]["mean"],
                                           delta=DIGITS, msg=path)
                self.assertTrue((frame["lower"] <= frame["total"]).all())
                self.assertTrue((frame["upper"] >= frame["total"]).all())

    def test_rows_per_input_are_the_text_of_each_rank(self):
        files = ranks("run4")
        csv_text, _ = kivreport("summary", *files, "--by", "input")
        rows = list(csv.DictReader(io.StringIO(csv_text)))
        for file in files:
            expected = read_ranks_independently([file])
            got = {tuple(r["path"].split("/")): float(r["total"])
                   for r in rows if r["file"] == file
                   and r["name"] not in PLACEHOLDERS}
            self.assertEqual(set(got), set(expected))
            for path, total in expected.items():
                self.assertAlmostEqual(got[path], total, delta=DIGITS)


def main():
    global ARGS  # pylint: disable=global-statement
    parser = argparse.ArgumentParser()
    parser.add_argument("--kivreport", required=True)
    parser.add_argument("--ranks", required=True)
    parser.add_argument("--pythonpath-file", required=True)
    parser.add_argument("--work", required=True)
    ARGS, rest = parser.parse_known_args()
    os.makedirs(ARGS.work, exist_ok=True)
    os.chdir(ARGS.work)
    program = unittest.main(argv=[sys.argv[0], *rest], exit=False,
                            verbosity=2)
    sys.exit(0 if program.result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
