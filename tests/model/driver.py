#!/usr/bin/python3
"""Drives the real calculator with random sequences of a user's, the window
manager's, other programs' and the session manager's events, and checks each
observation against what the model (window_model.py) expects. Run it inside
scripts/x11-session.sh (Xorg with two monitors, so X11_MONITORS is set) and
dbus-run-session, for the accessibility bus.

A disagreement prints the seed, the sequence, the model's expectation and
what was seen, and a screenshot; the sequence is then shrunk to the shortest
that still disagrees, each candidate run from a fresh start of the program,
and printed for --replay.

  driver.py --program P --session-manager S --close-request C
            (--seeds N,N... | --total N [--first-seed N] | --replay JSON)
            [--actions N] [--out DIR]
"""
import argparse
import json
import os
import random
import signal
import socket
import subprocess
import sys
import threading
import time

from Xlib import X, display
from Xlib.error import XError
from Xlib.protocol import event as xevent

from window_model import ALL_ROADS, BUTTONS, CONTROLS, EDIT_BOXES, Window, random_sequence

# The accessibility bus of this session bus, started before the reader and
# the program look for one: a window manager with a session of its own
# (xfwm4) has named its own bus on the X server's root, where both look
# first, and this one, as it starts, names itself there instead.
subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                "org.a11y.Bus.GetAddress"], stdout=subprocess.DEVNULL, check=True, timeout=30)
import pyatspi  # noqa: E402 (after the bus has started)

# How long the program may take to show what the model expects: a bound
# against a hang only, since each wait ends as soon as the state is seen.
# While a sequence is shrunk, a candidate that shows its disagreement later
# than this counts as agreeing, which leaves the shrunk sequence longer.
PATIENCE = 20
SHRINKING_PATIENCE = 8
# Where the monitors stand (the session's X11_MONITORS): the primary first.
MONITORS = [(0, 0, 1280, 1024), (1280, 0, 1280, 1024)]
# How far the close box stands from the right end of the title bar, by window manager.
CLOSE_BOX_INSET = {"openbox": 10, "xfwm4": 15}
# What a window manager lacks here: xfwm4 has no key bindings without its
# settings daemon (so no Alt+F4), and keeps every window within the primary
# monitor on the dummy video driver.
ROADS = {"xfwm4": set()}


class Disagreement(Exception):
    def __init__(self, step, action, expected, seen, picture):
        super().__init__(f"step {step}")
        self.step, self.action, self.expected, self.seen, self.picture = step, action, expected, seen, picture

    def fields(self):
        return sorted(k for k in self.expected if self.expected[k] != self.seen.get(k))


def run_tool(*command):
    subprocess.run(command, check=False, timeout=30, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def xdotool(*arguments):
    run_tool("xdotool", *arguments)


class Screen:
    """The X server, read directly: the program's windows, their places,
    the active window and the window manager's pings."""

    def __init__(self):
        # Windows go while they are read; their errors are no news.
        self.display = display.Display()
        self.display.set_error_handler(lambda *_: None)
        self.root = self.display.screen().root
        self.pinger = display.Display()
        self.pinger.set_error_handler(lambda *_: None)
        self.pinger.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask | X.StructureNotifyMask)

    def atom(self, name):
        return self.display.intern_atom(name)

    def property(self, window, name):
        try:
            found = window.get_full_property(self.atom(name), X.AnyPropertyType)
        except XError:
            return None
        return found.value if found else None

    def window(self, wid):
        return self.display.create_resource_object("window", wid)

    def name(self, window):
        value = self.property(window, "_NET_WM_NAME") or self.property(window, "WM_NAME")
        return value.decode() if isinstance(value, bytes) else value

    def windows_of(self, pid):
        """The program's managed windows, lowest first."""
        stacking = self.property(self.root, "_NET_CLIENT_LIST_STACKING") or []
        found = []
        for wid in stacking:
            window = self.window(wid)
            owner = self.property(window, "_NET_WM_PID")
            if owner is not None and owner[0] == pid:
                found.append(window)
        return found

    def outer(self, window):
        """The frame's place and size: x, y, width, height."""
        try:
            geometry = window.get_geometry()
            place = self.root.translate_coords(window, 0, 0)
        except XError:
            return None
        left, right, top, bottom = self.property(window, "_NET_FRAME_EXTENTS") or (0, 0, 0, 0)
        return (place.x - left, place.y - top, geometry.width + left + right, geometry.height + top + bottom)

    def active(self):
        value = self.property(self.root, "_NET_ACTIVE_WINDOW")
        return value[0] if value else 0

    def ping(self, window, seconds=5):
        """A round trip through the program's event loop: the window
        manager's ping, answered once the events before it are handled."""
        stamp = random.randrange(1, 1 << 30)
        protocols = self.pinger.intern_atom("WM_PROTOCOLS")
        ping = self.pinger.intern_atom("_NET_WM_PING")
        target = self.pinger.create_resource_object("window", window.id)
        message = xevent.ClientMessage(window=target, client_type=protocols,
                                       data=(32, [ping, stamp, window.id, 0, 0]))
        target.send_event(message, event_mask=X.NoEventMask)
        self.pinger.flush()
        end = time.time() + seconds
        while time.time() < end:
            while self.pinger.pending_events():
                event = self.pinger.next_event()
                if event.type == X.ClientMessage and event.data[1][0] == ping and event.data[1][1] == stamp:
                    return True
            time.sleep(0.005)
        return False

    def clipboard_owned(self):
        return self.display.get_selection_owner(self.atom("CLIPBOARD")) != X.NONE


