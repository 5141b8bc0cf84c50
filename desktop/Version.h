#pragma once
// The program's version, one number for the About box, the update check and the Debian
// package: the build's project version, major.minor.release.

#include <QString>
#include <QtGlobal>

// The release within the version, its last part: 7 for 3.0.7.
extern const quint16 ReleaseNumber;
// As the About box shows it: major.minor followed by the release, "3.07" for 3.0.7.
QString VersionText();
