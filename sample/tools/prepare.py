#!/usr/bin/env python3
"""Turns the sample library's manifest into work for the typesetter and the publisher tool.

For every publication NN of sample/library.json it writes into OUT_DIR:
  pub-NN.meta.json  the row of the books table, as the publisher tool's `add --meta` reads it
  pub-NN.job.json   the typesetter's job: metadata, text source, PDF and cover outputs
Generated texts (the almanac) are written into OUT_DIR/texts first.

usage: prepare.py SAMPLE_DIR OUT_DIR
"""
import json
import os
import subprocess
import sys

BOOK_COLUMNS = ["title", "subtitle", "vol", "kind", "size", "period", "pyear", "tiraj", "isbn",
                "abstract", "publisher", "pubplace", "author", "node"]
INTEGER_COLUMNS = {"vol", "kind", "period", "tiraj", "node"}
MOTIFS = {"girih", "leaves", "waves", "arches", "sun"}
GENERATORS = {"almanac": ("tools/almanac.py", "almanac")}  # script, its source folder


def fail(key, why):
    sys.exit("library.json, publication %s: %s" % (key, why))


def check(pub):
    key = pub.get("key")
    if not isinstance(key, int) or key < 1:
        fail(key, "'key' must be a positive integer")
    for column in BOOK_COLUMNS:
        value = pub.get(column)
        wanted = int if column in INTEGER_COLUMNS else str
        if not isinstance(value, wanted) or isinstance(value, bool):
            fail(key, "'%s' must be %s" % (column, "an integer" if wanted is int else "a text"))
    if pub["kind"] not in (1, 2, 3, 4):
        fail(key, "'kind' must be 1 to 4")
    if not pub["pyear"].isdigit():
        fail(key, "'pyear' must be a Solar Hijri year in digits")
    if ("text" in pub) + ("generated" in pub) > 1:
        fail(key, "'text' and 'generated' exclude each other")
    has_text = "text" in pub or "generated" in pub
    if not has_text and not isinstance(pub.get("pages"), int):
        fail(key, "a publication without a text needs 'pages'")
    cover = pub.get("cover", {})
    if not isinstance(cover.get("hue"), int) or cover.get("motif") not in MOTIFS:
        fail(key, "'cover' needs an integer 'hue' and a 'motif' out of %s" % sorted(MOTIFS))


def text_source(pub, sample_dir, out_dir):
    if "text" in pub:
        path = os.path.join(sample_dir, pub["text"])
        if not os.path.isfile(path):
            fail(pub["key"], "text %s not found" % pub["text"])
        return path
    if "generated" in pub:
        if pub["generated"] not in GENERATORS:
            fail(pub["key"], "unknown generator %r" % pub["generated"])
        script, source = GENERATORS[pub["generated"]]
        path = os.path.join(out_dir, "texts", pub["generated"] + ".txt")
        subprocess.run([sys.executable, os.path.join(sample_dir, script),
                        os.path.join(sample_dir, source), path], check=True)
        return path
    return None


def write_json(path, value):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1, sort_keys=True)
        f.write("\n")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sample_dir, out_dir = (os.path.abspath(p) for p in sys.argv[1:])
    with open(os.path.join(sample_dir, "library.json"), encoding="utf-8") as f:
        manifest = json.load(f)
    os.makedirs(os.path.join(out_dir, "texts"), exist_ok=True)

    keys = set()
    for pub in manifest["publications"]:
        check(pub)
        if pub["key"] in keys:
            fail(pub["key"], "the key is used twice")
        keys.add(pub["key"])

        base = os.path.join(out_dir, "pub-%02d" % pub["key"])
        meta = {column: pub[column] for column in BOOK_COLUMNS}
        meta["key"] = pub["key"]
        if "pages" in pub:
            meta["pages"] = pub["pages"]
        source = text_source(pub, sample_dir, out_dir)
        write_json(base + ".meta.json", meta)
        write_json(base + ".job.json", {
            "meta": meta,
            "source": source,
            "pdf": base + ".pdf" if source else None,
            "cover": dict(pub["cover"], out=base + ".jpg"),
        })


if __name__ == "__main__":
    main()
