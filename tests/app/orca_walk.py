#!/usr/bin/python3
# Walks every window of the planner by keys with Orca reading it, and writes
# what Orca said at each stop: to compare two builds (or two releases) stop
# by stop, as a reader hears them. Checks nothing itself; orca_speech.py is
# the test.
#
# Each window is a part of its own, walked from a fresh start (new records,
# a new Orca, a new planner): a part that goes wrong (a key not taken, a
# window that did not open) is written as failed and the next part starts
# clean. Only Tab, arrows, Space and Escape are pressed inside a window, so a
# walk changes no file and the file dialogs' history buttons stay as they open.
#
# Usage (inside a D-Bus session on an X display, as orca_speech.py):
#   orca_walk.py PROGRAM OUT.json [PART ...]     walk (every part, or those named)
#   orca_walk.py --compare A.json B.json         print the stops whose speech differs
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_speech  # noqa: E402


def tabs(n, key="Tab"):
    return [key] * n


# The File menu: Today's Reminders, Homework, Study Sessions, Tasks, Events,
# Export for Printing, Print Screen..., Exit. Edit: Class Schedule..., New
# Assignment..., New Task... (Tasks mode only), New Event... (Events mode only). Help: Help, Video Tutorials,
# Online Homework Help, Show Tips at Startup..., About Brindlecove...
# A stop is one key chord; "a,b" is two stops.
PARTS = [
    ("main window", tabs(24) + tabs(6, "shift+Tab")),
    ("list", tabs(7, "shift+Tab") + ["Down", "Down", "Up", "End", "Home", "Right", "Right", "Left",
                                     "Menu", "Down", "Down", "Escape", "Escape"]),
    ("modes", tabs(6, "shift+Tab") + ["space", "Tab", "space", "Tab", "space", "Tab", "space", "Tab", "space"]
     + ["alt+f,Down,Down,Down,Return", "alt+f,Down,Down,Down,Down,Return", "alt+f,Return",
        "alt+f,Down,Return"]),
    ("calendar", tabs(17) + ["Right", "Down", "Left", "Up", "Page_Down", "Page_Up", "End", "Home",
                             "Tab", "Tab", "shift+Tab", "shift+Tab"]),
    ("menus", ["alt+f"] + tabs(9, "Down") + ["Escape", "Escape",
               "alt+f", "Down,Down,Down,Down,Down", "Right", "Down", "Escape", "Escape", "Escape",
               "alt+e"] + tabs(4, "Down") + ["Right", "Right", "Right", "Escape", "Escape",
               "alt+o", "Right", "Down", "Down", "Escape", "Escape", "Escape",
               "alt+h", "Down", "Right", "Down", "Escape", "Down", "Down", "Down", "Escape", "Escape"]),
    ("new assignment", ["alt+e,Down,Return"] + tabs(8) + ["space"] + tabs(16)
     + ["Escape", "Tab", "shift+Tab", "Escape"]),
    ("assignment lists", ["alt+e,Down,Return", "alt+Down", "Down", "Escape", "Down", "Tab", "Tab", "Tab",
                          "alt+Down", "Down", "Escape", "Tab", "alt+Down", "Escape", "Tab", "alt+Down", "Escape",
                          "Escape", "Return"]),
    ("edit assignment", tabs(7, "shift+Tab") + ["Return"] + tabs(24) + ["Escape"]),
    ("delete assignment", tabs(7, "shift+Tab") + ["Delete", "Tab", "shift+Tab", "Escape"]),
    ("new task", ["alt+f,Down,Down,Down,Return", "alt+e,Up,Return"] + tabs(14) + ["Escape", "Tab", "Escape"]),
    ("edit task", ["alt+f,Down,Down,Down,Return"] + tabs(7, "shift+Tab") + ["Return"] + tabs(12) + ["Escape"]),
    ("new event", ["alt+f,Down,Down,Down,Down,Return", "alt+e,Up,Return"] + tabs(7) + ["space"] + tabs(14)
     + ["Down", "Down", "Tab", "Tab", "Escape", "Tab", "Escape"]),
    ("select a term", ["alt+e,Return"] + tabs(7) + ["Escape"]),
    ("edit term", ["alt+e,Return", "Tab,Tab", "space"] + tabs(24) + ["Escape"]),
    ("new term", ["alt+e,Return", "Tab,Tab,Tab", "space"] + tabs(24) + ["Escape", "Escape"]),
    ("class schedule", ["alt+e", "Return"] + tabs(4) + ["Escape"]),
    ("tip of the day", ["alt+h,Up,Up,Return"] + tabs(4) + ["shift+Tab", "space", "Escape"]),
    ("about", ["alt+h,Up,Return"] + tabs(3) + ["Escape"]),
    ("export calendar", ["alt+f,Down,Down,Down,Down,Down,Right,Return"] + tabs(14) + ["Escape", "Escape"]),
    ("export list", ["alt+f,Down,Down,Down,Down,Down,Right,Down,Return"] + tabs(14) + ["Escape", "Escape"]),
    ("print screen", ["alt+f,Up,Up,Return"] + tabs(6) + ["Escape", "Escape"]),
]


