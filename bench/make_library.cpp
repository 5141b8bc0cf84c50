// Writes a generated library file and the empty files it names, to try the player on a large library:
//   make_library <library file> <media folder> [records, 1 000 000 unless given]
#include "GeneratedLibrary.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_library <library file> <media folder> [records]\n");
        return 2;
    }
    const int records = argc > 3 ? atoi(argv[3]) : 1000000;
    if (!writeGeneratedLibrary(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]), records)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
