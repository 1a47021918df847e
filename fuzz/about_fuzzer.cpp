// Feeds arbitrary bytes to the about document's reader and lays the result out as the about
// page does.
#include "pages/core/aboutdocument.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString html = aboutdocument::decode(bytes);
    if (html.size() > bytes.size())
        std::abort();
    QTextDocument document;
    document.setHtml(html);
    document.setTextWidth(600);
    document.size();
    return 0;
}
