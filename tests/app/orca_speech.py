#!/usr/bin/python3
# Drives the planner by keys with Orca reading it aloud, and checks what Orca
# said at each step: Orca's own decisions (what it reads of a table cell, a
# toggle, a date box, a calendar day), not only what the tree holds.
#
# Runs inside a D-Bus session on an X display (tests/app/CMakeLists.txt:
# own_session.sh xvfb-run). Orca runs with default settings (a fresh
# HOME), speech goes to no sound card: what Orca says is read from its debug
# log, where every utterance is a "SPEECH OUTPUT" line.
#
# Usage: orca_speech.py PROGRAM [--keys KEY ...]
#   prints what Orca said at each step, and each step where it did not say
#   what it should (exit status 1);
#   --keys: presses each KEY (xdotool's names; "a,b" for several, "type:text"
#   to type) and prints what was said, checking nothing.
import datetime
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time


# --- The records: term "Fall 2026" with three classes, three assignments (the
# second one done), a task and an event. Today is whatever the clock says: the
# term spans it.

def field(rec, offset, width, text):
    data = text.encode("cp1252")[:width]
    data += b" " * (width - len(data))
    rec[offset:offset + width] = data


def record(length, fill, fields):
    rec = bytearray(fill * length)
    for offset, width, text in fields:
        field(rec, offset, width, text)
    return bytes(rec)


def make_drive(root, today, tips=False):
    first = "%04d/%02d/%02d" % (today.year, 1, 1)
    last = "%04d/%02d/%02d" % (today.year + 1, 6, 30)
    day = "%04d/%02d/%02d" % (today.year, today.month, today.day)
    data = os.path.join(root, "documents", "Brindlecove", "Data")
    os.makedirs(data)
    for sub in ("host", "device/exec"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)

    def write(name, content):
        with open(os.path.join(data, name), "wb") as f:
            f.write(content)

    write("Terms.txt", record(100, b" ", [(0, 5, "1"), (5, 35, "Fall 2026"), (40, 15, first), (55, 15, last)]))
    classes = b""
    for n, name in enumerate(("Algebra", "Biology", "History"), start=1):
        classes += record(615, b" ", [(0, 5, str(n)), (5, 5, "1"), (10, 25, name), (35, 20, "Black"),
                                      (55, 20, "White")])
    write("Classes.txt", classes)
    assignments = b""
    for n, (cls, text, done) in enumerate((("1", "Worksheet 4", "False"), ("2", "Read pages 40-60", "True"),
                                           ("3", "Essay outline", "False")), start=1):
        assignments += record(160, b"\0", [(0, 5, str(n)), (5, 5, str(n)), (10, 5, cls), (15, 15, day),
                                           (30, 10, "Homework"), (40, 10, "Normal"), (50, 7, "00 : 30"),
                                           (57, 50, text), (107, 5, done), (112, 5, ""), (117, 3, ""),
                                           (120, 20, "None")])
    write("Assignments.txt", assignments)
    write("Preferences.ini", b"ActiveTerm=Fall 2026\r\nShowTipsAtStartup=%s\r\n" % (b"Yes" if tips else b"No"))
    write("Tasks.txt", record(1000, b"\0", [(0, 5, "1"), (5, 5, "1"), (10, 60, "Buy printer paper"),
                                           (70, 5, "True"), (75, 15, day), (90, 10, "School"),
                                           (100, 10, "High"), (110, 5, "False"), (960, 20, "None")]))
    return root


class KeyNotTaken(RuntimeError):
    pass


