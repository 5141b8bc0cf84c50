/*
 * Builds one library line for tests by setting named fields in an otherwise empty field list and
 * joining them with JoinRecord, so tests never depend on field order.
 */
#pragma once
// Library lines for tests.
#include "library/LibraryRecord.h"

inline QString TestRecord(const QString& stamp, const QString& file, const QString& elapsed, const QString& duration,
                          const QString& playlist, const QString& hidden = {}, const QString& views = "1")
{
    // Starts with Field::Count empty strings; any field not set below stays empty.
    QStringList f(Field::Count);
    f[Field::LastPlayed] = stamp;
    f[Field::FileName] = file;
    f[Field::Elapsed] = elapsed;
    f[Field::Duration] = duration;
    f[Field::Playlist] = playlist;
    f[Field::HiddenFromHistory] = hidden;
    f[Field::ViewCount] = views;
    return JoinRecord(f);
}
