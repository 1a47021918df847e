#!/usr/bin/env python3
"""Typesets the search corpus (pages.txt) with two PDF writers, so that the search is checked
on text layers that others make:

  office.pdf  LibreOffice Writer's PDF export of a flat OpenDocument text (Noto Naskh Arabic)
  sample.pdf  the sample library's typesetter (Qt lays out, cairo writes), when its path is given
  pango.pdf   Pango and Cairo (pango-view), one PDF page per corpus page joined by pdfunite

usage: make_corpus.py OUT_DIR [SAMPLE_TYPESETTER [--sample-only]]
"""
import html
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def pages():
    with open(os.path.join(HERE, "pages.txt"), encoding="utf-8") as f:
        lines = [l.rstrip("\n") for l in f if not l.startswith("#")]
    result, current = [], []
    for line in lines:
        if line == "---":
            result.append(current)
            current = []
        else:
            current.append(line)
    result.append(current)
    return result


FODT_HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:font-face-decls>
 <style:font-face style:name="Noto Naskh Arabic" svg:font-family="'Noto Naskh Arabic'"
  xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"/>
</office:font-face-decls>
<office:automatic-styles>
 <style:style style:name="P" style:family="paragraph">
  <style:paragraph-properties fo:text-align="end" style:writing-mode="rl-tb"/>
  <style:text-properties style:font-name="Noto Naskh Arabic" fo:font-size="13pt"
   style:font-name-complex="Noto Naskh Arabic" style:font-size-complex="13pt"
   fo:language="fa" fo:country="IR" style:language-complex="fa" style:country-complex="IR"/>
 </style:style>
 <style:style style:name="B" style:family="paragraph" style:parent-style-name="P">
  <style:paragraph-properties fo:break-before="page"/>
 </style:style>
 <style:style style:name="L" style:family="paragraph" style:parent-style-name="P">
  <style:paragraph-properties fo:text-align="start" style:writing-mode="lr-tb"/>
 </style:style>
</office:automatic-styles>
<office:body><office:text>
"""


def write_fodt(path):
    body = []
    for number, page in enumerate(pages()):
        for i, line in enumerate(page):
            style = "B" if number > 0 and i == 0 else "L" if line[:1].isascii() else "P"
            body.append('<text:p text:style-name="%s">%s</text:p>' % (style, html.escape(line)))
    with open(path, "w", encoding="utf-8") as f:
        f.write(FODT_HEAD + "\n".join(body) + "\n</office:text></office:body></office:document>\n")


def office_pdf(out_dir, work):
    source = os.path.join(work, "office.fodt")
    write_fodt(source)
    profile = "file://" + os.path.join(work, "profile")
    subprocess.run(["soffice", "-env:UserInstallation=" + profile, "--headless",
                    "--convert-to", "pdf", "--outdir", work, source],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shutil.copy(os.path.join(work, "office.pdf"), os.path.join(out_dir, "office.pdf"))


def pango_pdf(out_dir, work):
    parts = []
    for number, page in enumerate(pages()):
        text = os.path.join(work, "page%d.txt" % number)
        with open(text, "w", encoding="utf-8") as f:
            f.write("\n".join(page) + "\n")
        part = os.path.join(work, "page%d.pdf" % number)
        subprocess.run(["pango-view", "-q", "--font=Noto Naskh Arabic 13", "--rtl",
                        "--align=right", "--width=480", "--margin=40", "--language=fa",
                        "--output=" + part, text], check=True)
        parts.append(part)
    subprocess.run(["pdfunite"] + parts + [os.path.join(out_dir, "pango.pdf")], check=True)


def sample_pdf(out_dir, work, typesetter):
    # One paragraph a line, a page break between pages; a brochure has no title pages, and
    # without running titles and page numbers each page holds only its corpus text.
    source = os.path.join(work, "sample.txt")
    with open(source, "w", encoding="utf-8") as f:
        f.write("\n---\n".join("\n\n".join(page) for page in pages()) + "\n")
    job = os.path.join(work, "sample.json")
    with open(job, "w", encoding="utf-8") as f:
        json.dump({"meta": {"title": "پیکره", "subtitle": "", "vol": 0, "kind": 4,
                            "size": "رقعی", "period": 1, "pyear": "1402", "tiraj": 1,
                            "isbn": "", "publisher": "نشر تاوو", "pubplace": "اصفهان",
                            "author": "نشر تاوو"},
                   "source": source, "pdf": os.path.join(out_dir, "sample.pdf"),
                   "cover": {"hue": 200, "motif": "girih",
                             "out": os.path.join(work, "sample.jpg")},
                   "furniture": False}, f)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    subprocess.run([typesetter, job], check=True, env=env)


def main():
    out_dir = os.path.abspath(sys.argv[1])
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        if len(sys.argv) > 2:
            sample_pdf(out_dir, work, os.path.abspath(sys.argv[2]))
            if sys.argv[3:] == ["--sample-only"]:
                return
        office_pdf(out_dir, work)
        if shutil.which("pango-view"):
            pango_pdf(out_dir, work)
        else:
            print("pango-view is missing (pango1.0-tools): pango.pdf not written", file=sys.stderr)


if __name__ == "__main__":
    main()
