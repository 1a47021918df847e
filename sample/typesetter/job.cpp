/*
 * Reads a JSON job file into a Job and checks it on the way. Required fields go through helpers
 * that throw with the file's path and the field's name, so a Job that is returned has each of them
 * set with the right JSON type. The values themselves, such as the kind or the motif name, are not
 * checked here.
 */
#include "job.h"

#include <QFile>
#include <QJsonDocument>

#include <stdexcept>

QString Publication::displayTitle() const
{
    // Without a volume the subtitle is left out. Title "A", volume 2 and subtitle "B" give "A (ج
    // 2) B".
    if (vol < 1)
        return title;
    return title + QStringLiteral(" (ج ") + QString::number(vol) + QStringLiteral(") ") + subtitle;
}

static void fail(const QString &path, const QString &why)
{
    throw std::runtime_error(path.toStdString() + ": " + why.toStdString());
}

static QString requiredText(const QJsonObject &object, const char *key, const QString &path)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // A missing key or null is rejected, but an empty text passes.
    if (!value.isString())
        fail(path, QStringLiteral("field '%1' must be a text").arg(QLatin1String(key)));
    return value.toString();
}

static int requiredInt(const QJsonObject &object, const char *key, const QString &path)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isDouble())
        fail(path, QStringLiteral("field '%1' must be a number").arg(QLatin1String(key)));
    // JSON has one number type, and toInt gives 0 for a number with a fraction, such as 2.5.
    return value.toInt();
}

static QString optionalPath(const QJsonObject &object, const char *key)
{
    // A missing key, null or a value of another type becomes an empty path.
    return object.value(QLatin1String(key)).toString();
}

Job readJob(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(path, file.errorString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Catches unreadable JSON as well as a file whose top level is an array.
    if (!document.isObject())
        fail(path, error.errorString());
    const QJsonObject root = document.object();

    // A missing "meta" becomes an empty object, so the error then names its first field, "title".
    const QJsonObject meta = root.value(QLatin1String("meta")).toObject();
    Job job;
    Publication &pub = job.publication;
    pub.title = requiredText(meta, "title", path);
    pub.subtitle = requiredText(meta, "subtitle", path);
    pub.vol = requiredInt(meta, "vol", path);
    pub.kind = requiredInt(meta, "kind", path);
    pub.size = requiredText(meta, "size", path);
    pub.period = requiredInt(meta, "period", path);
    pub.pyear = requiredText(meta, "pyear", path);
    pub.tiraj = requiredInt(meta, "tiraj", path);
    pub.isbn = requiredText(meta, "isbn", path);
    pub.publisher = requiredText(meta, "publisher", path);
    pub.pubplace = requiredText(meta, "pubplace", path);
    pub.author = requiredText(meta, "author", path);

    job.sourcePath = optionalPath(root, "source");
    job.pdfPath = optionalPath(root, "pdf");
    // Fails when exactly one of the two is empty; both empty means a job with a cover alone.
    if (job.sourcePath.isEmpty() != job.pdfPath.isEmpty())
        fail(path, QStringLiteral("'source' and 'pdf' go together"));

    const QJsonObject cover = root.value(QLatin1String("cover")).toObject();
    job.cover.hue = requiredInt(cover, "hue", path);
    job.cover.motif = requiredText(cover, "motif", path);
    job.coverPath = requiredText(cover, "out", path);
    job.furniture = root.value(QLatin1String("furniture")).toBool(true);
    return job;
}
