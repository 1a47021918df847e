// Loads the engine module and hands it the openings (see pdfdocument.h).
#include "reader/pdf/pdfdocument.h"

#include <dlfcn.h>
#include <mutex>

namespace {

using OpenFunction = PdfDocument *(*)(const QByteArray &bytes, QString *error);

struct Engine
{
    OpenFunction open = nullptr;
    QString error;
};

const Engine &engine()
{
    static Engine loaded;
    static std::once_flag once;
    std::call_once(once, [] {
        // Never unloaded: documents and pages made by the module live anywhere in the program.
        void *module = dlopen(RUVO_PDF_ENGINE_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            loaded.error = QStringLiteral("موتور PDF بار نشد: %1").arg(QString::fromLocal8Bit(dlerror()));
            return;
        }
        loaded.open = reinterpret_cast<OpenFunction>(dlsym(module, "ruvoPdfEngineOpen"));
        if (!loaded.open)
            loaded.error = QStringLiteral("موتور PDF ناقص است: %1").arg(QStringLiteral(RUVO_PDF_ENGINE_MODULE));
    });
    return loaded;
}

} // namespace

std::unique_ptr<PdfDocument> PdfDocument::fromData(const QByteArray &bytes, QString *error)
{
    const Engine &loaded = engine();
    if (!loaded.open) {
        if (error)
            *error = loaded.error;
        return nullptr;
    }
    return std::unique_ptr<PdfDocument>(loaded.open(bytes, error));
}
