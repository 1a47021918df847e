#!/usr/bin/env python3
"""Checks that the text layer of typeset PDFs gives back their sources: every word of each
source, as typed (half-spaces, lam-alef and every other letter exactly), is a word of the text
that pdftotext extracts and of the text that the program's own PDF engine extracts, and every
two words that follow each other in a source paragraph follow each other there too (so that a
phrase is found), but for at most one pair in a hundred. Pairs with a Latin word are not
compared: where a Latin word stands inside a Persian line, extractors that read the line's glyphs
by position may set it on either side of its neighbours.

usage: check_text_layer.py PAGE_TEXT_TOOL JOBS_DIR
  JOBS_DIR holds the typesetter's jobs (*.json with "source" and "pdf"), as the sample
  library's build writes them.
"""
import glob
import json
import subprocess
import sys
import unicodedata

MARKUP = ("## ", "# ", "> ", "- ")


def words(text):
    """Runs of letters, marks, digits and half-spaces; everything else parts words."""
    result, word = [], []
    for c in text:
        if unicodedata.category(c)[0] in "LMN" or c == "\u200c":
            word.append(c)
        elif word:
            result.append("".join(word).strip("\u200c"))
            word = []
    if word:
        result.append("".join(word).strip("\u200c"))
    return [w for w in result if w]


def source_lines(path):
    with open(path, encoding="utf-8") as f:
        lines = []
        for line in f:
            line = line.rstrip("\n")
            if line in ("---", "___"):
                continue
            for mark in MARKUP:
                if line.startswith(mark):
                    line = line[len(mark):]
                    break
            lines.append(line)
    return lines


def is_latin(word):
    return any("a" <= c.lower() <= "z" or "\ufb00" <= c <= "\ufb06" for c in word)


def pairs(word_list):
    return {p for p in zip(word_list, word_list[1:]) if not (is_latin(p[0]) or is_latin(p[1]))}


def extracted(tool, pdf):
    pdftotext = subprocess.run(["pdftotext", pdf, "-"], check=True, capture_output=True,
                               text=True).stdout
    engine = subprocess.run([tool, pdf], check=True, capture_output=True, text=True).stdout
    return {"pdftotext": words(pdftotext), "engine": words(engine)}


def check(tool, source, pdf):
    """The failures for one PDF: one line per extractor that misses words or word orders."""
    lines = source_lines(source)
    wanted = words("\n".join(lines))
    wanted_pairs = set().union(*(pairs(words(line)) for line in lines))
    failures = []
    for name, found in extracted(tool, pdf).items():
        found_words, found_pairs = set(found), pairs(found)
        missing = sorted({w for w in wanted if w not in found_words})
        if missing:
            failures.append("%s: %s misses %d of %d words: %s" % (
                pdf, name, len(missing), len(set(wanted)), " ".join(missing[:30])))
        apart = sorted(" ".join(p) for p in wanted_pairs - found_pairs)
        if len(apart) * 100 > len(wanted_pairs):
            failures.append("%s: %s parts %d of %d word pairs: %s" % (
                pdf, name, len(apart), len(wanted_pairs), " | ".join(apart[:20])))
    return failures, len(wanted)


def main():
    tool, jobs_dir = sys.argv[1:3]
    jobs = sorted(glob.glob(jobs_dir + "/*.json"))
    failures, total, pdfs = [], 0, 0
    for path in jobs:
        with open(path, encoding="utf-8") as f:
            job = json.load(f)
        if not job.get("pdf"):
            continue
        found, count = check(tool, job["source"], job["pdf"])
        failures += found
        total += count
        pdfs += 1
    print("%d PDFs, %d source words, each found by pdftotext and by the engine: %s" % (
        pdfs, total, "no" if failures else "yes"))
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures or pdfs == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
