# What tst_orca_speech sets apart as Orca 48's own miss of a dialog's first
# control rests on the order of Orca's own events in its log
# (orca_speech.orca48_own): a key processed with the dialog as its window
# that made the control its locus, and after it the control's focus event,
# which found it the locus already. Stretches of log in Orca 48's own form,
# in each order: only the first is Orca's own.
import os
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import orca_speech as o
key = """
vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT: 'space' (65) vvvvv
05:05:16.311202 - SCRIPT: brindlecove (module=orca.scripts.toolkits.Qt.script)
05:05:16.311243 - WINDOW: [dialog: 'Brindlecove - New Term']
05:05:16.311258 - LOCATION: [text: 'Term Name']
05:05:16.312000 - FOCUS MANAGER: Request to set locus of focus to [text: 'Term Name'] input_event._present:10 > default.presentKeyboardEvent:2300 > focus_manager.set_locus_of_focus:188
TOTAL PROCESSING TIME: 0.0002
^^^^^ PROCESS ATSPI_KEY_PRESSED_EVENT: 'space' (65) ^^^^^
"""
focus_silent = """
05:05:16.400000 - EVENT MANAGER: Dequeued object:state-changed:focused for [text: 'Term Name'] in brindlecove (Qt 6.8.2) (1, 0, None) priority: 3, counter: 9
vvvvv START PRIORITY-3 OBJECT EVENT OBJECT:STATE-CHANGED:FOCUSED (queue size: 0) vvvvv
05:05:16.400100 - FOCUS MANAGER: Request to set locus of focus to [text: 'Term Name'] event_manager._process_object_event:826 > default.on_focused_changed:1376 > focus_manager.set_locus_of_focus:188
05:05:16.400200 - FOCUS MANAGER: Setting locus of focus to existing locus of focus
TOTAL PROCESSING TIME: 0.001
^^^^^ FINISHED PRIORITY-3 OBJECT EVENT OBJECT:STATE-CHANGED:FOCUSED ^^^^^
"""
focus_said = focus_silent.replace("05:05:16.400200 - FOCUS MANAGER: Setting locus of focus to existing locus of focus",
                                  "05:05:16.400200 - SPEECH OUTPUT: 'Term Name text.'")
main_key = key.replace("[dialog: 'Brindlecove - New Term']", "[frame: 'Brindlecove Homework System']")
cases = [("key, then the silent focus", key + focus_silent, True),
         ("the focus said, then the key", focus_said + key, False),
         ("the silent focus before the key", focus_silent + key, False),
         ("the key in the main window", main_key + focus_silent, False),
         ("the key alone, no focus event", key, False)]
bad = 0
for name, log, excused in cases:
    got = o.orca48_own(log, "Term Name")
    ok = bool(got) == excused
    bad += not ok
    print("%-36s %s" % (name, "ok" if ok else "WRONG: " + ("set apart" if got else "counted")))
    for line in got or ():
        print("    " + line)
sys.exit(bad)
