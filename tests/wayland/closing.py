#!/usr/bin/python3
"""The closing and the boxes of the program running natively on Wayland,
driven through the accessibility bus (AT-SPI): "退出" asks the question,
Cancel keeps the program, OK ends it with exit code 0; the error box opens
and is answered; SIGTERM while the question shows ends the program. Run it
inside dbus-run-session with the program's path as the argument, with
WAYLAND_DISPLAY set and no DISPLAY."""
import os
import signal
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "x11"))
from screen_reader import application, check, descendants, finish, wait_for  # noqa: E402

program = sys.argv[1]
title = os.path.basename(program).split(".")[0]
environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
environment.pop("DISPLAY", None)


def start():
    process = subprocess.Popen([program], env=environment)
    app = wait_for(lambda: application(title))
    return process, app


def window(app, name):
    return next((w for w in app if w is not None and w.name == name), None)


def press(node, name):
    button = next(n for n in descendants(node) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name)
    button.queryAction().doAction(0)


def exit_code(process):
    try:
        return process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        return "running"


process, app = start()
try:
    check("the program is on the accessibility bus", app is not None, True)
    if app is None:
        sys.exit(1)
    main = wait_for(lambda: window(app, "Form1"))
    check("its window is Form1", main is not None, True)

    press(main, "退出")
    box = wait_for(lambda: window(app, "Confirm"))
    check("退出 asks the question", box is not None and any(
        n.name == "确定要关闭吗？" for n in descendants(box)), True)
    press(box, "Cancel")
    check("Cancel closes the box", wait_for(lambda: None if window(app, "Confirm") else True), True)
    time.sleep(0.5)
    check("after Cancel the program runs", process.poll(), None)

    edit = next(n for n in descendants(main) if n.getRole() == pyatspi.ROLE_TEXT)
    edit.queryEditableText().setTextContents("abc")
    press(main, "OK")
    error = wait_for(lambda: window(app, title))
    check("a text that is not a number opens the error box", error is not None, True)
    if error is not None:
        press(error, "OK")
        check("OK closes the error box", wait_for(lambda: None if window(app, title) else True), True)

    press(main, "退出")
    box = wait_for(lambda: window(app, "Confirm"))
    if box is not None:
        press(box, "OK")
    check("OK ends the program with exit code 0", exit_code(process), 0)

    process, app = start()
    main = wait_for(lambda: window(app, "Form1")) if app else None
    if main is not None:
        press(main, "退出")
        wait_for(lambda: window(app, "Confirm"))
    process.send_signal(signal.SIGTERM)
    check("SIGTERM while the question shows: exit code 0", exit_code(process), 0)
finally:
    if process.poll() is None:
        process.kill()
        process.wait()

finish()
