/*
 * Assembles an encrypted PDF byte by byte. make() derives the owner entry, from it the file key,
 * and with that key the user entry and the encrypted page content; only then does it write out the
 * objects, because the cross-reference table needs their final offsets.
 */
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QVector>

#include <utility>

// A one-page PDF under the standard security handler (revision 2, 40-bit RC4), for tests of
// permissions and passwords: printing allowed or not, and an optional user password that the
// program does not know. The page is a filled blue square, no fonts.
namespace restrictedpdf {

// RC4 XORs the data with a key stream, so the same call encrypts and decrypts and the length does
// not change. The key must not be empty, as its size is a divisor.
inline QByteArray rc4(const QByteArray &key, const QByteArray &data)
{
    unsigned char s[256];
    for (int i = 0; i < 256; ++i)
        s[i] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[i] + static_cast<unsigned char>(key.at(i % key.size()))) & 0xFF;
        std::swap(s[i], s[j]);
    }
    QByteArray out(data.size(), Qt::Uninitialized);
    for (int n = 0, i = 0, j = 0; n < data.size(); ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[i]) & 0xFF;
        std::swap(s[i], s[j]);
        out[n] = static_cast<char>(data.at(n) ^ static_cast<char>(s[(s[i] + s[j]) & 0xFF]));
    }
    return out;
}

inline QByteArray md5(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Md5);
}

inline QByteArray make(bool allowPrinting, const QByteArray &userPassword = QByteArray())
{
    const QByteArray padding = QByteArray::fromHex("28BF4E5E4E758A4164004E56FFFA01082E2E00B6D0683E802F0CA9FE6453697A");
    // An empty password becomes the padding itself; the 12 bytes of the owner password take 20
    // bytes of padding to reach 32.
    const auto padded = [&](const QByteArray &password) { return QByteArray(password + padding).left(32); };
    const QByteArray owner = "owner-secret";
    const qint32 permissions = allowPrinting ? -4 : -8; // bit 3 is printing
    const QByteArray id = QByteArray::fromHex("0123456789ABCDEF0123456789ABCDEF");

    const QByteArray o = rc4(md5(padded(owner)).left(5), padded(userPassword));
    QByteArray p(4, '\0');
    // Low byte first: -4 goes in as FC FF FF FF and -8 as F8 FF FF FF.
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((quint32(permissions) >> (8 * i)) & 0xFF);
    const QByteArray key = md5(padded(userPassword) + o + p + id).left(5);
    const QByteArray u = rc4(key, padding);

    const QByteArray content = "0 0 1 rg 20 20 100 100 re f";
    // Object number 4 in three bytes and generation 0 in two, low byte first. Added to the 5-byte
    // file key they give a 10-byte object key, so renumbering the content stream means changing
    // this too.
    const QByteArray objectKey = md5(key + QByteArray::fromHex("040000") + QByteArray::fromHex("0000")).left(10);
    const QByteArray stream = rc4(objectKey, content);

    const QVector<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Filter /Standard /V 1 /R 2 /O <" + o.toHex() + "> /U <" + u.toHex() + "> /P "
            + QByteArray::number(permissions) + " >>",
    };
    QByteArray pdf = "%PDF-1.4\n";
    QVector<int> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const int xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // An entry must be exactly 20 bytes; the first object, right after the 9-byte header, gives
    // 0000000009.
    for (int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R /Encrypt 5 0 R /ID [<"
           + id.toHex() + "> <" + id.toHex() + ">] >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace restrictedpdf