def walk(program, out, names):
    # Parts walked again replace their stops in an OUT already written.
    stops = []
    if names and os.path.exists(out):
        with open(out) as f:
            stops = [stop for stop in json.load(f) if stop["part"] not in names]
    for name, keys in PARTS:
        if names and name not in names:
            continue
        print("== %s" % name, flush=True)
        try:
            s = orca_speech.Session(program)
        except Exception as e:  # a part that cannot start is told, and the next one tried
            stops.append({"part": name, "at": 0, "keys": "(start)", "said": "FAILED: %s" % e})
            continue
        try:
            stops.append({"part": name, "at": 0, "keys": "(start)", "said": " | ".join(s.said())})
            # Each key a stop of its own: what a key says once Orca is done
            # with it, not what a fast run of keys leaves time to say.
            for at, step in enumerate((k for chord in keys for k in chord.split(",")), start=1):
                said = " | ".join(s.key(step))
                stops.append({"part": name, "at": at, "keys": step, "said": said})
                print("%3d %-28s %s" % (at, step, said), flush=True)
        except Exception as e:
            stops.append({"part": name, "at": -1, "keys": "(failed)", "said": "FAILED: %s" % e})
            print("FAILED:", e, flush=True)
        finally:
            s.close()
        with open(out, "w") as f:
            json.dump(stops, f, indent=0)
    with open(out, "w") as f:
        json.dump(stops, f, indent=0)


def stops_of(path):
    # A walk's stops by part and place, each session's own folder named alike.
    with open(path) as f:
        stops = json.load(f)
    for stop in stops:
        stop["said"] = re.sub(r"/orca-speech-[^/]+/", "/orca-speech-*/", stop["said"])
    return {(stop["part"], stop["at"]): stop for stop in stops}


def compare(a_path, b_path):
    a, b = stops_of(a_path), stops_of(b_path)
    same = differ = 0
    for key in list(a) + [k for k in b if k not in a]:
        sa, sb = a.get(key), b.get(key)
        if sa and sb and sa["said"] == sb["said"]:
            same += 1
            continue
        differ += 1
        step = (sa or sb)["keys"]
        print("%s #%d [%s]\n  A: %s\n  B: %s" % (key[0], key[1], step,
                                                 sa["said"] if sa else "(no stop)", sb["said"] if sb else "(no stop)"))
    print("%d stops the same, %d differ" % (same, differ))


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "--compare":
        compare(sys.argv[2], sys.argv[3])
        return 0
    if len(sys.argv) < 3:
        print("usage: orca_walk.py PROGRAM OUT.json [PART ...] | --compare A.json B.json", file=sys.stderr)
        return 2
    walk(sys.argv[1], sys.argv[2], set(sys.argv[3:]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
