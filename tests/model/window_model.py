"""A model of what the calculator's user sees: the four edit boxes' texts,
the control that has the focus, the boxes that show (the error box with its
text, each confirmation box with the request it answers), whether the main
window takes input, and whether the program runs or has ended with which
exit code. Each rule is stated beside the code that holds it.

An action is a list, its kind first:
  ["start", "manager" | "silent", MONITORS]   the program starts (always first)
  ["replace", BOX, TEXT]    click into an edit box, select its text, type TEXT
  ["append", BOX, TEXT]     click into an edit box, End, type TEXT
  ["type", TEXT]            type TEXT where the focus is (an edit box)
  ["paste", BOX | None, TEXT]   click into an edit box and End (or stay where
                            the focus is), then paste TEXT from the clipboard
  ["key", KEY]              Tab, shift+Tab, Return, Escape, space, Right, Left,
                            shift+Return, ctrl+Return, shift+Escape
  ["click", BUTTON]         a mouse click on OK, 取消 or 退出
  ["blocked", CONTROL, DIGITS]  while a box shows: a click on the main
                            window's control, then DIGITS typed
  ["close", ROAD]           a close request on the main window: "close-box"
                            (its title bar's close box clicked), "alt+F4",
                            "wmctrl" (_NET_CLOSE_WINDOW), "delete"
                            (WM_DELETE_WINDOW sent directly)
  ["answer", HOW]           the top box answered: "ok", "cancel" (clicks),
                            "Return", "Escape", "Tab" (keys), "wmctrl",
                            "delete", "alt+F4" (its own close)
  ["session", ORDER]        the session manager: "checkpoint", "shutdown-any",
                            "shutdown-errors", "shutdown-none", "die"
  ["sigterm"]
  ["monitor", "on" | "off"] the second monitor plugged in or taken away
  ["move", MONITOR]         the main window moved onto a monitor
"""
import copy

from calculations import NUMBERS, PASTES, PIECES, RESULTS

EDIT_BOXES = ("Edit1", "Edit2", "Edit3", "Edit4")
BUTTONS = ("OK", "取消", "退出")
# The order in which Tab visits the controls.
CONTROLS = EDIT_BOXES + BUTTONS
QUESTION = "确定要关闭吗？"
CONVERSION_ERROR = "'{}' is not a valid floating point value."


class Box:
    def __init__(self, kind, text, request, monitor):
        self.kind = kind  # "error" or "confirm"
        self.text = text
        self.request = request  # a confirmation box's: "close" or "session"
        self.focus = "OK"  # a box opens with the focus on OK
        self.monitor = monitor  # the monitor it opened on
        self.placed = False  # its place has been looked at

    def __repr__(self):
        return f"{self.kind}({self.text!r}{', ' + self.request if self.request else ''}, focus {self.focus})"


