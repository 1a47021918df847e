// Loads the engine module and hands it the openings (see pdfdocument.h).
#include "reader/pdf/pdfdocument.h"

#include "data/installlayout.h"
#include "reader/pdf/pdfenginemodule.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <mutex>

namespace {

struct Engine
{
    PdfEngineOpenFunction open = nullptr;
    QString error;
};

// The module by its full path, never by bare name: a bare name would let the library search
// path (LD_LIBRARY_PATH among it) choose which library the program loads. An installed program
// finds it in its private library folder; one run from the build, in the build's folder
// (RUVO_PDF_ENGINE_DIR: absolute, or relative to the folder of the running program).
QString enginePath()
{
    QString folder = installlayout::engineModuleFolder();
    if (QDir::isRelativePath(folder))
        folder = installlayout::programFolder() + QLatin1Char('/') + folder;
    return QDir::cleanPath(folder + QLatin1Char('/') + QStringLiteral(RUVO_PDF_ENGINE_MODULE));
}

const Engine &engine()
{
    static Engine loaded;
    static std::once_flag once;
    std::call_once(once, [] {
        // Never unloaded: documents and pages made by the module live anywhere in the program.
        const QString path = enginePath();
        void *module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            loaded.error = QStringLiteral("موتور PDF بار نشد: %1").arg(QString::fromLocal8Bit(dlerror()));
            return;
        }
        loaded.open = reinterpret_cast<PdfEngineOpenFunction>(dlsym(module, pdfEngineEntryPoint));
        if (!loaded.open)
            loaded.error = QStringLiteral("موتور PDF ناقص است: %1").arg(path);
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
