#pragma once
// What one row of the editor's file list shows for a library line.

#include <QString>
#include <array>
#include <functional>

struct FileRowTexts {
    QString tags;      // "↓ [ch] [sub] " and the like, drawn in blue
    QString name;      // pseudonym or file name, without its extension; "[Missing] " in front when gone
    QString typeAndCount;   // "avi (3)", or "(3)" without types
    QString elapsed, duration, date, time;
    bool playing = false;   // the row is the file last started
    bool watched = false;   // a tick beside the name
    int partly = -1;        // how far a partly watched file was seen, in percent: a bar under the elapsed time; -1 none
};

struct FileRowContext {
    QString currentFile;
    bool showFileTypes = true;
    const std::array<QString, 13>* monthNames = nullptr;
    std::function<bool(const QString&)> fileExists;
};

FileRowTexts RowTexts(const QString& line, const FileRowContext& context);
