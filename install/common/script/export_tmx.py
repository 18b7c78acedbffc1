"""Exports the sentence pairs of the active document as a TMX file.

    export_tmx.py [OUTPUT.tmx]

The active document of the direction the program gives (/TK: or /T:) is
saved as sentence pairs and written as TMX 1.4 (UTF-8), source and
translation in the direction's languages; pairs without a translation are
left out. Without OUTPUT the script asks where to save.
"""

import csv
import datetime
import io
import os
import sys
import tempfile
from xml.sax.saxutils import escape, quoteattr

from tolvane_automation import CreateObject
from tolvane_script_args import direction, switches

LANGUAGES = {"EJ": ("en", "ja"), "JE": ("ja", "en")}


def tmx(pairs, source_language, target_language):
    stamp = datetime.datetime.now(datetime.timezone.utc).strftime("%Y%m%dT%H%M%SZ")
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<tmx version="1.4">',
             '  <header creationtool="Tolvane" creationtoolversion="1" datatype="plaintext"'
             ' segtype="sentence" adminlang="en" srclang=%s o-tmf="Tolvane" creationdate=%s/>'
             % (quoteattr(source_language), quoteattr(stamp)),
             "  <body>"]
    for source, target in pairs:
        lines.append("    <tu>")
        for language, text in ((source_language, source), (target_language, target)):
            lines.append('      <tuv xml:lang=%s><seg>%s</seg></tuv>'
                         % (quoteattr(language), escape(text)))
        lines.append("    </tu>")
    lines += ["  </body>", "</tmx>", ""]
    return "\n".join(lines)


def document_pairs(app, doc):
    """The document's pairs with a translation, or None (reason on stderr)."""
    handle, pairs_path = tempfile.mkstemp(suffix=".csv")
    os.close(handle)
    try:
        if doc.trmSave(pairs_path, "csv") != 1:
            print("%s could not be saved as pairs: %s"
                  % (doc.trpTitle, app.trpTool.trmGetErrMsg()), file=sys.stderr)
            return None
        with open(pairs_path, "rb") as file:
            text = file.read().decode("cp932")
    finally:
        os.remove(pairs_path)
    return [(row[0], row[1]) for row in csv.reader(io.StringIO(text))
            if len(row) >= 2 and row[0].strip() and row[1].strip()]


def write_tmx(output, pairs, kind):
    """Writes the file whole or not at all."""
    source_language, target_language = LANGUAGES[kind]
    temporary = output + ".part"
    with open(temporary, "w", encoding="utf-8") as file:
        file.write(tmx(pairs, source_language, target_language))
    os.replace(temporary, output)


def ask_output(app, name, title):
    return app.trpTool.trmSaveFileDialog(name, title, "TMX (*.tmx)|*.tmx|")


def main(argv):
    named, rest = switches(argv[1:])
    kind = direction(named)
    app = CreateObject("StdTolvane.App.18")
    app.trpKind = kind
    app.trpDocType = "opened"
    doc = app.trpDoc
    if doc is None:
        print("no %s document is open" % kind, file=sys.stderr)
        return 1
    output = rest[0] if rest else ask_output(app, "export.tmx", "TMX 形式で書き出し")
    if not output:
        return 0
    pairs = document_pairs(app, doc)
    if pairs is None:
        return 1
    write_tmx(output, pairs, kind)
    print("%d pairs -> %s" % (len(pairs), output))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
