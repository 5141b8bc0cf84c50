#pragma once
// What the fuzz targets share: the input as bytes, the Qt application, a scratch
// folder for the files a target writes, and a property check that ends the run
// (libFuzzer keeps the input that broke it).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

QByteArray bytesOf(const uint8_t* data, size_t size);
// The parts of the input between separator bytes, at most `most` (the last takes the rest).
QList<QByteArray> partsOf(const QByteArray& bytes, char separator, int most);
// An offscreen QApplication for targets with windows, a QCoreApplication for the others.
void startApplication(bool withWindows);
// A folder of this run's own, ending in "/".
QString scratchFolder();
// The bytes writeTextLines would put in a file.
QByteArray fileBytesOf(const QStringList& lines);

[[noreturn]] void propertyBroken(const char* property, const QString& detail);
#define FUZZ_CHECK(property, detail)                         \
    do {                                                     \
        if (!(property)) propertyBroken(#property, detail);  \
    } while (0)
