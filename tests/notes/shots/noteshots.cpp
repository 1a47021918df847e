// Shows the note export's save dialog or the note print preview over a note with every
// property, for tools/screenshots-notes-export.sh to photograph under a virtual screen.
//   ruvo-note-shots preview|export
#include "app/startup.h"
#include "notes/core/richnote.h"
#include "notes/noteexportflow.h"
#include "notes/noteprintpreview.h"
#include "notes/core/officeconverter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    installQtPersian(app); // the standard dialogs in Persian, as the program shows them
    app.setLayoutDirection(Qt::RightToLeft);
    const QString what = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("preview");
    NoteDocument note = richnote::everyProperty();
    const NoteDocument more = richnote::longNote(40);
    note.paragraphs.insert(note.paragraphs.end(), more.paragraphs.begin(), more.paragraphs.end());
    const QString title = QStringLiteral("یادداشت‌های فصل دوم: کتابخانه و خواندن");
    if (what == QLatin1String("export")) {
        // A notes folder of its own, holding a few notes exported before.
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("Note"));
        QDir().mkpath(folder);
        for (const QString &name :
             {QStringLiteral("یادداشت‌های فصل اول.rtf"), QStringLiteral("خلاصهٔ آیین نگارش.docx"),
              QStringLiteral("واژه‌نامهٔ باغبانی.txt")}) {
            QFile file(folder + QLatin1Char('/') + name);
            file.open(QIODevice::WriteOnly);
            file.write("{\\rtf1}");
        }
        noteexportflow::chooseTarget(nullptr, title, folder,
                                     !OfficeConverter::findProgram().isEmpty());
        return 0;
    }
    NotePrintPreview::open(note, title, nullptr);
    return 0;
}
