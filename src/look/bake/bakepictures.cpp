// Draws the shell's first pictures at build time into the file the program reads at start-up
// (see art::prepareShellPictures).
//
//   ruvo-bake-pictures OUT_FILE
#include "app/core/startupsequence.h"
#include "data/atomicfile.h"
#include "look/artwork.h"
#include "look/core/picturefile.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ruvo-bake-pictures OUT_FILE\n");
        return 2;
    }
    const QString title = applicationTitle();
    const QByteArray bytes = picturefile::encode({title, art::shellPictures(title)});
    if (!writeFileAtomically(QString::fromLocal8Bit(argv[1]), bytes)) {
        std::fprintf(stderr, "ruvo-bake-pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
