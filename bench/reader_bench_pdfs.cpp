#include "reader_bench_pdfs.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace benchpdfs {

namespace {

const QStringList Sentences = {
    QStringLiteral("کتاب‌خانه‌ها از دیرباز جای گردآوری دانش و نگهداری نوشته‌های گذشتگان بوده‌اند."),
    QStringLiteral("هر نسخه که به دست ما رسیده، داستانی از کاتبان و خوانندگان پیشین در خود دارد."),
    QStringLiteral("در این فصل از روش‌های نگهداری کاغذ و جلد و از دشمنان خاموش کتاب سخن می‌گوییم."),
    QStringLiteral("رطوبت، نور تند و گرد و خاک، آرام و بی‌صدا برگ‌ها را فرسوده می‌کنند."),
    QStringLiteral("فهرست‌نویسی درست، جستجو را آسان می‌کند و راه پژوهشگر را کوتاه."),
    QStringLiteral("سال ۱۳۸۵ نخستین فهرست کامل این مجموعه در ۲۴۰ صفحه منتشر شد."),
    QStringLiteral("خواننده‌ی امروز می‌خواهد متن را بیابد، بخواند، یادداشت بردارد و دوباره به آن بازگردد."),
    QStringLiteral("نشر الکترونیکی این امکان را به همه‌ی دوستداران کتاب می‌دهد."),
};

QString pageText(int page)
{
    QString text = QStringLiteral("فصل %1\n").arg(page / 12 + 1);
    for (int line = 0; line < 12; ++line)
        text += Sentences.at((page * 7 + line * 3) % Sentences.size()) + QLatin1Char(' ')
                + Sentences.at((page + line) % Sentences.size()) + QLatin1Char('\n');
    return text;
}

} // namespace

bool writeBook(const QString &path, int pages)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A5));
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Noto Naskh Arabic"));
    font.setPixelSize(11);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        QTextDocument document;
        document.setDefaultFont(font);
        document.setTextWidth(writer.width() - 72);
        QTextOption option;
        option.setTextDirection(Qt::RightToLeft);
        option.setAlignment(Qt::AlignJustify);
        option.setWrapMode(QTextOption::WordWrap);
        document.setDefaultTextOption(option);
        document.setPlainText(pageText(page));
        QTextCursor cursor(&document);
        cursor.select(QTextCursor::Document);
        QTextBlockFormat block;
        block.setLayoutDirection(Qt::RightToLeft);
        block.setAlignment(Qt::AlignJustify | Qt::AlignAbsolute);
        block.setLineHeight(135, QTextBlockFormat::ProportionalHeight);
        cursor.mergeBlockFormat(block);
        painter.save();
        painter.translate(36, 40);
        document.drawContents(&painter);
        painter.restore();
        painter.drawText(QRect(0, writer.height() - 30, writer.width(), 20), Qt::AlignCenter,
                         QString::number(page));
    }
    return painter.end();
}

bool writePictureBook(const QString &path, int megabytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    QFont font(QStringLiteral("Noto Naskh Arabic"));
    font.setPixelSize(18);
    painter.setFont(font);
    QRandomGenerator random(1402);
    // A scanned page: 200 dpi of grain over a soft gradient, which no encoder can shrink much.
    QImage picture(1654, 2339, QImage::Format_RGB32);
    for (int page = 1;; ++page) {
        if (page > 1)
            writer.newPage();
        for (int y = 0; y < picture.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                const int grain = int(random.bounded(64));
                line[x] = qRgb(180 + grain, 170 + grain * y / picture.height(), 150 + grain / 2);
            }
        }
        painter.drawImage(QRectF(0, 0, writer.width(), writer.height()), picture);
        painter.drawText(QRect(0, 40, writer.width() - 40, 40), Qt::AlignRight,
                         QStringLiteral("تصویر صفحه‌ی %1").arg(page));
        if (file.size() >= qint64(megabytes) * 1024 * 1024)
            break;
    }
    return painter.end();
}

} // namespace benchpdfs
