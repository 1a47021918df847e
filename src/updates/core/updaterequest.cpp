/*
 * Builds the update request from this machine's data. forThisMachine gathers the values,
 * formFields puts them in sending order and drops the empty ones, and body passes the result to
 * formEncode. The three free functions supply the system text, computer name and hashed
 * identifier.
 */
#include "updates/core/updaterequest.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QSysInfo>
#include <QUrl>

namespace {

// Keys the machine-id hash to this program, so that it differs from what any other program
// derives from the same machine id.
const QByteArray kMachineIdKey = QByteArrayLiteral("Ruvo update service machine identifier");

} // namespace

UpdateRequestFields UpdateRequestFields::forThisMachine(const QString &userName,
                                                        const QString &dbVer)
{
    UpdateRequestFields fields;
    fields.win = operatingSystemText();
    fields.cname = computerName(QSysInfo::machineHostName());
    // A machine without an id gets an empty hash here, so formFields leaves HID out.
    fields.hid = machineIdHash(QSysInfo::machineUniqueId());
    fields.usrn = userName;
    fields.ver = dbVer;
    return fields;
}

QList<QPair<QString, QString>> UpdateRequestFields::formFields() const
{
    const QPair<QString, QString> all[] = {
        {QStringLiteral("app"), QStringLiteral("Ruvo")},
        {QStringLiteral("action"), QStringLiteral("updates")},
        {QStringLiteral("win"), win},
        {QStringLiteral("cname"), cname},
        {QStringLiteral("HID"), hid},
        {QStringLiteral("USRN"), usrn},
        {QStringLiteral("ver"), ver},
    };
    QList<QPair<QString, QString>> fields;
    for (const auto &field : all) {
        if (!field.second.isEmpty())
            fields << field;
    }
    return fields;
}

QByteArray UpdateRequestFields::body() const
{
    return formEncode(formFields());
}

QByteArray formEncode(const QList<QPair<QString, QString>> &fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // Name and value are encoded separately; the "=" and "&" added here are the only raw
        // separators in the body.
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

QString operatingSystemText()
{
    return QSysInfo::prettyProductName() + QStringLiteral("; ") + QSysInfo::kernelType()
        + QLatin1Char(' ') + QSysInfo::kernelVersion();
}

QString computerName(const QString &hostName)
{
    // Trimmed first, so a name of nothing but spaces also becomes "unknown".
    const QString name = hostName.trimmed();
    return name.isEmpty() ? QStringLiteral("unknown") : name.left(256);
}

QString machineIdHash(const QByteArray &machineId)
{
    // Hashing an empty id would give all machines without one the same identifier.
    if (machineId.isEmpty())
        return {};
    // The id is the message and the constant the key; changing either the key or the hash method
    // would change every machine's identifier.
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(machineId, kMachineIdKey, QCryptographicHash::Sha256)
            .toHex());
}