class Window:
    def __init__(self, manager, monitors):
        # The program starts with the four edit boxes empty, the focus in
        # the first one and no box showing, on the primary monitor.
        self.texts = ["", "", "", ""]
        self.focus = "Edit1"
        self.selected = True  # the focused edit box's text is selected whole
        self.boxes = []  # bottom first
        # The window that takes the keys: "main", "top" (the top box), or
        # None where the window manager decides (the user turns to the top
        # box before pressing keys in it).
        self.active = "main"
        self.running = True
        self.exit_code = None
        self.manager = manager  # "manager": a session manager that answers; "silent": one that never does
        self.session = "idle"  # "asking" while its question shows, "ending" once agreed
        self.monitors = monitors  # 1 or 2 monitors side by side
        self.main_monitor = 0
        # What the session manager hears from the program in the current
        # step, in order; at the program's end only the last line counts.
        self.said = ["registered", "restart-style-hint 3"] if manager == "manager" else []

    def copy(self):
        return copy.deepcopy(self)

    def takes_input(self):
        # While a box shows, the main window takes no mouse or keyboard input.
        return self.running and not self.boxes

    # -- The commands --

    def calculation(self):
        """What "OK" gives for the texts as they are: ("result", TEXT) or
        ("error", MESSAGE), or None where the table does not know."""
        # The required head is read first, then the original head; a text
        # that is no number stops the command with its message.
        heads = []
        for box in (2, 1):
            text = self.texts[box]
            if text not in NUMBERS:
                return None
            if NUMBERS[text] is None:
                return ("error", CONVERSION_ERROR.format(text))
            heads.append(NUMBERS[text])
        required, original = heads
        # The heads decide their own errors before the diameter is read.
        for diameter, h1, h2, kind, text in RESULTS:
            if diameter == "*" and h1 in ("*", original) and h2 in ("*", required):
                return (kind, text)
        text = self.texts[0]
        if text not in NUMBERS:
            return None
        if NUMBERS[text] is None:
            return ("error", CONVERSION_ERROR.format(text))
        for diameter, h1, h2, kind, result in RESULTS:
            if (diameter, h1, h2) == (NUMBERS[text], original, required):
                return (kind, result)
        return None

    def ok(self):
        # "OK" writes the result into the fourth edit box (its caret goes
        # after the text, nothing selected), or shows the error box with the
        # message; the other boxes and the focus stay as they are.
        kind, text = self.calculation()
        if kind == "result":
            self.texts[3] = text
            if self.focus == "Edit4":
                self.selected = False
        else:
            self.open_box(Box("error", text, None, self.main_monitor), own=True)

    def clear(self):
        # "取消" empties all four edit boxes; the focus stays where it was.
        self.texts = ["", "", "", ""]

    def press(self, button):
        if button == "OK":
            self.ok()
        elif button == "取消":
            self.clear()
        else:
            # "退出" makes a close request, as the close box does.
            self.close_request(own=True)

    def open_box(self, box, own):
        # A box opens centred on the monitor that shows the main window, over
        # whatever shows. A box that the program's own command opens takes
        # the keys; one that another program's request opens gets them where
        # the window manager gives them.
        self.boxes.append(box)
        self.active = "top" if own else None

    def close_request(self, own=False):
        # Every close request asks "确定要关闭吗？" in a confirmation box of
        # its own, also over a box that shows.
        self.open_box(Box("confirm", QUESTION, "close", self.main_monitor), own)

    def end(self, code=0):
        # The program ends with all its windows.
        self.running = False
        self.exit_code = code
        self.boxes = []
        self.active = None
        if self.manager == "manager":
            self.said.append(f"exited {code}")

    def box_goes(self):
        self.boxes.pop()
        # When the last box goes, the main window takes input again, with
        # the focus (and the selection) where it was; over a box that still
        # shows, the window manager decides which window has the keys.
        self.active = "main" if not self.boxes else None

    def answer_top(self, agreed):
        box = self.boxes[-1]
        if box.kind == "error":
            # Every answer to the error box just closes it.
            self.box_goes()
        elif box.request == "close":
            # Only OK lets a close request go ahead: the program ends with
            # exit code 0. Any other answer refuses it and nothing changes.
            if agreed:
                self.end(0)
            else:
                self.box_goes()
        else:
            # The session manager's question: OK tells it that the session
            # may end, and the window stays until it says so; any other
            # answer refuses the end of the session.
            self.said += [f"interact-done cancel-shutdown={0 if agreed else 1}", "save-yourself-done success=1"]
            self.session = "ending" if agreed else "idle"
            self.box_goes()

    # -- The actions --

    def allowed(self, action):
        """Whether the action makes sense now and the model knows its outcome."""
        kind = action[0]
        if not self.running or kind == "start":
            return False
        if kind == "close" and action[1] != "alt+F4":
            # The other roads reach the main window also while a box shows;
            # Alt+F4 goes to the window that has the keys.
            return True
        if kind in ("replace", "append", "type", "paste", "key", "click", "close"):
            if not self.takes_input():
                return False
            if kind == "type" or kind == "paste" and action[1] is None:
                return self.focus in EDIT_BOXES
            if kind == "key":
                return self.key_allowed(action[1])
            if kind == "click":
                return action[1] != "OK" or self.calculation() is not None
            return True
        if kind in ("blocked", "answer"):
            return bool(self.boxes) and (kind == "blocked" or action[1] != "cancel" or self.boxes[-1].kind == "confirm")
        if kind == "session":
            if self.manager != "manager":
                return False
            # A session manager asks one question at a time, and after the
            # user has agreed to the end it only ends the session.
            return action[1] == "die" or self.session == "idle"
        if kind == "monitor":
            # Only a monitor that does not show the main window is taken away.
            return (action[1] == "on") == (self.monitors == 1) and (action[1] == "on" or self.main_monitor == 0)
        if kind == "move":
            return action[1] < self.monitors and action[1] != self.main_monitor
        return kind == "sigterm"

    def key_allowed(self, key):
        if key == "Return":
            return self.focus != "OK" and self.focus in BUTTONS or self.calculation() is not None
        if key == "space":
            return self.focus in ("取消", "退出") or self.focus == "OK" and self.calculation() is not None
        if key in ("Right", "Left"):
            return self.focus in BUTTONS
        return True

    def step(self, action):
        """Applies an allowed action to the model."""
        self.said = []
        for box in self.boxes:
            box.placed = True
        kind = action[0]
        if kind in ("replace", "append", "paste") and action[1] is not None:
            # A click into an edit box gives it the focus; End puts the caret
            # after its text. Home and Shift+End select the whole text.
            self.focus = EDIT_BOXES[action[1]]
            self.selected = kind == "replace"
        if kind in ("replace", "append", "type"):
            self.typed(action[-1])
        elif kind == "paste":
            # A paste inserts the clipboard's text only up to its first line
            # break (CR or LF); a text ends at its first NUL.
            text = action[2]
            for stop in "\r\n\x00":
                text = text.split(stop)[0]
            self.typed(text)
        elif kind == "key":
            self.key(action[1])
        elif kind == "click":
            # A click on a button gives it the focus, then clicks it.
            self.focus = action[1]
            self.press(action[1])
        elif kind == "blocked":
            # The main window takes no input while a box shows; the click
            # leaves the keys where the window manager puts them.
            self.active = None
        elif kind == "close":
            self.close_request()
        elif kind == "answer":
            self.answer(action[1])
        elif kind == "session":
            self.order(action[1])
        elif kind == "sigterm":
            # SIGTERM ends the program with exit code 0, whatever shows.
            self.end(0)
        elif kind == "monitor":
            self.monitors = 2 if action[1] == "on" else 1
        elif kind == "move":
            self.main_monitor = action[1]

    def typed(self, text):
        # Typed characters go in at the caret and replace a selected text.
        box = EDIT_BOXES.index(self.focus)
        self.texts[box] = text if self.selected else self.texts[box] + text
        self.selected = self.selected and text == ""

    def key(self, key):
        # The keys of the main window while it takes input.
        place = CONTROLS.index(self.focus)
        on_button = self.focus in BUTTONS
        if key in ("Tab", "shift+Tab") or (on_button and key in ("Right", "Left")):
            # Tab moves the focus to the next control in the order, after
            # "退出" to the first edit box; Shift+Tab back. On a button Right
            # and Left move the same way. An edit box that gets the focus
            # this way has its whole text selected.
            forward = key in ("Tab", "Right")
            self.focus = CONTROLS[(place + (1 if forward else -1)) % len(CONTROLS)]
            self.selected = True
        elif key == "Return":
            # Enter in an edit box clicks "OK"; on a button, that button.
            self.press(self.focus if on_button else "OK")
        elif key == "space":
            # Space on a button clicks it.
            self.press(self.focus)
        elif key == "Escape":
            # Esc clicks "取消" wherever the focus is.
            self.clear()
        # Shift+Enter, Ctrl+Enter and Shift+Esc click nothing.

    def answer(self, how):
        box = self.boxes[-1]
        if how in ("ok", "cancel"):
            # A click on a box's button: the box takes the keys, and the
            # button answers.
            self.active = "top"
            self.answer_top(how == "ok")
        elif how in ("Return", "Escape", "Tab", "alt+F4"):
            # The user turns to the top box, then presses the key: Enter
            # answers with the button that has the focus, Esc and Alt+F4 with
            # Cancel; Tab moves the focus between the buttons.
            self.active = "top"
            if how == "Tab":
                if box.kind == "confirm":
                    box.focus = "Cancel" if box.focus == "OK" else "OK"
            else:
                self.answer_top(how == "Return" and box.focus == "OK")
        else:
            # A box's own close, from the window manager or another program,
            # answers Cancel.
            self.answer_top(False)

    def order(self, order):
        if order == "die":
            # The end of the session ends the program with exit code 0,
            # without a question, whatever shows.
            self.end(0)
        elif order == "shutdown-any":
            # A shutdown with leave to interact asks the user the same
            # question as a close request.
            self.said.append("interact-request normal")
            self.session = "asking"
            self.open_box(Box("confirm", QUESTION, "session", self.main_monitor), own=False)
        else:
            # A checkpoint, or a shutdown without leave to interact (or with
            # leave for errors only), asks nothing and is done at once.
            self.said.append("save-yourself-done success=1")


