#!/usr/bin/env python3
"""CPU time of every test of a build tree, for finding where a CI run spends its time.

Runs each test that ctest lists (its command, environment and working directory), a few side by side,
and records the user + system CPU of the test and everything it started. Wall time on a shared machine
says little; CPU time does not depend on what else is running. Prints the heaviest tests, the total per
label and the total, and writes every figure to a tab-separated file when asked.

    python3 scripts/test_cpu.py build [--jobs 3] [--top 25] [--tsv out.tsv] [-R REGEX] [-E REGEX]
    ASAN_OPTIONS=... python3 scripts/test_cpu.py build-sanitize -E '^(bot_plays_.*)$' -LE '^(render|window)$'

Rendering tests need a display: run it under xvfb-run -a as scripts/test.sh does.
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile
import time


def list_tests(build_dir):
    out = subprocess.run(["ctest", "--test-dir", build_dir, "--show-only=json-v1"], check=True,
                         capture_output=True, text=True).stdout
    tests = []
    for test in json.loads(out)["tests"]:
        props = {p["name"]: p["value"] for p in test.get("properties", [])}
        env = dict(os.environ)
        for item in props.get("ENVIRONMENT", []):
            key, _, value = item.partition("=")
            env[key] = value
        labels = props.get("LABELS", [])
        tests.append({"name": test["name"], "command": test["command"], "env": env,
                      "cwd": props.get("WORKING_DIRECTORY", build_dir),
                      "label": labels[0] if labels else "-",
                      "pass": props.get("PASS_REGULAR_EXPRESSION")})
    return tests


def run_measured(test):
    """Runs one test; its CPU is what wait4 reports for it and every process it waited for."""
    with tempfile.TemporaryFile() as output:
        start = time.monotonic()
        proc = subprocess.Popen(test["command"], cwd=test["cwd"], env=test["env"], stdout=output,
                                stderr=subprocess.STDOUT)
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
        wall = time.monotonic() - start
        output.seek(0)
        text = output.read().decode(errors="replace")
    ok = proc.returncode == 0
    if test["pass"]:
        ok = any(re.search(p, text) for p in test["pass"])
    return {"ok": ok, "wall": wall, "cpu": usage.ru_utime + usage.ru_stime, "tail": "" if ok else text[-2000:]}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build_dir")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("PLUGLINE_JOBS", "3")))
    parser.add_argument("--top", type=int, default=25)
    parser.add_argument("--tsv")
    parser.add_argument("-R", dest="include")
    parser.add_argument("-E", dest="exclude")
    parser.add_argument("-L", dest="label", help="only tests with this label (a regular expression)")
    parser.add_argument("-LE", dest="exclude_label", help="leave out tests with this label")
    args = parser.parse_args()

    tests = list_tests(args.build_dir)
    if args.include:
        tests = [t for t in tests if re.search(args.include, t["name"])]
    if args.exclude:
        tests = [t for t in tests if not re.search(args.exclude, t["name"])]
    if args.label:
        tests = [t for t in tests if re.search(args.label, t["label"])]
    if args.exclude_label:
        tests = [t for t in tests if not re.search(args.exclude_label, t["label"])]
    start = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(run_measured, tests))
    wall = time.monotonic() - start

    rows = sorted(zip(tests, results), key=lambda r: -r[1]["cpu"])
    failed = [t["name"] for t, r in rows if not r["ok"]]
    total = sum(r["cpu"] for r in results)
    print(f"{'cpu s':>8} {'wall s':>8}  test")
    for test, result in rows[:args.top]:
        print(f"{result['cpu']:8.2f} {result['wall']:8.2f}  {test['name']}")
    per_label = {}
    for test, result in rows:
        per_label[test["label"]] = per_label.get(test["label"], 0.0) + result["cpu"]
    print("per label (cpu s):", ", ".join(f"{k} {v:.1f}" for k, v in sorted(per_label.items(), key=lambda kv: -kv[1])))
    print(f"tests: {len(tests)}, failed: {len(failed)}, cpu: {total:.1f} s, wall: {wall:.1f} s with {args.jobs} jobs")
    for test, result in rows:
        if not result["ok"]:
            print(f"FAILED {test['name']}\n{result['tail']}", file=sys.stderr)
    if args.tsv:
        with open(args.tsv, "w") as out:
            for test, result in rows:
                out.write(f"{test['name']}\t{test['label']}\t{result['cpu']:.3f}\t{result['wall']:.3f}\t{int(result['ok'])}\n")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
