#!/usr/bin/python3
"""Reads the calculator through the desktop's accessibility bus (AT-SPI), as a
screen reader does: the boxes and buttons by their names, a typed and a
computed value, and the text of the error box. Run it inside
scripts/x11-session.sh and dbus-run-session, with the program's path as the
argument."""
import os
import subprocess
import sys
import time

import pyatspi

from screen_reader import application, check, descendants, finish, wait_for


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "30", *keys], check=True)
    time.sleep(0.3)


program = sys.argv[1]
title = os.path.basename(program).split(".")[0]
env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
process = subprocess.Popen([program], env=env)
try:
    app = wait_for(lambda: application(title))
    check("the program is on the accessibility bus", app is not None, True)
    if app is None:
        sys.exit(1)
    window = wait_for(lambda: next((w for w in app if w is not None and w.name == "Form1"), None))
    check("its window is Form1", window is not None, True)

    nodes = list(descendants(window))
    boxes = [n for n in nodes if n.getRole() == pyatspi.ROLE_TEXT]
    buttons = [n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    check("the boxes' names", [b.name for b in boxes],
          ["原叶轮直径：", "原叶轮扬程：", "需要的叶轮扬程：", "叶轮直径应切割为："])
    check("the boxes' units", [b.description for b in boxes], ["mm", "m", "m", "mm"])
    check("the buttons' names", sorted(b.name for b in buttons), sorted(["OK", "取消", "退出"]))

    subprocess.run(["xdotool", "type", "--delay", "20", "250"], check=True)
    key("Tab")
    subprocess.run(["xdotool", "type", "--delay", "20", "50"], check=True)
    key("Tab")
    subprocess.run(["xdotool", "type", "--delay", "20", "40"], check=True)
    key("Return")
    check("a typed value reads back", text_of(boxes[0]), "250")
    check("the result reads back", text_of(boxes[3]), "228.005664717947")

    key("Escape")
    key("Return")
    alert = wait_for(lambda: next((n for w in app if w is not None and w.name == title
                                   for n in descendants(w) if n.getRole() == pyatspi.ROLE_LABEL
                                   and "floating point" in n.name), None))
    check("the error box reads its text", alert.name if alert else None,
          "'' is not a valid floating point value.")
    key("Return")
finally:
    process.terminate()
    process.wait(timeout=10)

finish()
