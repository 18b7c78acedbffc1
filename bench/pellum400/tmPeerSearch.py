"""The peer of the translation-memory search benchmarks: translate-toolkit.

similar: its translation-memory database (translate.storage.tmdb), built
from the pairs once and kept beside them, answers each query with its
suggestions (at least the given similarity, at most 10).
keyword: its grep filter (translate.tools.pogrep), case-insensitive over
source and translation, walks the units from the newest until it has the
given number of matches.

Arguments: similar|keyword pairs.tsv queries.txt query-count number
(number: the lowest similarity, or the most matches). Prints the mean
seconds per query and the mean number of hits.
"""

import logging
import os
import sys
import time

logging.disable(logging.WARNING)

from translate.storage import base, tmdb  # noqa: E402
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
    hits = 0
    start = time.perf_counter()
    cpu = time.process_time()
    for query in queries:
        hits += len(memory.translate_unit(query, "en", "ja"))
    return time.perf_counter() - start, time.process_time() - cpu, hits


def keyword(pairs_path, queries, number):
    units = []
    for source, target in read_pairs(pairs_path):
        unit = base.TranslationUnit(source)
        unit.target = target
        units.append(unit)
    hits = 0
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
        hits += found
    return time.perf_counter() - start, time.process_time() - cpu, hits


def main():
    mode, pairs_path, queries_path, count, number = sys.argv[1:6]
    with open(queries_path, encoding="utf-8") as lines:
        queries = [line.rstrip("\n") for line in lines][: int(count)]
    seconds, cpu, hits = (similar if mode == "similar" else keyword)(
        pairs_path, queries, int(number)
    )
    print(seconds / len(queries), cpu / len(queries), hits / len(queries))


main()