# -- Random sequences --

# Each kind of action with its weight, as the generator draws them.
WEIGHTS_WHILE_INPUT = [("replace", 10), ("append", 4), ("type", 3), ("paste", 3), ("fill", 4), ("key", 14),
                       ("click", 6), ("close", 8), ("session", 4), ("sigterm", 0.3), ("monitor", 1), ("move", 1.5)]
WEIGHTS_WHILE_BOX = [("answer", 12), ("close", 5), ("blocked", 2), ("session", 2), ("sigterm", 0.3),
                     ("monitor", 0.5), ("move", 0.5)]
KEYS = ["Tab", "Tab", "shift+Tab", "Return", "Return", "Escape", "space", "Right", "Left", "shift+Return",
        "ctrl+Return", "shift+Escape"]
ROADS = ["close-box", "alt+F4", "wmctrl", "delete"]
ANSWERS = ["ok", "cancel", "Return", "Escape", "Tab", "Tab", "wmctrl", "delete", "alt+F4"]
ORDERS = ["checkpoint", "shutdown-any", "shutdown-any", "shutdown-errors", "shutdown-none", "die"]


def spelling(rng, number):
    """A text that reads as the number."""
    return rng.choice(sorted(text for text, read in NUMBERS.items() if read == number))


def candidates(rng, model, kind, roads):
    """Actions of one kind to try, the likelier first."""
    if kind == "replace":
        return [["replace", rng.randrange(4), rng.choice(sorted(NUMBERS))]]
    if kind == "append":
        return [["append", rng.randrange(4), rng.choice(PIECES)]]
    if kind == "type":
        return [["type", rng.choice(PIECES + sorted(NUMBERS))]]
    if kind == "paste":
        return [["paste", rng.choice([None, rng.randrange(4)]), rng.choice(PASTES)]]
    if kind == "fill":
        # The three numbers of a known calculation typed in, then Enter or "OK".
        row = rng.choice([row for row in RESULTS if row[0] != "*"])
        fill = [["replace", box, spelling(rng, number)] for box, number in enumerate(row[:3])]
        return [fill + [rng.choice([["key", "Return"], ["click", "OK"]])]]
    if kind == "key":
        return [["key", rng.choice(KEYS)] for _ in range(4)]
    if kind == "click":
        return [["click", rng.choice(BUTTONS)] for _ in range(3)]
    if kind == "close":
        return [["close", rng.choice([road for road in ROADS if road != "alt+F4" or "alt+F4" in roads])]]
    if kind == "answer":
        return [["answer", rng.choice([how for how in ANSWERS if how != "alt+F4" or "alt+F4" in roads])]
                for _ in range(3)]
    if kind == "blocked":
        return [["blocked", rng.choice(CONTROLS), rng.choice(["5", "25", "0"])]]
    if kind == "session":
        return [["session", rng.choice(ORDERS)] for _ in range(3)]
    if kind == "monitor":
        return [["monitor", rng.choice(["on", "off"])]]
    if kind == "move":
        return [["move", rng.randrange(2)]] if "move" in roads else []
    return [["sigterm"]]


# What a session may lack: the window manager's Alt+F4, and moving a window
# onto the second monitor.
ALL_ROADS = {"alt+F4", "move"}


def next_actions(rng, model, roads=ALL_ROADS):
    """One or a few actions that the model allows now, drawn at random."""
    weights = WEIGHTS_WHILE_INPUT if model.takes_input() else WEIGHTS_WHILE_BOX
    while True:
        kind = rng.choices([k for k, _ in weights], [w for _, w in weights])[0]
        for found in candidates(rng, model, kind, roads):
            actions = found if isinstance(found[0], list) else [found]
            trial = model.copy()
            if all(trial.allowed(a) and (trial.step(a) or True) for a in actions):
                return actions


def random_sequence(rng, length, roads=ALL_ROADS):
    """A start and up to LENGTH actions, ending early where the program ends."""
    start = ["start", rng.choice(["manager"] * 5 + ["silent"]), rng.choice([2, 2, 1])]
    model = Window(start[1], start[2])
    actions = [start]
    while len(actions) <= length and model.running:
        for action in next_actions(rng, model, roads):
            model.step(action)
            actions.append(action)
    return actions
