#!/usr/bin/env python3
"""Typesets a small Persian text twice and checks what a reader of the library depends on:
the two PDFs are byte for byte the same, and the text that Poppler extracts holds every word of
the source, with its Persian digits, rather than letters cut apart or digits lost.

usage: check_typeset.py TYPESETTER FIXTURE_DIR WORK_DIR
"""
import json
import os
import subprocess
import sys
import unicodedata

def words(text):
    """Words in a form that survives extraction: presentation forms folded, the zero-width
    non-joiner dropped (extraction loses it), embedding controls taken as word breaks."""
    text = unicodedata.normalize("NFKC", text).replace("\u200c", "")
    text = "".join(" " if unicodedata.category(c) == "Cf" else c for c in text)
    for mark in "«»()،؛؟.:•->#":
        text = text.replace(mark, " ")
    return text.split()


def main():
    typesetter, fixtures, work = sys.argv[1:4]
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

    extracted = subprocess.run(["pdftotext", "-f", "3", pdfs[0], "-"], check=True,
                               capture_output=True, text=True).stdout
    found = set(words(extracted))
    with open(source, encoding="utf-8") as f:
        wanted = words(f.read())
    missing = [w for w in wanted if w not in found]
    if missing:
        failures.append("words not found in the extracted text: " + " ".join(missing))

    print("%d passed, %d failed" % (2 - len(failures) if len(failures) <= 2 else 0, len(failures)))
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
