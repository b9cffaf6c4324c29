#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_share_line: share files laid out field by
field as the planner writes them, and a few it refuses. Run it again after a
change of layout:
    python3 fuzz/share_line/make_seeds.py fuzz/share_line/corpus
"""
import os
import sys


def line(fields):
    out = b""
    for width, text in fields:
        raw = text if isinstance(text, bytes) else text.encode("cp1252")
        raw = raw[:width]
        out += raw + b" " * (width - len(raw))
    return out


task = line([(4, "TASK"), (60, "Plan trip"), (5, "True"), (15, "2024/03/05"), (10, "Home"), (10, "High"),
             (845, b"a\x0b\nb")])
task_no_date = line([(4, "TASK"), (60, "  Café ‘trip’"), (5, "False"), (15, "2026/03/10"), (10, "None"),
                     (10, "None"), (845, b"")])
event = line([(5, "EVENT"), (60, "Swim practice"), (15, "2024/03/04"), (10, "Recreation"), (10, "4:30 pm"),
              (5, "Day"), (5, "False"), (10, "First"), (10, "Monday"), (10, "TFTFTFF"), (5, "True"),
              (15, "2024/06/28"), (795, b"Bring towel\x0b\nand cap")])
event_month = line([(5, "EVENT"), (60, "Club"), (15, "2024-01-31"), (10, "Class"), (10, "None"),
                    (5, "Month"), (5, "True"), (10, "Last"), (10, "Day"), (10, "FFFFFFF"), (5, "False"),
                    (15, "2024.07.31"), (795, b"")])
assignment = line([(10, "ASSIGNMENT"), (25, "Art/History"), (50, "Essay on Monet"), (15, "2024/03/05"),
                   (10, "Report"), (10, "Hard"), (7, "02 : 30"), (3, "100"), (1450, b"Two pages\x0b\nCite")])

seeds = {
    "task": task + b"\r\n",
    "task_without_date": task_no_date + b"\r\n",
    "task_then_more_lines": task + b"\r\n" + task + b"\r\nmore\r\n",
    "task_short": task[:948] + b"\r\n",
    "task_lower_case": b"Task" + task[4:] + b"\r\n",
    "event_weekly": event + b"\r\n",
    "event_monthly": event_month,
    "assignment": assignment + b"\r\n",
    "assignment_bad_weight": assignment[:127] + b"0  " + assignment[130:] + b"\r\n",
    "empty": b"",
}

folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus")
os.makedirs(folder, exist_ok=True)
for name, data in seeds.items():
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
