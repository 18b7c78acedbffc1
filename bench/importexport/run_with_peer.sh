#!/usr/bin/env bash
# Runs the import/export benchmarks, then times translate-toolkit (Debian's
# translate-toolkit, system Python) reading a TMX file of the same 100,000
# units, as a peer for the TMX import.
# Usage: bench/importexport/run_with_peer.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}

"$build/bench/importexport/bench_importexport"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
/usr/bin/python3 - "$dir/units.tmx" <<'PY'
import sys
with open(sys.argv[1], 'w', encoding='utf-8') as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n<tmx version="1.4"><header srclang="en-US"/><body>\n')
    for i in range(100000):
        f.write('<tu><tuv xml:lang="en-US"><seg>Sentence number %d of the benchmark text.</seg></tuv>'
                '<tuv xml:lang="ja-JP"><seg>文 %d</seg></tuv></tu>\n' % (i, i))
    f.write('</body></tmx>\n')
PY
/usr/bin/python3 - "$dir/units.tmx" <<'PY'
import resource, sys, time
from translate.storage import tmx
start = time.perf_counter()
store = tmx.tmxfile(open(sys.argv[1], 'rb'), sourcelanguage='en-US', targetlanguage='ja-JP')
count = sum(1 for u in store.units if u.source and u.target)
elapsed = time.perf_counter() - start
peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024
print('translate-toolkit TMX read: %d units in %.0f ms, peak %.1f MiB' % (count, elapsed * 1000, peak))
PY
