// moravelle-filetypes REQUEST-FILE: the player's helper that registers its file types.
#include "desktop/filetypes/FileTypes.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // Exactly one argument is expected; anything else exits with 1, the same code as BadRequest.
    if (arguments.size() != 2) {
        std::fputs("usage: moravelle-filetypes REQUEST-FILE\n", stderr);
        return 1;
    }
    QString error;
    const int exitCode = AssociateFileTypes(arguments[1], error);
    // The message is printed even for SomeUnknown, where the associations were partly set.
    if (!error.isEmpty()) std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return exitCode;
}
