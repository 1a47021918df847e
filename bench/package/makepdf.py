#!/usr/bin/env python3
"""Writes a PDF of about SIZE megabytes for the package benchmark: PAGES pages of plain text and
one unreferenced stream of random bytes that gives the file its weight (as pictures do in real
publications, which no compression shrinks)."""
import os
import sys

out, size_mb, pages = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
objects = []
page_ids = [4 + 2 * i for i in range(pages)]
objects.append(b"<< /Type /Catalog /Pages 2 0 R >>")
objects.append(b"<< /Type /Pages /Kids [" + b" ".join(b"%d 0 R" % p for p in page_ids) + b"] /Count %d >>" % pages)
objects.append(b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>")
for i in range(pages):
    lines = [b"BT /F1 11 Tf 50 780 Td 14 TL"]
    for n in range(40):
        lines.append(b"(page %d line %d benchmark words river mountain library) '" % (i + 1, n + 1))
    lines.append(b"ET")
    content = b"\n".join(lines)
    objects.append(b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> /Contents %d 0 R >>" % (page_ids[i] + 1))
    objects.append(b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream")
weight = max(0, int(size_mb * 1024 * 1024) - 4000 * pages)
objects.append(b"<< /Length %d >>\nstream\n" % weight + os.urandom(weight) + b"\nendstream")

with open(out, "wb") as f:
    f.write(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(f.tell())
        f.write(b"%d 0 obj\n" % number + body + b"\nendobj\n")
    xref = f.tell()
    f.write(b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1))
    for offset in offsets:
        f.write(b"%010d 00000 n \n" % offset)
    f.write(b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref))
