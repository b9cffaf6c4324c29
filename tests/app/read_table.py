#!/usr/bin/python3
# Reads, as a screen reader does over AT-SPI, the tables of the application
# whose name is the first argument, and prints them as JSON on one line:
# [{"name": ..., "rows": n, "columns": n, "headers": [...],
#   "cells": [[text, ...], ...], "checked": [[bool, ...], ...]}, ...]
# Only tables that are showing are read; a second argument limits the rows
# read of each (all by default).
import json
import sys
import time

import pyatspi


def find_app(name):
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.1)
    return None


def tables(node, found, depth=0):
    if depth > 20:
        return
    try:
        role = node.getRole()
        showing = node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return
    if not showing:
        return
    if role == pyatspi.ROLE_TABLE:
        found.append(node)
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            tables(child, found, depth + 1)


def read(table, limit):
    t = table.queryTable()
    rows = t.nRows if limit is None else min(t.nRows, limit)
    headers = []
    for c in range(t.nColumns):
        header = t.getColumnHeader(c)
        headers.append(header.name if header is not None else t.getColumnDescription(c))
    cells, checked = [], []
    for r in range(rows):
        texts, ticks = [], []
        for c in range(t.nColumns):
            cell = t.getAccessibleAt(r, c)
            texts.append(cell.name if cell is not None else None)
            ticks.append(cell is not None and cell.getState().contains(pyatspi.STATE_CHECKED))
        cells.append(texts)
        checked.append(ticks)
    return {"name": table.name, "rows": t.nRows, "columns": t.nColumns, "headers": headers,
            "cells": cells, "checked": checked}


def main():
    app = find_app(sys.argv[1])
    if app is None:
        print("no application named %s on the accessibility bus" % sys.argv[1], file=sys.stderr)
        return 1
    limit = int(sys.argv[2]) if len(sys.argv) > 2 else None
    found = []
    tables(app, found)
    print(json.dumps([read(t, limit) for t in found]))
    return 0


sys.exit(main())
