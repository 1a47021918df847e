/*
 * Reads, creates and stores the values that lock packages, and derives the two archive passwords
 * from the texts. Reading is all or nothing: readAll checks lengths, characters and ranges and
 * gives one verdict for the whole set. On a failure fromSettings throws, while ensureInSettings
 * draws a new random set, writes it and returns it.
 */
#include "updates/core/packagesecrets.h"

#include "data/hextext.h"
#include "data/librarysettings.h"
#include "data/ruvoerror.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

const QString kOuterText = QStringLiteral("packages/OuterText");
const QString kInnerText = QStringLiteral("packages/InnerText");
const QString kMultiplier = QStringLiteral("packages/ScramblerMultiplier");
const QString kAddend = QStringLiteral("packages/ScramblerAddend");
const QString kStart = QStringLiteral("packages/ScramblerStart");

// Reading demands exactly these lengths and random() produces them. Changing one makes settings
// written earlier count as malformed, and ensureInSettings then replaces them.
constexpr int kOuterLength = 16;
constexpr int kInnerLength = 18;

// Space and control characters fail, and so do bytes from 0x80 on, whether char is signed
// (negative, below 0x21) or not (above 0x7E). An empty text passes here; the length test in
// readText refuses it.
bool isPlainAscii(const QByteArray &text)
{
    for (const char c : text)
        if (c < 0x21 || c > 0x7E)
            return false;
    return true;
}

QByteArray readText(const LibrarySettings &settings, const QString &name, int length)
{
    const QString stored = settings.value(name);
    const QByteArray text = stored.isEmpty() ? QByteArray() : decodeHexText(stored).toLatin1();
    // A wrong length and a forbidden character both come back as an empty array. No valid text is
    // empty, so readAll needs no separate error flag.
    if (text.size() != length || !isPlainAscii(text))
        return {};
    return text;
}

bool readNumber(const LibrarySettings &settings, const QString &name, quint16 *value)
{
    bool ok = false;
    // Parsed wider than the target, so that 65536 is refused instead of wrapping to 0 in the cast
    // to quint16.
    const uint number = settings.value(name).toUInt(&ok);
    if (!ok || number > 0xFFFF)
        return false;
    *value = quint16(number);
    return true;
}

QByteArray randomText(int length)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray text;
    // The array's size includes its terminating zero: 63 - 1 = 62, and bounded() excludes its
    // limit, so the index runs from 0 to 61.
    for (int i = 0; i < length; ++i)
        text.append(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet) - 1)]);
    return text;
}

bool readAll(const QString &file, PackageSecrets *secrets)
{
    const LibrarySettings settings(file);
    secrets->outerText = readText(settings, kOuterText, kOuterLength);
    secrets->innerText = readText(settings, kInnerText, kInnerLength);
    // The chain stops at the first value that fails, so after false the structure may be half
    // filled and must not be used.
    return !secrets->outerText.isEmpty() && !secrets->innerText.isEmpty()
        && readNumber(settings, kMultiplier, &secrets->multiplier)
        && readNumber(settings, kAddend, &secrets->addend)
        && readNumber(settings, kStart, &secrets->start);
}

} // namespace

QByteArray md5Hex(const QByteArray &text)
{
    // The digits themselves serve as the password, so their case matters: lowercase digits would
    // be a different password.
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex().toUpper();
}

QByteArray PackageSecrets::outerPassword() const { return md5Hex(outerText); }
QByteArray PackageSecrets::innerPassword() const { return md5Hex(innerText); }

PackageSecrets PackageSecrets::fromSettings(const QString &settingsFile)
{
    PackageSecrets secrets;
    if (!readAll(settingsFile, &secrets))
        throw RuvoError(QStringLiteral("کلیدهای بسته‌های بروزرسانی در پرونده‌ی تنظیمات نیست: %1")
                            .arg(isolatedPath(settingsFile)));
    return secrets;
}

PackageSecrets PackageSecrets::ensureInSettings(const QString &settingsFile)
{
    PackageSecrets secrets;
    if (readAll(settingsFile, &secrets))
        return secrets;
    secrets = random();
    writeToSettings(settingsFile, secrets);
    return secrets;
}

// Writes the forms that readAll expects, numbers in decimal. Latin-1 maps each byte to one
// character and back, so the texts survive the round trip.
void PackageSecrets::writeToSettings(const QString &settingsFile, const PackageSecrets &secrets)
{
    // The texts are kept as hexadecimal digit pairs, as the database key is.
    LibrarySettings::setValue(settingsFile, kOuterText, encodeHexText(QString::fromLatin1(secrets.outerText)));
    LibrarySettings::setValue(settingsFile, kInnerText, encodeHexText(QString::fromLatin1(secrets.innerText)));
    LibrarySettings::setValue(settingsFile, kMultiplier, QString::number(secrets.multiplier));
    LibrarySettings::setValue(settingsFile, kAddend, QString::number(secrets.addend));
    LibrarySettings::setValue(settingsFile, kStart, QString::number(secrets.start));
}

PackageSecrets PackageSecrets::random()
{
    PackageSecrets secrets;
    secrets.outerText = randomText(kOuterLength);
    secrets.innerText = randomText(kInnerLength);
    // For the multiplier, bounded(0x8000) gives 0 to 32767; doubled plus 1 that is an odd number
    // from 1 to 65535, which still fits quint16.
    auto *generator = QRandomGenerator::system();
    // An odd multiplier keeps the running key from collapsing onto few values.
    secrets.multiplier = quint16(generator->bounded(0x8000) * 2 + 1);
    // The limit is excluded, so this covers the whole quint16 range, 0 to 65535.
    secrets.addend = quint16(generator->bounded(0x10000));
    secrets.start = quint16(generator->bounded(0x10000));
    return secrets;
}
