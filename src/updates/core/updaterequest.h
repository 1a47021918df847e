#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The form that asks the update service what is on offer. Fields go in this order, each only
// when its value is not empty: app, action, win, cname, HID, USRN, ver.
struct UpdateRequestFields
{
    QString win;   // the operating system, as operatingSystemText() gives it
    QString cname; // the computer's name, as computerName() gives it
    QString hid;   // this machine's identifier, as machineIdHash() gives it
    QString usrn;  // the user's name; usually empty
    QString ver;   // the library's database version (`dbver` of table `ver`)

    // The fields of this machine: its system text, host name and hashed machine id.
    static UpdateRequestFields forThisMachine(const QString &userName, const QString &dbVer);

    QList<QPair<QString, QString>> formFields() const;
    // The request body: application/x-www-form-urlencoded.
    QByteArray body() const;
};

// Standard form encoding: name=value pairs joined by "&", every byte of the UTF-8 form that
// is not an unreserved character (A-Z a-z 0-9 - . _ ~) written as "%" and two uppercase
// hexadecimal digits, so "a&b=c" cannot add a field: formEncode({{"USRN", "a&b=c"}}) ==
// "USRN=a%26b%3Dc"; a space is "%20".
QByteArray formEncode(const QList<QPair<QString, QString>> &fields);

// The operating system as the service is told it: "Debian GNU/Linux 12 (bookworm); linux 6.1.0".
QString operatingSystemText();

// The computer's network name cut to 256 characters, or "unknown" when there is none.
QString computerName(const QString &hostName);

// The machine identifier sent to the service: a keyed one-way hash (HMAC-SHA-256, 64 hexadecimal
// digits) of the system's machine id, so the service can tell installations apart without
// learning the id itself. Empty when the system has no machine id.
QString machineIdHash(const QByteArray &machineId);
