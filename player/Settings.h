#pragma once
// The settings file: positional lines, the meaning of a value is its line number.
// Every line holds its default until a file overrides it; lines of controls that do
// not exist yet are carried through a save unchanged. Lines 1-78 are the first
// version's; later lines only ever follow them, so an older file reads in place.

#include <QString>
#include <array>

class Settings {
public:
    static constexpr int FirstVersionLines = 78;
    // The lines added after the first version's, each with its default in Settings.cpp.
    enum AddedLine {
        ResumeOpenedFiles = 79,   // a file opened from outside resumes where it was left
        PlayThroughList = 80,     // after a file ends, the next line of the shown list plays
        SnapshotAtFilmSize = 81,  // snapshots are the film's own frame, not the size shown
        SkipRangesAutomatically = 82,   // skip ranges are jumped over by themselves, else a Skip button offers them
        NightMode = 83,           // loud passages evened out against quiet ones
        HideWatchedFiles = 84,    // the editor's lists leave out the files watched
    };
    static constexpr int LineCount = 84;
    Settings();

    // Reads the file; lines beyond its end keep their defaults. False when there is no file.
    // Only its first MaxFileSize bytes are read (`cut` tells whether there was more).
    bool read(const QString& path, bool* cut = nullptr);
    static constexpr qint64 MaxFileSize = 1 << 20;   // every line a long path, many times over
    // Writes all lines; false when the file could not be written (`failure` receives the reason).
    bool write(const QString& path, QString* failure = nullptr) const;

    // Whether the file read had line n (1-based).
    bool has(int n) const { return n <= linesRead_; }
    QString text(int n) const { return lines_.at(n); }
    int number(int n) const;
    bool flag(int n) const { return number(n) != 0; }
    void setText(int n, const QString& value) { lines_.at(n) = value; }
    void setNumber(int n, qint64 value);
    void setFlag(int n, bool on) { setText(n, on ? "1" : "0"); }

private:
    std::array<QString, LineCount + 1> lines_{};   // index 0 unused
    int linesRead_ = 0;
};
