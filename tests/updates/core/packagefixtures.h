#pragma once

#include "updates/core/bookinfo.h"
#include "updates/core/packagesecrets.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// Packages made in a temporary folder, whole or with one layer spoiled on purpose.
namespace packagefixtures {

QByteArray jpeg(int width = 40, int height = 60);
BookInfo sampleInfo();
QByteArray readFile(const QString &path);
QString writeFile(const QString &path, const QByteArray &bytes);

// A package with the given inner entries, built layer by layer. `editText` may change the
// base64 text before it is packed.
struct Layers
{
    QMap<QString, QByteArray> inner;
    QByteArray innerPassword;
    QByteArray outerPassword;
    QString outerEntry = QStringLiteral("book.enc");
    std::function<void(QByteArray &)> editText;
};
QString buildPackage(const QString &folder, const PackageSecrets &secrets, const Layers &layers);
Layers wholeLayers(const PackageSecrets &secrets, const QByteArray &pdf);

} // namespace packagefixtures