class SilentManager:
    """A session manager that takes connections and never answers."""

    def __init__(self, folder):
        self.path = os.path.join(folder, "silent-manager")
        if os.path.exists(self.path):
            os.unlink(self.path)
        self.server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.server.bind(self.path)
        self.server.listen(8)
        self.kept = []
        threading.Thread(target=self.keep, daemon=True).start()

    def keep(self):
        while True:
            try:
                self.kept.append(self.server.accept()[0])
            except OSError:
                return

    def address(self):
        return f"local/{socket.gethostname()}:{self.path}"


class Program:
    """One run of the calculator, as the session manager's client or beside
    a session manager that never answers."""

    def __init__(self, options, mode):
        self.lines = []  # what the session manager has printed, not yet taken
        self.code = None
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        if mode == "manager":
            self.process = subprocess.Popen([options.session_manager, options.program], env=env,
                                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)
            threading.Thread(target=self.listen, daemon=True).start()
        else:
            env["SESSION_MANAGER"] = options.silent.address()
            self.process = subprocess.Popen([options.program], env=env)
        self.mode = mode
        self.pid = None
        self.main = None

    def listen(self):
        for line in self.process.stdout:
            self.lines.append(line.rstrip("\n"))
            if line.startswith("exited "):
                self.code = int(line.split()[1])

    def order(self, line):
        self.process.stdin.write(line + "\n")
        self.process.stdin.flush()

    def running(self):
        if self.pid is None:
            return self.process.poll() is None
        try:
            with open(f"/proc/{self.pid}/stat") as stat:
                return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
        except OSError:
            return False

    def exit_code(self):
        if self.mode == "manager":
            return self.code
        return self.process.poll()

    def stop(self):
        if self.mode == "manager":
            try:
                self.process.stdin.close()
            except OSError:
                pass
        elif self.process.poll() is None:
            self.process.terminate()
        try:
            self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            if self.pid:
                os.kill(self.pid, signal.SIGKILL)
            self.process.kill()
            self.process.wait()


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def centre(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def rectangle(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x, extents.y, extents.width, extents.height


class Driver:
    def __init__(self, options):
        self.options = options
        self.screen = Screen()
        self.program = None
        self.wm = os.environ.get("X11_WINDOW_MANAGER", "openbox")
        self.roads = ROADS.get(self.wm, ALL_ROADS)
        self.patience = PATIENCE

    # -- Starting and reading the program --

    def start(self, action):
        """Starts the program; returns what is missing of the started window,
        or None once it shows, is on the accessibility bus and is active."""
        _, mode, monitors = action
        self.set_monitors(monitors)
        xdotool("mousemove", "20", "20")
        self.program = Program(self.options, mode)
        end = time.time() + self.patience
        while self.program.main is None:
            self.find_main()
            if time.time() > end or self.program.process.poll() is not None:
                return "no window Form1"
            time.sleep(0.05)
        self.app = None
        while self.app is None:
            self.app = next((a for a in pyatspi.Registry.getDesktop(0)
                             if a is not None and a.get_process_id() == self.program.pid), None)
            if time.time() > end:
                return "not on the accessibility bus"
            time.sleep(0.05)
        self.controls = None
        while self.controls is None:
            self.read_controls()
            if time.time() > end:
                return "no edit boxes and buttons on the accessibility bus"
            time.sleep(0.05)
        # The window manager makes the new window active.
        while self.screen.active() != self.program.main.id:
            if time.time() > end:
                return "not active"
            time.sleep(0.05)
        return None

    def find_main(self):
        stacking = self.screen.property(self.screen.root, "_NET_CLIENT_LIST") or []
        for wid in stacking:
            window = self.screen.window(wid)
            if self.screen.name(window) == "Form1":
                pid = self.screen.property(window, "_NET_WM_PID")
                if pid and (self.program.mode == "manager" or pid[0] == self.program.process.pid):
                    self.program.pid = pid[0]
                    self.program.main = window

    def read_controls(self):
        """The main window's edit boxes and buttons on the accessibility bus."""
        try:
            frame = next((w for w in self.app if w is not None and w.name == "Form1"), None)
            if frame is None:
                return
            nodes = list(descendants(frame))
            edits = [n for n in nodes if n.getRole() == pyatspi.ROLE_TEXT]
            buttons = {n.name: n for n in nodes if n.getRole() == pyatspi.ROLE_PUSH_BUTTON}
            if len(edits) == 4 and set(buttons) == set(BUTTONS):
                self.frame = frame
                self.controls = dict(zip(EDIT_BOXES, edits)) | buttons
        except Exception:
            self.controls = None

    def boxes(self):
        """The boxes that show on the accessibility bus, the oldest first:
        (frame, kind, text)."""
        found = []
        for window in self.app:
            if window is None or window.getRole() not in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
                continue
            if not window.getState().contains(pyatspi.STATE_SHOWING):
                continue
            labels = [n.name for n in descendants(window) if n.getRole() == pyatspi.ROLE_LABEL]
            kind = "confirm" if window.name == "Confirm" else "error"
            found.append((window, kind, labels[0] if labels else ""))
        return found

    def dialogs(self):
        """The program's box windows on the X server, the lowest first."""
        return [w for w in self.screen.windows_of(self.program.pid) if w.id != self.program.main.id]

    def look(self):
        """What the user sees now, in the model's terms."""
        seen = {"running": self.program.running()}
        if not seen["running"]:
            seen["exit code"] = self.program.exit_code()
            return seen
        try:
            seen["texts"] = [text_of(self.controls[name]) for name in EDIT_BOXES]
            boxes = self.boxes()
            seen["boxes"] = [(kind, text) for _, kind, text in boxes]
            dialogs = self.dialogs()
            seen["stacking"] = [("confirm" if self.screen.name(w) == "Confirm" else "error") for w in dialogs]
            if self.frame.getState().contains(pyatspi.STATE_ACTIVE):
                seen["active"] = "main"
                seen["focus"] = next((name for name in CONTROLS
                                      if self.controls[name].getState().contains(pyatspi.STATE_FOCUSED)), None)
            elif boxes and boxes[-1][0].getState().contains(pyatspi.STATE_ACTIVE):
                seen["active"] = "top"
                seen["focus"] = next((n.name for n in descendants(boxes[-1][0])
                                      if n.getRole() == pyatspi.ROLE_PUSH_BUTTON
                                      and n.getState().contains(pyatspi.STATE_FOCUSED)), None)
            else:
                seen["active"] = "another window"
            if dialogs:
                seen["top box on monitor"] = self.centred_on(dialogs[-1])
        except Exception as error:  # a window that went while it was read
            seen["reading"] = repr(error)
        return seen

    def centred_on(self, window):
        outer = self.screen.outer(window)
        if outer is None:
            return None
        x, y, width, height = outer
        for index, (mx, my, mw, mh) in enumerate(MONITORS):
            if abs(2 * x + width - 2 * mx - mw) <= 2 and abs(2 * y + height - 2 * my - mh) <= 2:
                return index
        return f"not centred: frame {width}x{height}+{x}+{y}"

    @staticmethod
    def expected(model):
        """What the model lets the user see."""
        if not model.running:
            return {"running": False, "exit code": model.exit_code}
        expected = {"running": True, "texts": list(model.texts),
                    "boxes": [(box.kind, box.text) for box in model.boxes],
                    "stacking": [box.kind for box in model.boxes]}
        if model.active == "main":
            expected["active"] = "main"
            expected["focus"] = model.focus
        elif model.active == "top":
            expected["active"] = "top"
            expected["focus"] = model.boxes[-1].focus
        if model.boxes and not model.boxes[-1].placed:
            expected["top box on monitor"] = model.boxes[-1].monitor
        return expected

    # -- The actions --

    def edit_click(self, box):
        x, y = centre(self.controls[EDIT_BOXES[box]])
        xdotool("mousemove", str(x), str(y), "click", "1")

    def type(self, text):
        if text:
            xdotool("type", "--delay", "15", "--", text)

    def key(self, *keys):
        xdotool("key", "--clearmodifiers", "--delay", "20", *keys)

    def top_box(self):
        return self.dialogs()[-1]

    def turn_to(self, window):
        run_tool("timeout", "10", "xdotool", "windowactivate", "--sync", str(window.id))

    def free_point(self, node):
        """A point of the control that no box covers, or None."""
        x, y, width, height = rectangle(node)
        covers = [self.screen.outer(w) for w in self.dialogs()]
        for fy in (0.5, 0.25, 0.75):
            for fx in (0.5, 0.2, 0.8, 0.05, 0.95):
                px, py = int(x + fx * width), int(y + fy * height)
                if not any(c and c[0] <= px < c[0] + c[2] and c[1] <= py < c[1] + c[3] for c in covers):
                    return px, py
        return None

    def act(self, action):
        kind = action[0]
        main = self.program.main
        if kind == "replace":
            self.edit_click(action[1])
            self.key("Home", "shift+End", "BackSpace")
            self.type(action[2])
        elif kind == "append":
            self.edit_click(action[1])
            self.key("End")
            self.type(action[2])
        elif kind == "type":
            self.type(action[1])
        elif kind == "paste":
            if action[1] is not None:
                self.edit_click(action[1])
                self.key("End")
            subprocess.run(["xclip", "-selection", "clipboard"], input=action[2].encode(), check=True, timeout=30)
            end = time.time() + self.patience
            while not self.screen.clipboard_owned() and time.time() < end:
                time.sleep(0.02)
            self.key("ctrl+v")
        elif kind == "key":
            self.key(action[1])
        elif kind == "click":
            x, y = centre(self.controls[action[1]])
            xdotool("mousemove", str(x), str(y), "click", "1")
        elif kind == "blocked":
            # A control that a box hides wholly is not clicked: the click
            # would land on the box (and on xfwm4's title bar it holds the
            # next click for a double click).
            point = self.free_point(self.controls[action[1]])
            if point:
                xdotool("mousemove", str(point[0]), str(point[1]), "click", "1")
            self.type(action[2])
        elif kind == "close":
            self.close(action[1], main)
        elif kind == "answer":
            self.answer(action[1])
        elif kind == "session":
            order = action[1]
            self.program.order("die" if order == "die" else "save " + order.replace("-", " "))
        elif kind == "sigterm":
            os.kill(self.program.pid, signal.SIGTERM)
        elif kind == "monitor":
            self.set_monitors(2 if action[1] == "on" else 1)
        elif kind == "move":
            self.move(action[1])

    def close(self, road, window):
        if road == "close-box":
            x, y, width, _ = self.screen.outer(window)
            top = (self.screen.property(window, "_NET_FRAME_EXTENTS") or (0, 0, 20, 0))[2]
            xdotool("mousemove", str(x + width - CLOSE_BOX_INSET.get(self.wm, 10)), str(y + top // 2),
                    "click", "1")
        elif road == "alt+F4":
            self.key("alt+F4")
        elif road == "wmctrl":
            run_tool("wmctrl", "-i", "-c", str(window.id))
        else:
            run_tool(self.options.close_request, str(window.id))

    def answer(self, how):
        box = self.top_box()
        if how in ("ok", "cancel"):
            frame = self.boxes()[-1][0]
            name = {"ok": "OK", "cancel": "Cancel"}[how]
            button = next(n for n in descendants(frame) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == name)
            x, y = centre(button)
            xdotool("mousemove", str(x), str(y), "click", "1")
        elif how in ("Return", "Escape", "Tab", "alt+F4"):
            self.turn_to(box)
            self.key(how)
        elif how == "wmctrl":
            run_tool("wmctrl", "-i", "-c", str(box.id))
        else:
            run_tool(self.options.close_request, str(box.id))

    def set_monitors(self, count):
        if count == 2:
            run_tool("xrandr", "--output", "DUMMY1", "--mode", "m1280x1024", "--pos", "1280x0")
        else:
            run_tool("xrandr", "--output", "DUMMY1", "--off")

    def move(self, monitor):
        # The pointer comes along, as when the user drags the window.
        mx, my, _, _ = MONITORS[monitor]
        xdotool("mousemove", str(mx + 20), str(my + 20))
        run_tool("wmctrl", "-i", "-r", str(self.program.main.id), "-e", f"0,{mx + 100},{my + 100},-1,-1")
        end = time.time() + self.patience
        while time.time() < end:
            outer = self.screen.outer(self.program.main)
            if outer and mx <= outer[0] and outer[0] + outer[2] <= mx + MONITORS[monitor][2]:
                return
            time.sleep(0.05)

    # -- One run --

    def run(self, actions, take_screenshot=True):
        """Runs the sequence from a fresh start; raises Disagreement."""
        model = Window(actions[0][1], actions[0][2])
        try:
            missing = self.start(actions[0])
            if missing:
                self.disagree(0, actions[0], {"running": True, "window": "Form1"},
                              {"running": self.program.running(), "window": missing}, take_screenshot)
            self.check(0, actions[0], model, take_screenshot)
            for index, action in enumerate(actions[1:], 1):
                if not model.allowed(action):
                    raise ValueError(f"the model does not allow step {index}: {action}")
                model.step(action)
                began = time.time()
                self.act(action)
                self.check(index, action, model, take_screenshot)
                if self.options.verbose:
                    print(f"  {index}: {show(action)} {time.time() - began:.2f} s", flush=True)
        finally:
            self.program.stop()

    def check(self, index, action, model, take_screenshot):
        expected = self.expected(model)
        lines = list(model.said)
        end = time.time() + self.patience
        if model.running and self.program.running():
            self.screen.ping(self.program.main)
        while True:
            seen = self.look()
            heard = self.heard(lines, model.running)
            if "reading" not in seen and all(seen.get(k) == v for k, v in expected.items()) and heard == lines:
                break
            over = not seen["running"] and model.running
            if over or time.time() > end:
                expected["session manager hears"] = lines
                seen["session manager hears"] = heard
                self.disagree(index, action, expected, seen, take_screenshot)
            time.sleep(0.03)
        self.program.lines[:] = self.program.lines[len(heard):] if model.running else []

    def heard(self, lines, running):
        """What the session manager has heard in this step, as the model
        counts it: at the program's end only the last line."""
        heard = list(self.program.lines)
        if not running and heard:
            return heard[-1:]
        return heard

    def disagree(self, index, action, expected, seen, take_screenshot):
        picture = None
        if take_screenshot:
            os.makedirs(self.options.out, exist_ok=True)
            picture = os.path.join(self.options.out, f"disagreement-{int(time.time() * 1000)}.png")
            run_tool("import", "-window", "root", picture)
        raise Disagreement(index, action, expected, seen, picture)


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def show(actions):
    return json.dumps(actions, ensure_ascii=False)


def allowed(actions):
    """Whether the model allows each action of the sequence in its turn."""
    return kept(actions) == actions


def kept(actions):
    """The sequence without the actions that the model does not allow in
    their turn (an answer once no box shows, say)."""
    model = Window(*actions[0][1:])
    left = actions[:1]
    for action in actions[1:]:
        if model.allowed(action):
            model.step(action)
            left.append(action)
    return left


def reproduces(driver, actions, fields):
    try:
        driver.run(actions, take_screenshot=False)
    except Disagreement as found:
        if driver.options.verbose:
            print(f"    disagrees at step {found.step} in {found.fields()}: {show(actions)}")
        return set(found.fields()) & set(fields) != set()
    if driver.options.verbose:
        print(f"    agrees: {show(actions)}")
    return False


def shrink(driver, actions, fields, seconds):
    """The shortest sequence found that still disagrees in the same way:
    chunks dropped first, then single actions (the start stays), again
    until nothing more can go or the seconds given are over. The actions
    that a shorter sequence no longer allows go with it."""
    driver.patience = SHRINKING_PATIENCE
    end = time.time() + seconds
    best = actions
    runs = 0
    shrunk = True
    while shrunk:
        shrunk = False
        chunk = max(1, (len(best) - 1) // 2)
        while chunk >= 1:
            start = 1
            while start < len(best) and time.time() < end:
                candidate = kept(best[:start] + best[start + chunk:])
                runs += 1
                if reproduces(driver, candidate, fields):
                    best = candidate
                    shrunk = True
                    print(f"  shrunk to {len(best) - 1} actions: {show(best)}", flush=True)
                else:
                    start += chunk
            chunk //= 2
    driver.patience = PATIENCE
    return best, runs


def report(found, actions, seed):
    print(f"DISAGREEMENT at step {found.step} of {len(actions) - 1}{f' (seed {seed})' if seed is not None else ''}:"
          f" {show(found.action)}")
    for key in sorted(set(found.expected) | set(found.seen)):
        mark = "!!" if key in found.expected and found.expected[key] != found.seen.get(key) else "  "
        print(f"  {mark} {key}: expected {found.expected.get(key, '-')!r}, seen {found.seen.get(key, '-')!r}")
    if found.picture:
        print(f"  screenshot: {found.picture}")
    print(f"  sequence: {show(actions)}", flush=True)


def fresh_runs(options, roads):
    """Sequences from consecutive seeds, from the first seed on, without end."""
    seed = options.first_seed
    while True:
        yield seed, random_sequence(random.Random(seed), options.actions, roads)
        seed += 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--session-manager", required=True)
    parser.add_argument("--close-request", required=True)
    parser.add_argument("--seeds", default="")
    parser.add_argument("--actions", type=int, default=30, help="actions in each seed's sequence")
    parser.add_argument("--replay", help="a sequence as printed, in JSON")
    parser.add_argument("--total", type=int, help="run fresh seeds until this many actions have run")
    parser.add_argument("--first-seed", type=int, default=int(time.time()), help="the first of the fresh seeds")
    parser.add_argument("--no-shrink", action="store_true")
    parser.add_argument("--shrink-seconds", type=int, default=300, help="the most time to shrink one disagreement")
    parser.add_argument("--verbose", action="store_true", help="print each step as it is done")
    parser.add_argument("--out", default=os.path.join(os.environ.get("TMPDIR", "/tmp"), "model-disagreements"))
    options = parser.parse_args()
    options.silent = SilentManager(os.environ.get("XDG_RUNTIME_DIR", "/tmp"))
    driver = Driver(options)

    began_all = time.time()
    if options.replay:
        runs = [(None, json.loads(options.replay))]
        if not allowed(runs[0][1]):
            print("the model does not allow every action of that sequence in its turn")
            return 2
    elif options.total:
        runs = fresh_runs(options, driver.roads)
    else:
        runs = [(int(seed), random_sequence(random.Random(int(seed)), options.actions, driver.roads))
                for seed in options.seeds.split(",") if seed]
    failures = 0
    total = 0
    sequences = 0
    for seed, actions in runs:
        sequences += 1
        began = time.time()
        try:
            driver.run(actions)
            total += len(actions) - 1
            print(f"agreed: seed {seed}, {len(actions) - 1} actions, {time.time() - began:.1f} s", flush=True)
        except Disagreement as found:
            failures += 1
            total += found.step
            report(found, actions, seed)
            if found.step and not options.no_shrink and not options.replay:
                shrinking = time.time()
                shortest, tries = shrink(driver, actions[:found.step + 1], found.fields(), options.shrink_seconds)
                print(f"SHRUNK from {found.step} to {len(shortest) - 1} actions in {time.time() - shrinking:.0f} s"
                      f" ({tries} runs); replay with:\n  scripts/model-run.sh --replay '{show(shortest)}' {driver.wm}",
                      flush=True)
        if options.total and total >= options.total:
            break
    print(f"{sequences} sequences, {total} actions, {failures} disagreements, {time.time() - began_all:.0f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
