// Renders the program's icon (an SVG) into the PNG sizes of the hicolor icon theme.
//
//   ruvo-render-icon ICON.svg OUT_FOLDER SIZE...
//
// writes OUT_FOLDER/SIZExSIZE/apps/ICON.png for every SIZE.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Exits with 2 for bad arguments and 1 for an unusable SVG or a failed write. Sizes are checked as
// their turn comes, so the files for those before a bad one stay written.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // The program's own name counts too, so four means an icon, a folder and at least one size.
    if (args.size() < 4) {
        std::fputs("usage: ruvo-render-icon ICON.svg OUT_FOLDER SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(args.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "not a usable SVG: %s\n", qPrintable(args.at(1)));
        return 1;
    }
    // Drops only the last suffix: "a.b.svg" gives "a.b".
    const QString name = QFileInfo(args.at(1)).completeBaseName();
    for (const QString &sizeText : args.mid(3)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        if (!ok || size < 8 || size > 1024) {
            std::fprintf(stderr, "not an icon size: %s\n", qPrintable(sizeText));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, which would show wherever the drawing leaves
        // gaps.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Without a target rectangle the drawing fills the whole square, so an SVG that isn't
        // square is stretched.
        renderer.render(&painter);
        painter.end();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args.at(2)).arg(size);
        if (!QDir().mkpath(folder) || !image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"))) {
            std::fprintf(stderr, "could not write into %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
