#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_record_load: sets of the seven record files
laid out field by field as the planner writes them, separated by the marker
the fuzz target splits its input at. Run it again after a change of layout:
    python3 fuzz/record_load/make_seeds.py fuzz/record_load/corpus
"""
import os
import sys

MARKER = b"=@FILE@="


def rec(length, fill, fields):
    out = bytearray(fill * length)
    for offset, width, text in fields:
        text = text.encode("cp1252")[:width]
        out[offset:offset + width] = text + b" " * (width - len(text))
    return bytes(out)


def term(i, name, start="2008/01/07", end="2008/05/30"):
    return rec(100, b" ", [(0, 5, str(i)), (5, 35, name), (40, 15, start), (55, 15, end)])


def klass(i, term_link, name, notes=""):
    return rec(615, b" ", [(0, 5, str(i)), (5, 5, str(term_link)), (10, 25, name), (35, 20, "Navy"),
                           (55, 20, "LightYellow"), (75, 500, notes)])


def assignment(i, class_link, desc="Chapter 4 questions", date="2008/03/29", done="False"):
    return rec(160, b"\0", [(0, 5, str(i)), (5, 5, str(i)), (10, 5, str(class_link)), (15, 15, date),
                            (30, 10, "Quiz"), (40, 10, "Average"), (50, 7, "00 : 30"), (57, 50, desc),
                            (107, 5, done), (112, 5, "B+"), (117, 3, "10"), (120, 20, "2 Days")])


def session(i, link, length="00 : 45", date="2008/03/20"):
    return rec(55, b"\0", [(0, 5, str(i)), (5, 5, str(link)), (10, 10, length), (20, 15, date)])


def note(i, link, text="Bring the atlas\r\nand a ruler"):
    return rec(1500, b"\0", [(0, 5, str(i)), (5, 5, str(link)), (50, 1450, text)])


def task(i, desc="Return library books", date="2008/03/09", exists="True", reminder="3 Days"):
    return rec(1000, b"\0", [(0, 5, str(i)), (5, 5, str(i)), (10, 60, desc), (70, 5, exists), (75, 15, date),
                             (90, 10, "School"), (100, 10, "High"), (110, 5, "False"), (115, 845, "Third floor"),
                             (960, 20, reminder)])


def event(i, desc="Piano lesson", date="2008/03/09", recurrence="None", same="False", number="First",
          day="Day", mask="FFFFFFF", end="False", end_date="2008/12/31", reminder="1 Day"):
    return rec(1000, b"\0", [(0, 5, str(i)), (5, 5, str(i)), (10, 15, date), (25, 60, desc),
                             (85, 10, "Recreation"), (95, 10, "4:15 pm"), (105, 5, recurrence), (110, 5, same),
                             (115, 10, number), (125, 10, day), (135, 10, mask), (145, 5, end),
                             (150, 15, end_date), (165, 795, "Room 5"), (960, 20, reminder)])


def file_set(*files):
    return MARKER.join(files)


SEEDS = {
    "empty": b"",
    "one_of_each": file_set(
        term(1, "Spring 2008"), klass(1, 1, "Biology", "Lab on Fridays"), assignment(1, 1), session(1, 1),
        note(1, 1), task(1), event(1)),
    "a_term_of_homework": file_set(
        term(1, "DELETED RECORD") + term(2, "Spring 2008") + term(3, "Summer", "2008/06/02", "2008/08/29"),
        klass(1, 2, "Biology") + klass(2, 2, "DELETED RECORD") + klass(3, 3, "History"),
        assignment(1, 1) + assignment(2, 1, "DELETED RECORD") + assignment(3, 3, "Essay", "2008.7.4")
        + assignment(4, 1, "Test", "2008-05-01", "True"),
        session(1, 1) + session(2, -1, "") + session(3, 4) + session(4, 0),
        note(1, 1) + note(2, 0, "") + note(3, 3, "Outline first"),
        task(1) + task(2, "DELETED RECORD") + task(3, "Buy paper", "2008/03/12", "False", "None"),
        event(1)
        + event(2, "Choir", "2008/01/07", "Day", mask="TFTFTFF", end="True", end_date="2008/06/30")
        + event(3, "Rent", "2008/01/31", "Month", "True")
        + event(4, "Club", "2008/01/25", "Month", "False", "Last", "Friday", reminder="30 Days")
        + event(5, "Birthday", "2008/02/29", "Year", "True", reminder="None")
        + event(6, "Exams", "2008/01/03", "Year", "False", "First", "Day")),
    "damaged": file_set(
        term(1, "Spring") + b"12345",
        klass(1, 1, "Math") + klass(0, 0, "") + klass(1, 1, "Math again"),
        assignment(1, 1) + assignment(2, 1)[:80],
        session(1, 1) + session(2, 1),
        note(1, 1)[:700],
        task(1, date="2008/13/45"),
        event(1, date="soon", recurrence="Week")),
    "duplicate_ids": file_set(
        term(1, "Spring"),
        b"".join(klass(1, 1, "Math") for _ in range(8)),
        b"".join(assignment(1, 1) for _ in range(8)),
        b"".join(session(n, 1) for n in range(1, 9))),
    "missing_files": file_set(term(1, "Fall"), klass(1, 1, "Art")),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "corpus")
    os.makedirs(folder, exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
