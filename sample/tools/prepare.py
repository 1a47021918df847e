#!/usr/bin/env python3
"""Turns the sample library's manifest into work for the typesetter and the publisher tool.

For every publication NAME of sample/library.json it writes into OUT_DIR:
  meta/NAME.json  the row of the books table, as the publisher tool's `add --meta` reads it
  jobs/NAME.json  the typesetter's job: metadata, text source, and where the PDF
                  (pdf/NAME.pdf) and the cover (covers/NAME.jpg) go
Generated texts (the almanac) are written into OUT_DIR/texts first. Last, OUT_DIR/plan.tsv
lists the publications in the order of their keys, one a line: META, PDF ("-" when the
publication has none) and COVER, separated by tabs.

usage: prepare.py SAMPLE_DIR OUT_DIR
"""
import json
import os
import re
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
    if not re.fullmatch(r"[a-z0-9-]+", str(pub.get("name"))):
        fail(key, "'name' must be a file name of lower-case letters, digits and dashes")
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
    for folder in ("texts", "meta", "jobs", "pdf", "covers"):
        os.makedirs(os.path.join(out_dir, folder), exist_ok=True)

    publications = manifest["publications"]
    for pub in publications:
        check(pub)
    for field in ("key", "name"):
        values = [pub[field] for pub in publications]
        if len(set(values)) != len(values):
            sys.exit("library.json: a publication %s is used twice" % field)

    plan = []
    for pub in sorted(publications, key=lambda p: p["key"]):
        name = pub["name"]
        meta = {column: pub[column] for column in BOOK_COLUMNS}
        meta["key"] = pub["key"]
        if "pages" in pub:
            meta["pages"] = pub["pages"]
        source = text_source(pub, sample_dir, out_dir)
        meta_path = os.path.join(out_dir, "meta", name + ".json")
        pdf_path = os.path.join(out_dir, "pdf", name + ".pdf") if source else ""
        cover_path = os.path.join(out_dir, "covers", name + ".jpg")
        write_json(meta_path, meta)
        write_json(os.path.join(out_dir, "jobs", name + ".json"), {
            "meta": meta,
            "source": source,
            "pdf": pdf_path or None,
            "cover": dict(pub["cover"], out=cover_path),
        })
        plan.append("\t".join((meta_path, pdf_path or "-", cover_path)))
    with open(os.path.join(out_dir, "plan.tsv"), "w", encoding="utf-8") as f:
        f.write("\n".join(plan) + "\n")


if __name__ == "__main__":
    main()
