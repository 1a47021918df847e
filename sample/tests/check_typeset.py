#!/usr/bin/env python3
"""Typesets a small Persian text twice and checks what a reader of the library depends on:
the two PDFs are byte for byte the same, and the text that pdftotext and the program's own
engine extract holds every word of the source exactly as typed: half-spaces, lam-alef and
Persian digits included, rather than letters cut apart or lost.

usage: check_typeset.py TYPESETTER PAGE_TEXT_TOOL FIXTURE_DIR WORK_DIR
"""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_text_layer import check  # noqa: E402

def main():
    typesetter, page_text, fixtures, work = sys.argv[1:5]
    os.makedirs(work, exist_ok=True)
    source = os.path.join(fixtures, "fixture.txt")
    pdfs = []
    for run in ("a", "b"):
        job = os.path.join(work, run + ".json")
        pdf = os.path.join(work, run + ".pdf")
        with open(job, "w", encoding="utf-8") as f:
            json.dump({"meta": {"title": "آزمون", "subtitle": "", "vol": 0, "kind": 1,
                                "size": "رقعی", "period": 1, "pyear": "1402", "tiraj": 1,
                                "isbn": "", "publisher": "نشر تاوو", "pubplace": "اصفهان",
                                "author": "نویسنده"},
                       "source": source, "pdf": pdf,
                       "cover": {"hue": 200, "motif": "girih",
                                 "out": os.path.join(work, run + ".jpg")}}, f)
        subprocess.run([typesetter, job], check=True)
        pdfs.append(pdf)

    failures = []
    with open(pdfs[0], "rb") as a, open(pdfs[1], "rb") as b:
        if a.read() != b.read():
            failures.append("two runs gave different PDFs")

    missing, _ = check(page_text, source, pdfs[0])
    failures += missing

    print("%d passed, %d failed" % (2 - len(failures) if len(failures) <= 2 else 0, len(failures)))
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
