"""The switches the program gives a script, read from its command line.

The program starts a script as
    tolvane-script SCRIPT /ST:1 /PID:<name> /TK:EJ|JE [/DT:..] [/IF:..] [/OF:..] ARG...
and its script editor as
    tolvane-script SCRIPT /T:<0 EJ, 1 JE, -1 none>
switches() gives the switches by name (upper case) and the other arguments.
"""


def switches(argv):
    named = {}
    rest = []
    for arg in argv:
        if arg.startswith("/") and ":" in arg and arg.index(":") > 1 and \
                arg[1:arg.index(":")].isalpha():
            name, value = arg[1:].split(":", 1)
            named[name.upper()] = value
        else:
            rest.append(arg)
    return named, rest


def direction(named, default="EJ"):
    """The translation direction: /TK: EJ or JE, or /T: 0 or 1."""
    kind = named.get("TK", "").upper()
    if kind in ("EJ", "JE"):
        return kind
    return {"0": "EJ", "1": "JE"}.get(named.get("T", ""), default)
