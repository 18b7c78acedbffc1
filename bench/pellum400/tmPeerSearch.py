"""The peer of the translation-memory benchmarks: translate-toolkit.

similar: its translation-memory database (translate.storage.tmdb), built
from the pairs once and kept beside them, answers each query with its
suggestions (at least the given similarity, at most 10).
keyword: its grep filter (translate.tools.pogrep), case-insensitive over
source and translation, walks the units from the newest until it has the
given number of matches.

tmx: its TMX storage class reads a TMX file and it writes the units that
have both languages as PO.

Arguments: similar|keyword pairs.tsv queries.txt number (number: the
lowest similarity, or the most matches), or tmx units.tmx units.po. Prints
the mean wall and processor seconds per query and the number of hits of
each query, or the units written; then, last, "peak" and the process's
resident peak (VmHWM, which counts from this process's start only).
"""

import logging
import os
import sys
import time

logging.disable(logging.WARNING)

from translate.storage import base, po, tmdb, tmx  # noqa: E402
from translate.tools import pogrep  # noqa: E402


def read_pairs(path):
    with open(path, encoding="utf-8") as pairs:
        for line in pairs:
            source, _, target = line.rstrip("\n").partition("\t")
            yield source, target


def similar(pairs_path, queries, number):
    database = pairs_path + ".peer-tmdb"
    fresh = not os.path.exists(database)
    memory = tmdb.TMDB(database, max_candidates=10, min_similarity=number)
    if fresh:
        memory.add_list(
            ({"source": s, "target": t, "context": ""} for s, t in read_pairs(pairs_path)),
            "en",
            "ja",
        )
    hits = []
    start = time.perf_counter()
    cpu = time.process_time()
    for query in queries:
        hits.append(len(memory.translate_unit(query, "en", "ja")))
    return time.perf_counter() - start, time.process_time() - cpu, hits


def keyword(pairs_path, queries, number):
    units = []
    for source, target in read_pairs(pairs_path):
        unit = base.TranslationUnit(source)
        unit.target = target
        units.append(unit)
    hits = []
    start = time.perf_counter()
    cpu = time.process_time()
    for query in queries:
        grep = pogrep.GrepFilter(query, ["source", "target"], ignorecase=True)
        found = 0
        for unit in reversed(units):
            if grep.filterunit(unit):
                found += 1
                if found == number:
                    break
        hits.append(found)
    return time.perf_counter() - start, time.process_time() - cpu, hits


def tmx_to_po(tmx_path, po_path):
    with open(tmx_path, "rb") as units:
        source = tmx.tmxfile(units, sourcelanguage="en", targetlanguage="ja")
    target = po.pofile()
    for unit in source.units:
        if unit.source and unit.target:
            target.addunit(target.UnitClass.buildfromunit(unit))
    target.savefile(po_path)
    return sum(1 for unit in target.units if not unit.isheader())


def print_peak():
    with open("/proc/self/status", encoding="ascii") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                print("peak", line.split(":", 1)[1].strip())


def main():
    if sys.argv[1] == "tmx":
        print(tmx_to_po(sys.argv[2], sys.argv[3]))
        print_peak()
        return
    mode, pairs_path, queries_path, number = sys.argv[1:5]
    with open(queries_path, encoding="utf-8") as lines:
        queries = [line.rstrip("\n") for line in lines]
    seconds, cpu, hits = (similar if mode == "similar" else keyword)(
        pairs_path, queries, int(number)
    )
    print(seconds / len(queries), cpu / len(queries), *hits)
    print_peak()


main()
