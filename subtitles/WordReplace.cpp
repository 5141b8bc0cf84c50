#include "subtitles/WordReplace.h"

#include "library/LibraryRecord.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "player/Player.h"
#include "player/PlayerView.h"
#include "subtitles/SubtitleReaders.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {
QString capitalised(const QString& text) { return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1); }
} // namespace

QString WordEntry(const QString& word, const QString& replacement)
{
    const QString nb = FieldSeparator;
    return nb + word + nb + replacement + nb;
}

WordPairs WordPairsOf(const QStringList& library)
{
    WordPairs pairs;
    for (const QString& line : library) {
        const QStringList f = SplitFields(line, 1);
        pairs.append({f[0], f[1]});
    }
    return pairs;
}

bool LoadWordLibrary(const QString& dataFolder, const QString& programFolder, QStringList& library, QString* readInPart)
{
    for (const QString& folder : {dataFolder, programFolder})
        if (QFileInfo::exists(folder + WordLibraryName)) {
            const SubtitleText read = ReadSubtitleText(folder + WordLibraryName, MaxWordLibrarySize);
            library = read.lines;
            if (readInPart) *readInPart = read.cut ? folder + WordLibraryName : QString();
            return true;
        }
    return false;
}

QString ReplaceWords(const QString& line, const WordPairs& pairs, ReplaceCounters& counters)
{
    if (line.isEmpty() || line[0].unicode() < 'A') return line;
    struct Form {
        QString word, replacement;
        // A replacement that holds its word ("u" -> "you") would take the end of a longer word
        // ("you", "Four") for its own: such a pair replaces whole words only.
        bool wholeWordOnly;
    };
    QList<Form> forms;
    for (const auto& [word, replacement] : pairs) {
        if (word.isEmpty()) continue;   // a damaged line would match every space
        for (const auto& [w, r] : {std::pair{word, replacement}, std::pair{capitalised(word), capitalised(replacement)}})
            forms.append({w, r, r.contains(w)});
    }
    // One pass over the line as it was: what has been put in is never searched again.
    QString text;
    int replaced = 0;
    for (qsizetype i = 0; i < line.size();) {
        const bool atWordStart = i == 0 || !line[i - 1].isLetterOrNumber();
        const Form* match = nullptr;
        for (const Form& form : std::as_const(forms)) {
            const qsizetype after = i + form.word.size();
            if (after < line.size() && (line[after] == ' ' || line[after] == '.') && (atWordStart || !form.wholeWordOnly) &&
                QStringView(line).sliced(i, form.word.size()) == form.word) {
                match = &form;
                break;
            }
        }
        if (!match) {
            text += line[i++];
            continue;
        }
        text += match->replacement;
        ++replaced;
        // The search text the run reports: the word with its space before (when there is one) and the mark after.
        counters.LastReplacedWord = (i > 0 && line[i - 1] == ' ' ? " " : "") + match->word + line[i + match->word.size()];
        i += match->word.size();
    }
    counters.ReplaceCount = replaced;
    counters.TotalReplaceCount += replaced;
    return text;
}

void ApplyWordReplaceLibrary(Player& app)
{
    PlayerState& state = app.state;
    if (!state.FileLoaded) return app.dialogs().showInfo("No Media Playing.. " + state.UserName);
    const QString media = app.player().file();
    const QHash<QString, QString> beside = SubtitleFilesBeside(media, {".srt", ".sub"});
    QString file;
    for (const QString& candidate : {beside.value(".srt"), beside.value(".sub"),
                                     SplitRecord(state.LibraryList.value(state.CurrentRecord))[Field::Subtitle]})
        if (!candidate.isEmpty() && QFileInfo(candidate).isFile()) {
            file = candidate;
            break;
        }
    if (file.isEmpty()) return app.dialogs().showInfo("No Subtitle File Found..");
    if (!app.view().ask("Heads Up " + state.UserName,
                         "You are about to convert this videos subtitle file based on your 'Word Replace' library.\n\nA copy "
                         "of the original subtitle file will be created with the extension .Copy\n\nDo you want to continue?"))
        return;
    QStringList library;
    QString libraryInPart;
    if (!LoadWordLibrary(state.DataFolder, state.ProgramFolder, library, &libraryInPart))
        return app.dialogs().showInfo("Cannot Locate Subtitle Correction File..");
    if (!libraryInPart.isEmpty()) app.fileReadInPart("Word Replace library", libraryInPart, MaxWordLibrarySize);
    const WordPairs pairs = WordPairsOf(library);

    // The file's own mode bits (the "User" flags say what this user may do, and would add rights back).
    const QFile::Permissions attributes =
        QFile::permissions(file) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QFile::setPermissions(file, attributes | QFile::WriteOwner | QFile::ReadOwner);   // a read-only file can be written
    const SubtitleText read = ReadSubtitleText(file);
    QStringList lines = read.lines;
    if (read.cut) {   // written back, the rest of it would be lost
        QFile::setPermissions(file, attributes);
        return app.dialogs().showInfo("The subtitle file " + file +
                                      " is far larger than any subtitle file and was read only in part, so it was left unchanged.");
    }
    if (lines.isEmpty()) {
        QFile::setPermissions(file, attributes);
        return app.dialogs().showInfo("Cannot read the subtitle file " + file + ".");
    }
    if (!read.readable) {   // what was not read could not be written back
        QFile::setPermissions(file, attributes);
        return app.dialogs().showInfo("The subtitle file " + file +
                                      " holds characters that cannot be read, so it was left unchanged.");
    }
    if (!QFileInfo::exists(file + ".Copy")) QFile::copy(file, file + ".Copy");   // the first version, byte for byte

    const int last = qMax(0, int(lines.size()) - 1);
    app.player().pause();
    ReplaceCounters& counters = state.Replacements;
    counters.TotalReplaceCount = 0;
    counters.LastReplacedWord.clear();
    app.view().openProgress("Processing Subtitle File ..  Please wait..", last);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        lines[i] = ReplaceWords(lines[i], pairs, counters);
        // Showing every line costs far more than its words: the window follows every 256th and the last.
        if (i % 256 != 0 && i != lines.size() - 1) continue;
        const QString caption = counters.TotalReplaceCount > 0
                                    ? "Processing Subtitle File ..  Changing word: " + counters.LastReplacedWord +
                                          " .. Replaced " + IntToText(counters.TotalReplaceCount) + " words.."
                                    : QString();
        if (!app.view().showProgress(caption, int(i), last)) {   // closed by the user: nothing is written
            QFile::setPermissions(file, attributes);
            return;
        }
        QCoreApplication::processEvents();
    }
    app.view().closeProgress();
    QByteArray bytes;
    if (!EncodeSubtitleText(read, lines, bytes))
        app.dialogs().showInfo("The new words cannot be written in the character encoding of the subtitle file " + file +
                               " (" + read.encoding + "), so it was left unchanged.");
    else if (!WriteSubtitleBytes(file, bytes))
        app.dialogs().showInfo("Cannot write the subtitle file " + file + ".");
    QFile::setPermissions(file, attributes);
    state.requestReopen();   // the overlay reads the new words; the play goes on where it was
}
