#!/usr/bin/env python3
"""Checks a campaign session's table against the rows of the play-coverage table.

Usage: tools/campaign_rows.py LOG [ROWS] [--played-only]
  LOG    a session's log or table holding its "Campaign: seen MISSION: counter=n; ..." lines
  ROWS   the rows as the campaign shows them (default tests/data/campaign_rows.txt)
  --played-only  a row of a mission the session never played is left out rather than failed
                 (a short campaign that does not reach every mission)
Prints a line per row: "reached", "NOT REACHED" (the campaign should show it and did not) or
"never" with the reason the list gives; exits 1 when a row is not reached.
"""
import os
import sys


def read_seen(path):
    seen = {}
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            if not line.startswith("Campaign: seen "):
                continue
            mission, _, counters = line[len("Campaign: seen "):].rstrip("\n").partition(":")
            values = seen.setdefault(mission, {})
            for item in counters.split(";"):
                name, _, value = item.strip().rpartition("=")
                if name and value.lstrip("-").isdigit():
                    values[name] = max(values.get(name, 0), int(value))
    return seen


def read_rows(path):
    rows = []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            fields = [f.strip() for f in line.split("|")]
            if len(fields) == 3 and fields[1] == "never":
                rows.append({"behaviour": fields[0], "never": fields[2]})
            elif len(fields) == 4 and fields[3].isdigit():
                rows.append({"behaviour": fields[0], "mission": fields[1], "counter": fields[2], "least": int(fields[3])})
            else:
                sys.exit(f"campaign_rows: {path}:{number}: not a row: {line}")
    return rows


def main(argv):
    played_only = "--played-only" in argv
    args = [a for a in argv if a != "--played-only"]
    if not args or len(args) > 2:
        sys.exit(__doc__.strip())
    here = os.path.dirname(os.path.abspath(__file__))
    rows_path = args[1] if len(args) > 1 else os.path.join(here, "..", "tests", "data", "campaign_rows.txt")
    seen = read_seen(args[0])
    if not seen:
        print(f"campaign_rows: no 'Campaign: seen' line in {args[0]}")
        return 1
    missing = 0
    for row in read_rows(rows_path):
        if "never" in row:
            print(f"never      {row['behaviour']}: {row['never']}")
            continue
        where = seen.keys() if row["mission"] == "*" else [row["mission"]]
        if played_only and not any(m in seen for m in where):
            print(f"not played {row['behaviour']}: {row['mission']} was not played")
            continue
        best = max((seen.get(m, {}).get(row["counter"], 0) for m in where), default=0)
        what = f"{row['behaviour']}: {row['mission']} {row['counter']} {best} (at least {row['least']})"
        if best >= row["least"]:
            print(f"reached    {what}")
        else:
            print(f"NOT REACHED {what}")
            missing += 1
    print(f"campaign_rows: {missing} row(s) not reached" if missing else "campaign_rows: every row the campaign should reach is reached")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
