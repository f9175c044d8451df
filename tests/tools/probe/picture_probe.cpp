// A child process for the tests that measure an open from outside: opens
// the picture as the tool's window at its first size does and prints the
// outcome and its own peak resident set (VmHWM, KiB), which counts nothing
// of the process that started it.
#include "PictureFile.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const Picture::LoadedPicture r = Picture::LoadPicture(QString::fromLocal8Bit(argv[1]), QSize(600, 416));
    long peak = 0;
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                peak = line.mid(6).trimmed().split(' ').value(0).toLong();
    std::printf("error %d\npeak %ld\nsize %dx%d\n%s\n", int(r.error), peak, r.image.width(), r.image.height(),
                r.message.toUtf8().constData());
    return 0;
}
