// Draws the program's icon at each size given, as the files of an icon
// theme: OUTDIR/NxN/apps/mubo.png. Run while building, so that the installed
// icon and the window's icon come from one drawing.

#include "platform/qt/pictures.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR SIZE...\n", argv[0]);
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "%s: not an icon size: %s\n", argv[0], argv[i]);
            return 2;
        }
        const QString folder = QString("%1/%2x%2/apps").arg(out).arg(size);
        const QString file = folder + "/mubo.png";
        if (!QDir().mkpath(folder) || !mubo::qt::iconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
            return 1;
        }
    }
    return 0;
}
