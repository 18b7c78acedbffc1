"""The program and its shared libraries export none of their copies of the
C++ run-time's shared-pointer code: the system's libraries loaded beside them
(the web engine's JavaScript engine) would call those in place of their own,
and a sanitized build's copies end the program on the engine's objects.
Fails naming what each exports."""

import re
import subprocess
import sys

# A function of one of the control blocks (std::_Sp_counted_base and the
# kinds made from it); their types' tables (vtable, typeinfo) stay shared.
CONTROL_BLOCK = re.compile(r"^_ZNK?St\d+_Sp_counted")

found = []
for binary in sys.argv[1:]:
    symbols = subprocess.run(["nm", "-D", "--defined-only", binary], check=True,
                             capture_output=True, text=True).stdout.splitlines()
    found += ["%s: %s" % (binary, line) for line in symbols
              if line.split()[1] in ("T", "W") and CONTROL_BLOCK.match(line.split()[2])]
if found:
    print("\n".join(found))
    sys.exit(1)
