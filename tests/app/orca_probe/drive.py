#!/usr/bin/python3
# Opens the probe's dialog again and again with Orca reading, and prints what
# Orca said each time. Run as orca_speech.py is (inside a D-Bus session on an
# X display):
#   drive.py PROBE [--named]
# "Tab F2": F2 pressed as the focus moves, so that Orca is still busy with
# the Tab when the dialog opens. "menu": Alt+E, Return. "options": the group
# of options entered by Tab from the Notes box, and Down in it.
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import orca_speech  # noqa: E402


def main():
    probe = os.path.abspath(sys.argv[1])
    # The session starts the program by a path alone: a script of the same
    # name passes the arguments on.
    folder = tempfile.mkdtemp(prefix="orca-probe-")
    program = os.path.join(folder, "brindlecove")
    with open(program, "w") as f:
        f.write("#!/bin/sh\nexec '%s' %s \"$@\"\n" % (probe, " ".join(sys.argv[2:])))
    os.chmod(program, 0o755)
    s = orca_speech.Session(program)
    # A part whose key the session cannot see taken (Orca 43 hears no F2,
    # a shortcut) is told, and the next part goes on.
    def part(name, run):
        try:
            run()
        except orca_speech.KeyNotTaken as e:
            print("%s: a key not taken: %s" % (name, e))
            s.key("Escape")

    def tab_f2():
        for i in range(8):
            s.said()
            s.press(["key", "Tab", "F2"], 2, "Tab F2")
            s.settle()
            print("Tab F2 %d:" % i, " | ".join(s.said()))
            print("  close:", " | ".join(s.key("Escape")))

    def f2():
        for i in range(4):
            print("F2 %d:" % i, " | ".join(s.key("F2")))
            print("  close:", " | ".join(s.key("Escape")))

    def menu():
        for i in range(4):
            print("menu %d:" % i, " | ".join(s.key("alt+e", "Return")))
            print("  close:", " | ".join(s.key("Escape")))

    def options():
        for i in range(2):
            s.key("alt+e", "Return")
            s.key("Tab")
            print("options %d:" % i, " | ".join(s.key("Tab")))
            print("  Down:", " | ".join(s.key("Down")))
            print("  close:", " | ".join(s.key("Escape")))

    try:
        print("start:", " | ".join(s.said()))
        for name, run in (("Tab F2", tab_f2), ("F2", f2), ("menu", menu), ("options", options)):
            part(name, run)
    finally:
        s.close()
        subprocess.run(["rm", "-rf", folder], check=False)


if __name__ == "__main__":
    main()
