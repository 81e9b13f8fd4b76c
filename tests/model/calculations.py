"""The calculations that the model knows: which texts read as which number,
and what "OK" answers for those numbers. The model looks its answers up here
and never works out a digit itself."""

# What a text typed into an edit box reads as: the name of its number, or
# None where it is no number. Blanks count as written.
NUMBERS = {
    "250": "250", " 250  ": "250", "+250": "250", "250.": "250", "2.5e2": "250", "2.5E+2": "250",
    "25000E-2": "250", "0250": "250",
    "-250": "-250",
    "50": "50", "50.": "50", "5E1": "50", "-50": "-50",
    "40": "40", " 40": "40", "-40": "-40",
    "0": "0", "-0": "0", ".": "0", "+.": "0", "-.": "0", "0.0": "0",
    "100": "100", "1E0000000002": "100", "1": "1", "1e": "1", "1E+": "1",
    ".5": "0.5", "0.5": "0.5",
    "300": "300", "80": "80", "60": "60", "160": "160", "30": "30", "25.5": "25.5", "1000": "1000", "25": "25",
    "1E616": "1E616", "1E617": "1E617",
    "": None, "   ": None, "+": None, "-": None, "E5": None, "- 5": None, "5-": None, "0,5": None,
    "1,000": None, "1 000": None, "1.2.3": None, "1e2.5": None, "250mm": None, "250 mm": None, "0x10": None,
    "inf": None, "abc": None,
}

# What "OK" answers for the numbers of the original diameter, the original
# head and the required head: the result box's new text, or the error box's
# text. "*" stands for any text, a number or not; the first row that fits
# holds. Rows whose heads fail stand before those that read the diameter.
RESULTS = [
    ("*", "0", "0", "error", "Invalid floating point operation."),
    ("*", "0", "*", "error", "Floating point division by zero."),
    ("*", "-50", "40", "error", "Invalid floating point operation."),
    ("*", "50", "-40", "error", "Invalid floating point operation."),
    ("*", "1", "1E617", "error", "Floating point overflow."),
    ("250", "50", "40", "result", "228.005664717947"),
    ("300", "80", "60", "result", "266.506350860507"),
    ("160", "30", "25.5", "result", "149.593926048601"),
    ("1000", "100", "25", "result", "583.33333317"),
    ("100", "50", "50", "result", "99.999999967"),
    ("0.5", "1", "1", "result", "0.499999999835"),
    ("100", "50", "0", "result", "16.666666667"),
    ("100", "40", "50", "result", "109.836165692223"),
    ("-250", "50", "40", "result", "-228.005664717947"),
    ("250", "-50", "-40", "result", "228.005664717947"),
    ("0", "50", "40", "result", "0"),
    ("100", "1", "1E616", "result", "8.33333333E309"),
]

# Pieces typed after what an edit box holds: digits, the decimal symbol,
# blanks and junk.
PIECES = ["0", "5", "25", ".", " ", "  ", "x", "mm", "-", "e"]

# Texts put on the clipboard and pasted: the edit box takes each only up to
# its first line break or NUL.
PASTES = ["250\n999", "40\r\n7", "\n50", "5\r0", "50\x00999", "abc\ndef"]
