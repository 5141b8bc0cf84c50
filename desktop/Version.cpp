#include "desktop/Version.h"

// The build passes the project's version in; a stray build without it must not guess one.
#if !defined(MORAVELLE_VERSION_MAJOR) || !defined(MORAVELLE_VERSION_MINOR) || !defined(MORAVELLE_RELEASE)
#error "the build passes the project's version to this file"
#endif

const quint16 ReleaseNumber = MORAVELLE_RELEASE;

QString VersionText()
{
    return QString::number(MORAVELLE_VERSION_MAJOR) + "." + QString::number(MORAVELLE_VERSION_MINOR) +
           QString::number(ReleaseNumber);
}
