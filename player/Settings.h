#pragma once
// The settings file: 78 positional lines, the meaning of a value is its line
// number. Every line holds its default until a file overrides it; lines of
// controls that do not exist yet are carried through a save unchanged.

#include <QString>
#include <array>

class Settings {
public:
    static constexpr int LineCount = 78;
    Settings();

    // Reads the file; lines beyond its end keep their defaults. False when there is no file.
    bool read(const QString& path);
    // Writes all 78 lines; false when the file could not be written.
    bool write(const QString& path) const;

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
