#include "publisher/commands.h"

#include "data/libraryhome.h"
#include "data/ruvoerror.h"
#include "reader/pdf/pdfdocument.h"
#include "updates/core/packageformat.h"
#include "updates/core/packagesecrets.h"
#include "updates/core/servicefolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace publisher {
namespace {

BookInfo bookInfo(const BookRecord &book)
{
    BookInfo info;
    info.title = book.title;
    info.subtitle = book.subtitle;
    info.publisher = book.publisher;
    info.author = book.author;
    info.pubyear = book.pyear;
    info.pubplace = book.pubplace;
    info.period = book.period;
    info.tiraj = qint32(book.tiraj);
    info.vol = qint32(book.vol);
    info.pages = book.pages;
    info.kind = quint16(storedNumber(book.kind));
    info.size = book.size;
    info.isbn = book.isbn;
    info.abstraction = book.abstract;
    return info;
}

// A reply field may not carry the separator or a line break.
QString replyField(const QString &text)
{
    QString field = text;
    field.replace(QLatin1Char(';'), QLatin1Char(','));
    field.replace(QLatin1Char('\r'), QLatin1Char(' '));
    field.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return field;
}

} // namespace

// ruvo-publisher package HOME --meta META.json --pdf FILE.pdf --cover FILE.jpg
//                 [--update-no TEXT] [--name NAME | --out FILE [--path /PATH]]
// Makes an update package with the package keys of HOME's settings and prints the package's line
// of the update service's reply. Without --out the package goes into HOME's service folder
// (packages/NAME, by default KEY-UPDATENO.pkg) and its line into the folder's offers, so that
// `serve HOME` offers it at once; with --out only the file is written.
void makePackage(const QStringList &args)
{
    const LibraryHome home(requireArgument(args, 0, "پوشه‌ی کتابخانه"));
    const QString metaPath = optionValue(args, QStringLiteral("--meta"));
    const QString pdfPath = optionValue(args, QStringLiteral("--pdf"));
    const QString coverPath = optionValue(args, QStringLiteral("--cover"));
    const QString outPath = optionValue(args, QStringLiteral("--out"));
    if (metaPath.isEmpty() || pdfPath.isEmpty() || coverPath.isEmpty())
        throw RuvoError(QStringLiteral("بسته به --meta، --pdf و --cover نیاز دارد."));

    BookRecord book = readMetadata(metaPath);
    if (!book.key || *book.key < 1 || *book.key > 0x7FFFFFFF)
        throw RuvoError(QStringLiteral("مشخصات بسته باید کلید نشریه (key) را داشته باشد."));
    {
        const QByteArray pdf = readFile(pdfPath, QStringLiteral("سند PDF"));
        QString error;
        const auto document = PdfDocument::fromData(pdf, &error);
        if (!document)
            throw RuvoError(error + QStringLiteral(" (") + pdfPath + QLatin1Char(')'));
        if (book.pages <= 0)
            book.pages = document->pageCount();
    }
    checkJpeg(readFile(coverPath, QStringLiteral("تصویر جلد")), coverPath);

    const QString updateNo = optionValue(args, QStringLiteral("--update-no")).isEmpty()
        ? QString::number(*book.key) : optionValue(args, QStringLiteral("--update-no"));
    if (updateNo.size() > 5 || updateNo.contains(QLatin1Char(';')))
        throw RuvoError(QStringLiteral("شماره‌ی بروزرسانی باید حداکثر ۵ نویسه و بی «;» باشد."));

    // Into the service folder, or to a file of the publisher's choosing.
    const std::optional<ServiceFolder> service = outPath.isEmpty()
        ? std::optional<ServiceFolder>(ServiceFolder::forPath(home.root()))
        : std::nullopt;
    QString path = optionValue(args, QStringLiteral("--path"));
    QString packagePath = outPath;
    if (service) {
        QString name = optionValue(args, QStringLiteral("--name"));
        if (name.isEmpty())
            name = QString::number(*book.key) + QLatin1Char('-') + updateNo + QStringLiteral(".pkg");
        if (!ServiceFolder::isPackageName(name) || !path.isEmpty())
            throw RuvoError(QStringLiteral("نام بسته در پوشه‌ی خدمت فقط حرف و رقم لاتین، «.»، «-» و «_» می‌پذیرد"
                                           " (--name)، و مسیرش را پوشه تعیین می‌کند (بی --path)."));
        QDir().mkpath(service->packagesFolder());
        packagePath = service->packageFile(name);
        path = ServiceFolder::packageUrlPath(name);
    }
    if (path.isEmpty())
        path = QLatin1Char('/') + QFileInfo(outPath).fileName();
    if (!path.startsWith(QLatin1Char('/')))
        throw RuvoError(QStringLiteral("مسیر بسته باید با «/» آغاز شود."));

    const PackageSecrets secrets = PackageSecrets::ensureInSettings(home.settingsFile());
    QTemporaryDir work(QFileInfo(packagePath).absolutePath() + QStringLiteral("/.ruvo-package-XXXXXX"));
    if (!work.isValid())
        throw RuvoError(QStringLiteral("پوشه‌ی کار ساخته نشد کنار %1").arg(isolatedPath(packagePath)));
    packageformat::pack(pdfPath, coverPath, bookInfo(book), secrets, work.path(), packagePath);

    // id;updateno;bookID;title;subtitle;vol;pubyear;edition;pages;kind;update;filesize;ver;path
    const QStringList line = {
        QString::number(*book.key), updateNo, QString::number(*book.key), replyField(book.title), replyField(book.subtitle),
        QString::number(book.vol), replyField(book.pyear), QString::number(book.period),
        QString::number(book.pages), QString::number(storedNumber(book.kind)), QString(),
        QString::number(QFileInfo(packagePath).size()), QStringLiteral("1"), path};
    // The line goes on offer only once its package is whole.
    if (service)
        service->offer(line.join(QLatin1Char(';')));
    print(line.join(QLatin1Char(';')));
}

} // namespace publisher
