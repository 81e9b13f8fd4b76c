"""What the tests that read the program through the accessibility bus
(AT-SPI) share: checks that are counted, bounded waits, the program's node
on the bus and the nodes below a node."""
import sys
import time

import pyatspi

counts = {"passed": 0, "failed": 0}


def check(name, got, expected):
    if got == expected:
        counts["passed"] += 1
        print(f"PASS   : {name}")
    else:
        counts["failed"] += 1
        print(f"FAIL!  : {name} (got {got!r}, expected {expected!r})")


def wait_for(find, seconds=10):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    return None


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == name:
            return app
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def finish():
    print(f"{counts['passed']} passed, {counts['failed']} failed")
    sys.exit(0 if counts["failed"] == 0 else 1)