class Session:
    def __init__(self, program, tips=False):
        # tips: the start shows the tip of the day over the main window.
        self.tmp = tempfile.mkdtemp(prefix="orca-speech-")
        make_drive(os.path.join(self.tmp, "drive"), datetime.date.today(), tips)
        home = os.path.join(self.tmp, "home")
        os.makedirs(home)
        runtime = os.path.join(self.tmp, "runtime")
        os.makedirs(runtime, mode=0o700)
        env = dict(os.environ)
        # A home and a runtime folder of their own: Orca's settings are its
        # defaults, and the planner's one-instance lock is its own.
        env.update({
            "HOME": home,
            "XDG_RUNTIME_DIR": runtime,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(home, ".cache"),
            "LANG": "en_US.UTF-8", "LC_ALL": "en_US.UTF-8",
        })
        self.env = env
        self.procs = []
        self.frame = None
        if shutil.which("openbox"):
            self.procs.append(subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))
            time.sleep(0.5)
        planner_env = dict(env)
        drive = os.path.join(self.tmp, "drive")
        planner_env.update({
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "U3_HOST_EXEC_PATH": os.path.join(drive, "host"),
            "U3_DEVICE_PATH": drive,
            "U3_DEVICE_EXEC_PATH": os.path.join(drive, "device", "exec"),
            "U3_DEVICE_DOCUMENT_PATH": os.path.join(drive, "documents"),
        })
        self.log = os.path.join(self.tmp, "orca.log")
        # Orca writes its debug log through a buffer: it is run with its
        # log written line by line, so that each step reads all it said.
        # Orca also refuses to start beside any other Orca of the same user,
        # in whatever session (the user's own, another run of this test):
        # this one has an X server and a bus of its own, and starts anyway.
        starter = ("import builtins, sys\n"
                   "_open = builtins.open\n"
                   "def _lines(f, mode='r', *a, **k):\n"
                   "    if f == sys.argv[2] and 'w' in mode:\n"
                   "        return _open(f, mode, buffering=1)\n"
                   "    return _open(f, mode, *a, **k)\n"
                   "builtins.open = _lines\n"
                   "sys.argv[0] = '/usr/bin/orca'\n"
                   "orca = {'__name__': 'orca_command'}\n"
                   "exec(compile(_open('/usr/bin/orca').read(), '/usr/bin/orca', 'exec'), orca)\n"
                   "orca['otherOrcas'] = lambda: []\n"
                   "sys.exit(orca['main']())\n")
        errors = os.path.join(self.tmp, "orca-stderr.log")
        with open(errors, "wb") as err:
            orca = subprocess.Popen(["/usr/bin/python3", "-c", starter, "--debug-file", self.log], env=env,
                                    stdout=subprocess.DEVNULL, stderr=err)
        self.procs.append(orca)
        # Orca is ready once it listens to AT-SPI's events, which it logs as
        # it enters its event loop (its words differ between versions). A
        # busy machine only makes this later: the bound is far above the few
        # seconds it takes, and Orca ending first is told at once.
        ready = ("ORCA: Starting registry",               # Orca 43 (Debian 12)
                 "ORCA: Starting Atspi main event loop")  # Orca 48 (Debian 13)
        if not self.wait_for(lambda text: any(line in text for line in ready), 300, orca):
            tail = "\n".join(self.text().splitlines()[-15:])
            ended = orca.poll()
            raise RuntimeError("Orca did not start: %s, and its log (%s) has no %s; its last lines:\n%s%s" % (
                "it ended with status %d" % ended if ended is not None else "still running after 300 s",
                self.log, " or ".join(repr(line) for line in ready), tail,
                "\nits standard error:\n" + open(errors, errors="replace").read() if ended is not None else ""))
        self.settle(planner=False)
        # Orca 48 (Debian 13), by the words it logs as it starts.
        self.orca48 = ready[1] in self.text()
        self.mark = len(self.text())
        self.procs.append(subprocess.Popen([program], env=planner_env, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL))
        opened = ("window:activate for [frame | Brindlecove", "SPEECH OUTPUT: 'Brindlecove Homework System frame",
                  "SPEECH OUTPUT: 'Brindlecove Tip of the Day dialog")
        if not self.wait_for(lambda text: any(line in text for line in opened), 120):
            raise RuntimeError("the planner's window did not open (Orca's log: %s)" % self.log)
        self.settle(quiet=2)

    def text(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def wait_for(self, done, seconds, proc=None):
        # Until `done` holds for the log, or `proc` (if given) has ended.
        end = time.time() + seconds
        while time.time() < end:
            if done(self.text()):
                return True
            if proc is not None and proc.poll() is not None:
                return done(self.text())
            time.sleep(0.1)
        return False

    def busy(self, text):
        # Orca is inside an event (a key's or the planner's) while its log
        # has opened one more than it closed: it marks each one's start by
        # "vvvvv" and its end by "^^^^^". Orca 48 can spend a second in one
        # without writing a line (a combo box's list walked item by item).
        return text.count("\nvvvvv ") > text.count("\n^^^^^ ")

    def settle(self, quiet=1.2, longest=60, planner=True):
        # Waits until the planner has handled what it was sent, Orca has
        # finished what it was doing, and its log has not grown for `quiet`
        # seconds. A busy machine only makes this later; past `longest` the
        # step goes on, and its checks say what is missing.
        if planner:
            self.planner_answers()
        end = time.time() + longest
        size = -1
        still = time.time()
        while time.time() < end:
            now = os.path.getsize(self.log) if os.path.exists(self.log) else 0
            if now != size:
                size, still = now, time.time()
            elif time.time() - still >= quiet and not self.busy(self.text()):
                break
            time.sleep(0.1)

    def key_events(self, text=None):
        text = self.text() if text is None else text
        return text.count("type=ATSPI_KEY_PRESSED_EVENT") + text.count("type=ATSPI_KEY_RELEASED_EVENT")

    def press(self, command, keys, what, longest=60):
        # Sends keys by xdotool and waits until Orca has logged at least one
        # event (its press or its release) for each, so that the next key
        # cannot overtake them. Orca 43 hears keys through the planner's own
        # accessibility bridge: a key it logged, the planner has. A
        # shortcut's press does not reach it, and a key that closes a window
        # loses its release with the window: either of the two will do.
        # Orca 48 hears them from the X server; the round trip to the
        # planner (settle) is what says the planner has them there.
        before = self.key_events()
        subprocess.run(["xdotool"] + command, env=self.env, check=False)
        if not self.wait_for(lambda text: self.key_events(text) >= before + keys, longest):
            raise KeyNotTaken("%s: Orca's log records %d key events for its %d keys after %d s (%s)" % (
                what, self.key_events() - before, keys, longest, self.log))

    def planner_answers(self, longest=60):
        # A call the planner answers from its event loop: once it has, the
        # loop has gone past the keys sent before it.
        import pyatspi
        end = time.time() + longest
        while time.time() < end:
            try:
                if self.frame is None:
                    desktop = pyatspi.Registry.getDesktop(0)
                    for i in range(desktop.childCount):
                        app = desktop.getChildAtIndex(i)
                        if app is not None and app.name == "brindlecove":
                            self.frame = next((app.getChildAtIndex(j) for j in range(app.childCount)
                                               if app.getChildAtIndex(j).getRole() == pyatspi.ROLE_FRAME), None)
                if self.frame is not None:
                    self.frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                    return
            except Exception:
                self.frame = None
            time.sleep(0.2)
        raise KeyNotTaken("the planner did not answer a reader's call for %d s" % longest)

    def said(self):
        # What Orca said since the last call.
        text = self.text()
        new = text[self.mark:]
        self.mark = len(text)
        lines = []
        # A message Orca speaks with its voice as a list: "'text'[{...}]".
        for m in re.finditer(r"SPEECH OUTPUT: '(.*)'\s*\[?\{[^\n]*$", new, re.M):
            said = m.group(1).strip()
            if said:
                lines.append(said)
        return lines

    def key(self, *keys):
        self.said()
        for k in keys:
            if k.startswith("type:"):
                self.type_keys(k[5:])
            else:
                self.chord(k)
        self.settle()
        return self.said()

    def chord(self, k):
        # A chord as a hand plays it: each modifier down and taken before the
        # next key. Sent at once (xdotool key alt+f), the planner's
        # accessibility bridge can hold Alt's press for the reader while the
        # shortcut F opens the menu, and Alt then arrives alone and closes it.
        *modifiers, last = k.split("+")
        for m in modifiers:
            self.press(["keydown", m], 1, "the key %r of %r" % (m, k))
            self.planner_answers()
        self.press(["key", last], 1, "the key %r" % k)
        for m in reversed(modifiers):
            subprocess.run(["xdotool", "keyup", m], env=self.env, check=False)

    def type_keys(self, text):
        # One key a character (a capital's Shift is more: at least this many).
        self.press(["type", "--delay", "60", text], len(text), "typing %r" % text)

    def type(self, text):
        self.said()
        self.type_keys(text)
        self.settle()
        return self.said()

    def close(self):
        for p in reversed(self.procs):
            p.terminate()
        for p in reversed(self.procs):
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
        if os.environ.get("ORCA_SPEECH_KEEP"):
            print("kept", self.tmp, file=sys.stderr)
        else:
            shutil.rmtree(self.tmp, ignore_errors=True)


# A push button's role, as Orca 43 says it and as Orca 48 does.
def push_button(name):
    return (name + " push button", name + " button")


DATE = re.compile(r"\b(Monday|Tuesday|Wednesday|Thursday|Friday|Saturday|Sunday),")


# Orca 48 presents a key it handles after a dialog became active, and
# before it took the focus event of the dialog's first control (the key that
# opened it, reached late, or the next), by making the focused control its
# locus of focus without saying it; the control's own focus event then finds
# it the locus already and says nothing (Orca's default.presentKeyboardEvent,
# then set_locus_of_focus: "Setting locus of focus to existing locus of
# focus"). A plain Qt dialog (tests/app/orca_probe) loses its first control
# the same way. A control not said is Orca's own only where Orca's log of the
# step shows that order of its own events: a key processed with the dialog as
# its window, whose handling made the control its locus; after it, the
# control's focus event, which found it the locus already. Such a miss is
# printed with those lines of the log and reported apart, not counted; any
# other miss is counted. The line that a key made the control its locus is no
# proof alone: Orca also logs it for a key it handles after it said the
# control.
KEY_LOCUS = re.compile(r"Request to set locus of focus to \[[^\]\n]*?: '([^'\n]+)'\][^\n]*default\.present_?[kK]eyboard_?[eE]vent")
ORCA48_OWN = "Orca 48 made %r its locus of focus from a key, without saying it"
# The start of each event Orca processes, in the order it processes them: a
# key (its window and location follow) or an object event (the line before
# names it: "EVENT MANAGER: Dequeued ...").
ORCA_BLOCK = re.compile(r"^vvvvv (?:PROCESS (?:ATSPI_)?(KEY_(?:PRESSED|RELEASED)_EVENT)|START PRIORITY-\d+ OBJECT EVENT (\S+))",
                        re.M)
FOCUS_EVENTS = ("OBJECT:STATE-CHANGED:FOCUSED", "FOCUS:")


def orca_blocks(log):
    # Orca's events in a stretch of its log: (kind, subject line, text).
    found = list(ORCA_BLOCK.finditer(log))
    blocks = []
    for i, m in enumerate(found):
        end = found[i + 1].start() if i + 1 < len(found) else len(log)
        finished = log.find("\n^^^^^ ", m.start(), end)
        text = log[m.start():finished if finished >= 0 else end]
        if m.group(1):
            window = re.search(r"^(?:[\d:.]+ - )?WINDOW: (.*)$", text, re.M)
            blocks.append(("key", text.splitlines()[0], window.group(1) if window else "", text))
        else:
            before = log[max(0, m.start() - 4000):m.start()]
            dequeued = [line for line in before.splitlines() if "EVENT MANAGER: Dequeued" in line]
            blocks.append((m.group(2), dequeued[-1] if dequeued else "", "", text))
    return blocks


def orca48_own(log, name):
    # The lines of Orca's log that prove a miss of the control `name` its
    # own (see KEY_LOCUS), or None.
    blocks = orca_blocks(log)
    for k, (kind, subject, _, text) in enumerate(blocks):
        if kind not in FOCUS_EVENTS or ("'%s'" % name) not in subject:
            continue
        # The control's first focus event in the step: it said nothing, as
        # it found the control Orca's locus already.
        existing = next((line for line in text.splitlines() if "existing locus of focus" in line), None)
        if not existing or "SPEECH OUTPUT" in text:
            return None
        for kind_j, start, window, key_text in blocks[:k]:
            if kind_j != "key" or "dialog" not in window:
                continue
            locus = next((line for line in key_text.splitlines()
                          if KEY_LOCUS.search(line) and KEY_LOCUS.search(line).group(1) == name), None)
            if locus:
                return [start, "WINDOW: " + window, locus.strip(), subject.strip(), existing.strip()]
        return None
    return None


class Checker:
    def __init__(self, session):
        self.s = session
        self.faults = []

    def step(self, what, keys, expect=(), refuse=(), check=None):
        # Each of `expect` must be said; a tuple is one thing in the words of
        # each version of Orca (any one of them will do).
        start = len(self.s.text())
        said = " | ".join(self.s.key(*keys)) if keys else " | ".join(self.s.said())
        print("%-44s %s" % (what + ":", said))
        log = self.s.text()[start:]
        for text in expect:
            words = text if isinstance(text, tuple) else (text,)
            if any(t in said for t in words):
                continue
            if isinstance(text, tuple):
                fault = "%s: none of %r said (said: %s)" % (what, text, said)
            else:
                fault = "%s: %r not said (said: %s)" % (what, text, said)
            for control in (set(KEY_LOCUS.findall(log)) if self.s.orca48 else ()):
                proof = orca48_own(log, control) if any(control in t for t in words) else None
                if proof:
                    fault += " [orca48-own: %s]\n    " % (ORCA48_OWN % control) + "\n    ".join(proof)
                    break
            self.faults.append(fault)
        for text in refuse:
            if text in said:
                self.faults.append("%s: %r said (said: %s)" % (what, text, said))
        if check:
            problem = check(said)
            if problem:
                self.faults.append("%s: %s (said: %s)" % (what, problem, said))
        return said

    def also(self, what, said, expect=(), refuse=()):
        # More checks of what a step said, counted apart under `what`.
        for text in expect:
            if text not in said:
                self.faults.append("%s: %r not said (said: %s)" % (what, text, said))
        for text in refuse:
            if text in said:
                self.faults.append("%s: %r said (said: %s)" % (what, text, said))


def one_day(said):
    days = DATE.findall(said)
    if len(days) != 1:
        return "%d dates said, not one" % len(days)
    return None


def no_window_name(said):
    # The window's name said alone: the window taken for one just come to.
    if "Brindlecove Homework System" in [part.strip(" .") for part in said.split("|")]:
        return "the window's name said"
    return None


def window_named_once(said):
    # The window come back to: its name said once, not once more for a
    # container inside it.
    n = said.count("Brindlecove Homework System")
    return None if n <= 1 else "the window's name said %d times" % n


def not_chosen(said):
    # An item the list is on but that is not chosen (not highlighted): never
    # said selected.
    if re.search(r"(?<!not )selected", said):
        return "an item not chosen said selected"
    return None


def window_first(said):
    # A window's opening: nothing before its name but the key's own echo.
    parts = [part.strip() for part in said.split("|")]
    at = next((i for i, part in enumerate(parts) if "dialog" in part), None)
    if at is None:
        return "the window's name not said"
    before = [part for part in parts[:at] if part not in ("space", "return", "tab")]
    if before:
        return "said before the window's name: %s" % " | ".join(before)
    return None


def reader_press_under_editor():
    # A screen reader's press on a row of the main window's list while an
    # editor is open over it: returns how many dialogs show before and after.
    import pyatspi

    def showing_dialogs(app):
        found = []
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is not None and w.getRole() == pyatspi.ROLE_DIALOG \
                    and w.getState().contains(pyatspi.STATE_SHOWING):
                found.append(w.name)
        return found

    def find(node, role, depth=0):
        if node is None or depth > 20:
            return None
        if node.getRole() == role:
            return node
        for i in range(node.childCount):
            hit = find(node.getChildAtIndex(i), role, depth + 1)
            if hit is not None:
                return hit
        return None

    desktop = pyatspi.Registry.getDesktop(0)
    app = next((desktop.getChildAtIndex(i) for i in range(desktop.childCount)
                if desktop.getChildAtIndex(i) is not None and desktop.getChildAtIndex(i).name == "brindlecove"), None)
    if app is None:
        return None, None
    before = showing_dialogs(app)
    frame = next((app.getChildAtIndex(i) for i in range(app.childCount)
                  if app.getChildAtIndex(i).getRole() == pyatspi.ROLE_FRAME), None)
    table = find(frame, pyatspi.ROLE_TABLE)
    cell = table.queryTable().getAccessibleAt(0, 3) if table is not None else None
    if cell is not None:
        action = cell.queryAction()
        for i in range(action.nActions):
            if action.getName(i) == "press":
                action.doAction(i)
    time.sleep(1.5)
    return before, showing_dialogs(app)


# Steps that need a change made on another branch to pass: run and printed,
# their faults reported apart and not counted, until the name is taken off
# this list (or ORCA_SPEECH_ALL=1 counts them).
AWAITING = set()


def run_checks(s):
    c = Checker(s)
    # Start by a key: the focus stays, the timer's state is said, and the
    # same key pauses it.
    c.step("Space on Start", ["space"], expect=["Study timer running"])
    c.step("Space again pauses", ["space"], expect=["Study timer stopped at"])
    # The focus starts on Start; six steps back is the mode bar's first button.
    c.step("to the mode bar", ["shift+Tab"] * 6, expect=["Today's Reminders"])
    c.step("a mode button", ["Tab"], expect=["Homework", "selected"],
           refuse=["Homework. | Homework", "Brindlecove Homework System"])
    c.step("another mode button", ["Tab"], expect=["Study Sessions", "not selected"])
    said = c.step("Space switches the mode", ["space"], expect=["selected"], refuse=["not selected"])
    if said.count("selected") != 1:
        c.faults.append("Space switches the mode: the new mode said %d times" % said.count("selected"))
    c.step("back to Homework", ["shift+Tab", "space"], expect=["selected"])
    c.step("the study timer", ["Tab"] * 4, expect=["Study timer 00:00"])
    time.sleep(2.5)
    c.step("the timer is quiet while it has the focus", [], refuse=["Study timer"])
    c.step("the calendar's day", ["Tab"] * 7,
           expect=["today", "selected"], check=one_day)
    c.step("an arrow in the calendar", ["Right"], expect=["selected"], refuse=["column header"], check=one_day)
    c.step("a week down", ["Down"], expect=["selected"], check=one_day)
    c.step("Home", ["Home"], expect=["today"], check=one_day)
    # Today after the calendar moved a month: the day it selects.
    c.step("a month on", ["Page_Down"], check=one_day)
    c.step("Today after the calendar moved", ["Tab", "space"], expect=["Today", "selected"],
           check=lambda said: None if DATE.search(said.split("Today", 1)[-1]) else "no day said after Today")
    c.step("back to the calendar", ["shift+Tab"])
    # Shift+Tab from the mode bar's first button reaches the list.
    c.step("back to the mode bar", ["shift+Tab"] * 12, expect=["Today's Reminders"])
    # The list's name and size, then its current row.
    c.step("entering the list", ["shift+Tab"], expect=["Homework for Fall 2026", "3 rows", "Worksheet 4", "Not done"],
           check=lambda said: None if said.find("3 rows") < said.find("Worksheet 4") else "the row before the table")
    c.step("a row not done", ["Down"], expect=["Essay outline", "Not done"])
    c.step("a done row", ["Down"], expect=["Read pages 40-60", "Done"], refuse=["Not done"])
    c.step("the list's menu", ["Menu"], expect=["Open Assignment"], refuse=["frame"])
    # A menu closed says where the focus lands, nothing of the window.
    c.step("the menu closes", ["Escape"], expect=["Read pages 40-60"], refuse=["frame"], check=no_window_name)
    c.step("the File menu by Alt+F", ["alt+f"], expect=["Today's Reminders"], refuse=["frame"])
    c.step("Escape closes the File menu", ["Escape"], expect=["File"], refuse=["frame"], check=no_window_name)
    c.step("Escape leaves the menu bar", ["Escape"], expect=["Read pages 40-60"], refuse=["frame"],
           check=no_window_name)
    # A submenu closed by Escape: the item it returns to is said.
    c.step("the Options menu", ["alt+o"], expect=["Start Day of Week"])
    c.step("its submenu", ["Right"], expect=["Saturday"])
    c.step("Escape closes the submenu", ["Escape"], expect=["Start Day of Week"], refuse=["Saturday"])
    c.step("Escape closes the Options menu", ["Escape"], expect=["Options"])
    c.step("Escape leaves the menu bar again", ["Escape"], expect=["Read pages 40-60"], check=window_named_once)
    c.step("a new assignment", ["alt+e", "Down", "Return"], expect=["New Assignment", "Class combo box", "none chosen"],
           refuse=["Classes Fall 2026 combo box"])
    c.step("the due date box by Tab", ["shift+Tab", "shift+Tab"], expect=["Due Date", "Alt+Down opens the calendar"])
    c.step("the picker", ["alt+Down"], expect=["selected"], check=one_day)
    c.step("an arrow in the picker", ["Right"], expect=["selected"], check=one_day)
    c.step("the picker closes", ["Escape"])
    c.step("the editor closes", ["Escape"], expect=["Read pages 40-60", "Done"], check=window_named_once)
    # The date's last digit, the word at the end of a box (a question
    # that once made the planner spin for good), and a press beneath an
    # editor.
    c.step("a new assignment again", ["alt+e", "Down", "Return"], expect=["Class combo box"])
    # The class list opened with no class chosen: the list is on its first
    # item (Down goes on from it, Return picks it), which nothing highlights.
    c.step("the class list opens with none chosen", ["alt+Down"], expect=["Algebra"], refuse=["Biology"],
           check=not_chosen)
    c.step("the class list closes unchosen", ["Escape"], expect=["Class combo box", "none chosen"])
    # Opened again, the list says its item again, at every opening.
    c.step("the class list opens again with none chosen", ["alt+Down"], expect=["Algebra"], refuse=["Biology"],
           check=not_chosen)
    c.step("the class list closes unchosen again", ["Escape"], expect=["Class combo box", "none chosen"])
    c.step("Down in the class box", ["Down"], expect=["Algebra"], refuse=["none chosen"])
    c.step("the class list opens on its class", ["alt+Down"], expect=["Algebra"], refuse=["Biology", "not selected"])
    c.step("the class list closes on its class", ["Escape"], expect=["Class combo box", "Algebra"])
    c.step("the class list opens on its class again", ["alt+Down"], expect=["Algebra"],
           refuse=["Biology", "not selected"])
    # Down once the list is said (a Down before it, Orca 48 says the item it
    # left "not selected", as it is by then).
    c.step("Down in the open class list", ["Down"], expect=["Biology"], refuse=["not selected"])
    c.step("the class list closes", ["Escape"])
    c.step("the due date box's year", ["shift+Tab", "shift+Tab"],
           expect=["Due Date", str(datetime.date.today().year) + "."])
    c.step("the description box", ["Tab"] * 7, expect=["Description"])
    c.step("Home in a box", ["type:Quiz test", "Home"], expect=["Q"])
    c.step("the first Ctrl+Right", ["ctrl+Right"], expect=["Quiz"], refuse=["test"])
    c.step("Ctrl+Right at the end of a box", ["ctrl+Right"], expect=["test"])
    c.step("the planner still answers", ["shift+Tab"], check=lambda said: None if said else "nothing said")
    # A reader's press on a row beneath the open editor opens nothing.
    s.said()
    before, after = reader_press_under_editor()
    s.settle()
    c.step("a press under the open editor", [], refuse=["Edit Assignment", "Worksheet 4"],
           check=lambda said: None if before is not None and before == after and len(after) == 1
           else "dialogs before %r, after %r" % (before, after))
    # Back in the description box, its text selected: said once; leaving it
    # says nothing of the selection.
    def selected_once(said):
        n = said.count("Quiz test selected")
        return None if n == 1 else "the selected text said %d times" % n
    c.step("back into a box with text", ["Tab"], expect=["Description", "Quiz test"], check=selected_once)
    c.step("a box left after its text was selected", ["Tab"], refuse=["unselected"])
    # The notes box (many lines) gives its words as a one-line box does.
    c.step("typing in a notes box", ["type:one two three"], expect=["e"])
    c.step("Home in a notes box", ["Home"], expect=["o"])
    c.step("the first Ctrl+Right in a notes box", ["ctrl+Right"], expect=["one"], refuse=["two"])
    c.step("the next Ctrl+Right in a notes box", ["ctrl+Right"], expect=["two"], refuse=["three"])
    c.step("the editor closes with a question", ["Escape"], expect=["Yes"])
    c.step("its answer", ["Return"], check=window_named_once)
    # A new assignment's study sessions: shown by a key, the grade box with
    # no grade, a session added, and the list says it.
    c.step("a new assignment with sessions", ["alt+e", "Down", "Return"], expect=["Class combo box"])
    c.step("Show Study Sessions", ["Tab"] * 8, expect=["Show Study Sessions"])
    c.step("a press shows the study sessions", ["space"], expect=["Study sessions shown below"])
    c.step("the grade box", ["Tab"] * 5, expect=["Grade combo box", "none chosen"])
    c.step("the grade list opens", ["alt+Down"], expect=["none chosen"], refuse=["not selected"])
    c.step("the grade list closes", ["Escape"], expect=["Grade combo box"])
    c.step("the grade list opens again", ["alt+Down"], expect=["none chosen"], refuse=["not selected"])
    c.step("the grade list closes again", ["Escape"], expect=["Grade combo box"])
    c.step("a grade chosen by Down", ["Down"], expect=["A"], refuse=["none chosen"])
    c.step("the grade list opens on the grade", ["alt+Down"], expect=["A."], refuse=["none chosen", "not selected"])
    c.step("the grade list closes on the grade", ["Escape"], expect=["Grade combo box"])
    c.step("the grade list opens a third time", ["alt+Down"], expect=["A."], refuse=["none chosen"])
    c.step("the grade list closes once more", ["Escape"], expect=["Grade combo box"])
    c.step("no grade again", ["Up"], expect=["none chosen"])
    c.step("Add", ["Tab"] * 5, expect=[push_button("Add")])
    c.step("a press on Add", ["space"], expect=["Study session added", "Study Sessions: 01"])
    c.step("the list says the new session", ["Tab"], expect=["Study Sessions", "00 : 30"])
    # The result belongs to the press: a later visit says the button alone
    # (the list chosen, Delete comes before it).
    c.step("back to Add", ["shift+Tab", "shift+Tab"], expect=[push_button("Add")], refuse=["Study session added"])
    c.step("a second session", ["space"], expect=["Study session added", "Study Sessions: 02"])
    # A session deleted: the new count, and the result once.
    c.step("a session chosen", ["Tab", "Tab"], expect=["00 : 30"])
    c.step("Delete", ["shift+Tab"], expect=[push_button("Delete")])
    c.step("a press on Delete", ["space"], expect=["Yes"])
    c.step("the session deleted", ["Return"], expect=["Study session deleted", "Study Sessions: 01"],
           refuse=["Study Sessions: 02"])
    c.step("away from Add and back", ["shift+Tab", "Tab"], expect=[push_button("Add")],
           refuse=["Study session deleted"])
    c.step("the sessions' editor closes with a question", ["Escape"], expect=["Yes"])
    c.step("its answer again", ["Return"], check=window_named_once)
    # New Term from the term chooser: the window's name first, then the
    # name box with the new term's name, once.
    c.step("the term chooser", ["alt+e", "Return"], expect=["Select a Term dialog"],
           refuse=["Read pages 40-60", "table with"])
    c.step("New Term", ["Tab"] * 3, expect=[push_button("New Term")])
    said = c.step("New Term opens", ["space"], expect=["New Term dialog", "Term Name text"], check=window_first)
    name = said.rsplit("|", 1)[-1].strip()
    if name.endswith(" selected.") and said.count(name[:-len(" selected.")]) != 1:
        c.faults.append("New Term opens: the term's name said %d times (said: %s)"
                        % (said.count(name[:-len(" selected.")]), said))
    c.step("New Term closes", ["Escape"], check=window_named_once)
    # The tip of the day by its menu: Next Tip reads the new tip.
    c.step("the tip of the day", ["alt+h", "Up", "Up", "Return"], expect=["Did you know", "Close"],
           refuse=["Read pages 40-60"])
    said = c.step("Next Tip", ["shift+Tab"], expect=["Next Tip"])
    c.step("a press on Next Tip", ["space"], check=lambda now: None if len(now) > 40 and now not in said
           else "no new tip said")
    c.step("the tip closes", ["Escape"], check=window_named_once)
    # A dialog opened from a menu: nothing of the window behind it (the focus
    # the closing menu hands back to the list is not told; Orca 48 took it
    # after the dialog's and read the list inside the dialog).
    said = c.step("About", ["alt+h", "Up", "Return"], expect=["About", "OK"])
    c.also("nothing of the window behind About", said, refuse=["Read pages 40-60", "table with"])
    c.step("About closes", ["Escape"], expect=["Read pages 40-60"], check=window_named_once)
    # Events mode: the list says its own size, not the Homework list's. A new
    # event from there: its recurrence options, shown, and Down among them.
    c.step("Events mode", ["alt+f", "Down", "Down", "Down", "Down", "Return"],
           expect=["Events until", "0 rows 6 columns"])
    c.step("a new event", ["alt+e", "Down", "Down", "Down", "Return"], expect=["New Event", "Description"])
    c.step("Show Recurring Events", ["Tab"] * 7, expect=["Show Recurring Events", "Recurrence options hidden"])
    c.step("a press shows the recurrence", ["space"], expect=["Recurrence options shown"])
    c.step("the recurrence options", ["Tab"], expect=["None", "selected"])
    c.step("Down in the recurrence options", ["Down"], expect=["Daily", "selected"], refuse=["not selected"])
    return c.faults


def run_start_checks(program):
    # A start that shows the tip of the day: the list, read behind the tip
    # while no row was current, is entered once the tip is closed. Orca 48
    # kept its cells' states read then, and said "not selected" before each
    # cell of the row the list entered on, at every entry.
    s = Session(program, tips=True)
    c = Checker(s)
    try:
        c.step("the tip of the day at the start closes", ["Escape"], expect=["Start"])
        c.step("to the mode bar after the tip", ["shift+Tab"] * 6, expect=["Today's Reminders"])
        c.step("the list after the tip", ["shift+Tab"], expect=["3 rows", "Worksheet 4", "Not done"],
               refuse=["not selected"])
        c.step("from the list after the tip", ["Tab"], expect=["Today's Reminders"])
        c.step("the list after the tip entered again", ["shift+Tab"], expect=["Worksheet 4"], refuse=["not selected"])
        c.step("a row down after the tip", ["Down"], expect=["Essay outline"], refuse=["not selected"])
        # An editor's first control is said at each opening.
        for n in range(3):
            c.step("an editor opened from the list", ["Return"], expect=["Edit Assignment", "Class combo box"])
            c.step("the editor from the list closes", ["Escape"], expect=["Essay outline"])
    finally:
        s.close()
    return c.faults


def main():
    if len(sys.argv) < 2:
        print("usage: orca_speech.py PROGRAM [--keys K1 K2 ...]", file=sys.stderr)
        return 2
    program = sys.argv[1]
    s = Session(program)
    try:
        print("start:", " | ".join(s.said()))
        if "--keys" in sys.argv:
            for step in sys.argv[sys.argv.index("--keys") + 1:]:
                if step.startswith("type:"):
                    print(step, "->", " | ".join(s.type(step[5:])))
                else:
                    print(step, "->", " | ".join(s.key(*step.split(","))))
            return 0
        try:
            faults = run_checks(s)
            s.close()
            faults += run_start_checks(program)
        except KeyNotTaken as e:
            print("FAIL: a key not taken:", e)
            return 1
        counted = []
        for f in faults:
            if f.split(":", 1)[0] in AWAITING and not os.environ.get("ORCA_SPEECH_ALL"):
                print("AWAITING:", f)
            elif "[orca48-own: " in f:
                print("ORCA 48'S OWN:", f)
            else:
                counted.append(f)
                print("FAIL:", f)
        return 1 if counted else 0
    finally:
        s.close()


if __name__ == "__main__":
    sys.exit(main())
