/*
 * Keeps the settings as text lines indexed from 1. The constructor fills in the listed defaults,
 * read lays the lines a file has over them, write puts every line back, and the number and flag
 * accessors convert through text.
 */
#include "player/Settings.h"
#include "platform/Utilities.h"
#include "platform/TextFile.h"

#include <QFileInfo>

namespace {
// Defaults of the lines whose default is a value rather than a window's designed place.
const std::pair<int, const char*> defaultLines[] = {
    {5, "400"},   {10, ""},     {11, "-1"},   {13, "20"},   {14, "20"},  {15, "60"},      {16, "60"},
    {17, "3"},    {18, "Verdana"}, {19, "14"}, {20, "65535"}, {21, "0"}, {22, "1"},       {23, "1"},
    {24, "1"},    {27, "0"},    {28, "0"},    {29, "0"},    {30, "0"},   {31, "0"},       {32, "0"},
    {33, "10"},   {34, "400"},  {35, "260"},  {36, "255"},  {37, "0"},   {38, "0"},       {39, "0"},
    {40, "0"},    {41, "800"},  {42, "200"},  {43, "0"},    {45, "182"}, {47, "1"},       {48, "1"},
    {49, "1"},    {50, "1"},    {51, "0"},    {52, "0"},    {53, "0"},   {54, "1"},       {55, "0"},
    {56, "0"},    {57, "0"},    {58, "0"},    {59, "Never"}, {61, "0"},  {62, "1"},       {63, "0"},
    {64, "0"},    {65, "1"},    {67, "|.avi|.mp4|.m4v|.mpg|.wmv|.mkv|.flv|.mov|.mpeg|.3gp|.3g2|.m2v|.mpe|.mpv|.vob|.webm|.ogv|.ts|.m2ts|"},
    {68, "|.mp3|.wma|.wav|.flac|.ogg|.opus|.m4a|.aac|"}, {73, "all"}, {74, "Master"}, {75, "1"}, {76, "1"}, {77, "3"}, {78, "1"},
    {Settings::ResumeOpenedFiles, "1"}, {Settings::PlayThroughList, "1"}, {Settings::SnapshotAtFilmSize, "0"},
    {Settings::SkipRangesAutomatically, "1"}, {Settings::NightMode, "0"},
    {Settings::HideWatchedFiles, "0"},
};
} // namespace

Settings::Settings()
{
    // Lines missing from the table stay as empty strings until a file supplies them.
    for (auto [line, text] : defaultLines) lines_[line] = QString::fromUtf8(text);
}

bool Settings::read(const QString& path, bool* cut)
{
    if (!QFileInfo::exists(path)) return false;
    bool readCut = false;
    const QStringList lines = readTextLines(path, MaxFileSize, readCut);
    // The cut result is passed on only when the caller gave somewhere to put it.
    if (cut) *cut = readCut;
    linesRead_ = int(qMin<qsizetype>(lines.size(), LineCount));
    for (int n = 1; n <= linesRead_; ++n)
        if (n != 44 && n != 46) lines_[n] = lines[n - 1];
    return true;
}

bool Settings::write(const QString& path, QString* failure) const
{
    QStringList lines;
    for (int n = 1; n <= LineCount; ++n) lines << (n == 44 || n == 46 ? QString() : lines_[n]);
    return writeTextLines(path, lines, false, failure);
}

// An n outside 0-84 throws std::out_of_range from std::array::at, as it does in text and setText.
int Settings::number(int n) const { return TextToInt(lines_.at(n)); }

void Settings::setNumber(int n, qint64 value) { setText(n, IntToText(value)); }
