"""Exports the sentence pairs of every open document as one TMX file.

    export_all_tmx.py [OUTPUT.tmx]

All open documents of the direction the program gives (/TK: or /T:) are
saved as sentence pairs, in the order of their window tabs, and written
together as TMX 1.4 (UTF-8); pairs without a translation are left out.
Without OUTPUT the script asks where to save.
"""

import sys

from export_tmx import ask_output, document_pairs, write_tmx
from tolvane_automation import CreateObject
from tolvane_script_args import direction, switches


def main(argv):
    named, rest = switches(argv[1:])
    kind = direction(named)
    app = CreateObject("StdTolvane.App.18")
    app.trpKind = kind
    count = app.trpDocCount
    if count == 0:
        print("no %s document is open" % kind, file=sys.stderr)
        return 1
    output = rest[0] if rest else ask_output(app, "all.tmx", "開いている文書をすべて TMX 形式で書き出し")
    if not output:
        return 0
    pairs = []
    for index in range(count):
        found = document_pairs(app, app.trmGetDoc(index))
        if found is None:
            return 1
        pairs += found
    write_tmx(output, pairs, kind)
    print("%d documents, %d pairs -> %s" % (count, len(pairs), output))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
