#include "library/LibrarySearch.h"

#include "library/LibraryRecord.h"
#include "platform/Utilities.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

// Ends every piece of folded text: no word of a query holds it, so no match runs into the next piece.
constexpr char PieceEnd = '\n';
// How many records the index may fold or compare anew while following the library before making it
// again (away from the window) is the quicker way.
constexpr int FollowBudget = 20000;
// How far ahead a record's line is looked for after records before it were removed.
constexpr int RemovedRun = 64;

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

void appendFolded(std::string& out, QStringView text)
{
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
    for (; i < size && units[i] < 0x80; ++i)   // most names are ASCII: no decomposition needed
        out.push_back(char(units[i] >= 'A' && units[i] <= 'Z' ? units[i] + 32 : units[i]));
    if (i == size) return;
    const QString rest = text.sliced(i).toString().normalized(QString::NormalizationForm_D);
    char32_t base = 0;
    for (qsizetype k = 0; k < rest.size(); ++k) {
        char32_t c = rest[k].unicode();
        if (QChar::isHighSurrogate(c) && k + 1 < rest.size() && rest[k + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), rest[++k].unicode());
        if (c == 0x0306 && (base == 0x0418 || base == 0x0438)) {   // Й and й: "и" just written becomes "й" again
            out.resize(out.size() - 2);
            appendUtf8(out, 0x0439);
            base = 0x0439;
            continue;
        }
        if (QChar::category(c) == QChar::Mark_NonSpacing) continue;
        base = c;
        const char32_t folded = QChar::toCaseFolded(c);
        if (folded == 0x00DF) out += "ss";   // ß, and ẞ which folds to it
        else appendUtf8(out, folded);
    }
}

// What a record is found by: its file name cut into folder and name, and its pseudonym.
struct RecordText {
    QStringView folder, name, pseudonym;
};

RecordText textOf(const QString& line)
{
    RecordText text;
    qsizetype start = 0;
    for (int field = 0; field <= Field::Pseudonym; ++field) {
        const qsizetype end = line.indexOf(FieldSeparator, start);
        if (end < 0) break;
        const QStringView value = QStringView(line).sliced(start, end - start);
        if (field == Field::FileName) {
            const qsizetype cut = qMax(value.lastIndexOf(u'/'), value.lastIndexOf(u'\\'));
            text.folder = value.first(cut + 1);
            text.name = value.sliced(cut + 1);
        } else if (field == Field::Pseudonym) {
            text.pseudonym = value;
        }
        start = end + 1;
    }
    return text;
}

// The same block of text: the index holds a copy of every line it saw, so a line changed since has another block.
bool sameLine(const QString& a, const QString& b) { return a.constData() == b.constData() && a.size() == b.size(); }

bool sameText(const QString& a, const QString& b)
{
    const RecordText x = textOf(a), y = textOf(b);
    return x.name == y.name && x.folder == y.folder && x.pseudonym == y.pseudonym;
}

// Every word of the last query is in a word of this one: its matches are among the last ones.
bool narrows(const std::vector<std::string>& before, const std::vector<std::string>& now)
{
    return std::all_of(before.begin(), before.end(), [&](const std::string& word) {
        return std::any_of(now.begin(), now.end(), [&](const std::string& longer) { return longer.find(word) != std::string::npos; });
    });
}

// Room for `more` bytes: a large index grows by a little, not by doubling as a string would.
void makeRoom(std::string& text, size_t more)
{
    if (text.capacity() - text.size() < more) text.reserve(text.size() + more + text.size() / 16);
}

// Finds one word in text again and again: it looks for the word's rarest byte in the index's text, whose
// runs between matches memchr crosses fastest, and compares the word around each one it meets.
class WordFinder {
public:
    WordFinder(const std::string& word, const std::array<uint32_t, 256>& frequency) : word_(word)
    {
        for (size_t i = 1; i < word_.size(); ++i)
            if (frequency[uint8_t(word_[i])] < frequency[uint8_t(word_[rare_])]) rare_ = i;
    }
    // Where the word starts in [first, last), or nullptr.
    const char* in(const char* first, const char* last) const
    {
        const size_t size = word_.size();
        if (size_t(last - first) < size) return nullptr;
        const char* end = last - (size - 1 - rare_);   // the rare byte of a match lies before it
        for (const char* at = first + rare_; at < end; ++at) {
            at = static_cast<const char*>(memchr(at, word_[rare_], size_t(end - at)));
            if (!at) return nullptr;
            if (memcmp(at - rare_, word_.data(), size) == 0) return at - rare_;
        }
        return nullptr;
    }

private:
    const std::string& word_;
    size_t rare_ = 0;
};

// Marks the pieces of `text` (piece k runs from starts[k] to starts[k + 1]) that hold the word, looking
// only from the pieces `wanted` asks about; one pass through the text finds them all.
template <typename Wanted>
void markPieces(const std::string& text, const std::vector<uint32_t>& starts, const WordFinder& word,
                std::vector<uint8_t>& hits, Wanted wanted)
{
    const size_t count = starts.size() - 1;
    hits.assign(count, 0);
    size_t piece = 0;
    while (piece < count && !wanted(piece)) ++piece;
    while (piece < count) {
        const char* hit = word.in(text.data() + starts[piece], text.data() + text.size());
        if (!hit) break;
        const size_t at = size_t(hit - text.data());
        while (starts[piece + 1] <= at) ++piece;
        hits[piece] = 1;
        do ++piece;
        while (piece < count && !wanted(piece));
    }
}

} // namespace

std::string FoldedForSearch(QStringView text)
{
    std::string folded;
    folded.reserve(size_t(text.size()));
    appendFolded(folded, text);
    return folded;
}

std::vector<std::string> SearchWords(QStringView query)
{
    std::vector<std::string> words;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= query.size(); ++i) {
        if (i < query.size() && !query[i].isSpace()) continue;
        if (i > start)
            if (std::string word = FoldedForSearch(query.sliced(start, i - start)); !word.empty()) words.push_back(std::move(word));
        start = i + 1;
    }
    return words;
}

SearchIndex::SearchIndex(const QStringList& library, const std::atomic<bool>* cancel) : lines_(library)
{
    const size_t count = size_t(lines_.size());
    recordSlice_.reserve(count);
    recordFolder_.reserve(count);
    sliceRecord_.reserve(count);
    sliceStart_.reserve(count + 1);
    sliceStart_.push_back(0);
    folderStart_.push_back(0);
    names_.reserve(count * 48);
    // The records of a folder are seldom all together: each folder is looked up by its text.
    std::unordered_map<std::u16string_view, uint32_t> folders;
    for (size_t i = 0; i < count; ++i) {
        if ((i & 4095) == 0 && cancel && cancel->load(std::memory_order_relaxed)) return;
        const QString& line = lines_.at(qsizetype(i));
        const RecordText text = textOf(line);
        const auto [at, added] = folders.try_emplace(std::u16string_view(text.folder.utf16(), size_t(text.folder.size())),
                                                     uint32_t(folderStart_.size() - 1));
        if (added) {
            appendFolded(folders_, text.folder);
            folders_.push_back(PieceEnd);
            folderStart_.push_back(uint32_t(folders_.size()));
        }
        recordFolder_.push_back(at->second);
        recordSlice_.push_back(addSlice(line, int(i)));
    }
    names_.shrink_to_fit();
    folders_.shrink_to_fit();
    for (size_t i = 0; i < names_.size(); i += 7) ++frequency_[uint8_t(names_[i])];   // a sample tells the rare bytes
    made_ = true;
    if (count > 0) {
        lastFolder_ = textOf(lines_.constLast()).folder.toString();
        lastFolderId_ = recordFolder_.back();
    }
}

uint32_t SearchIndex::addSlice(const QString& line, int record)
{
    const RecordText text = textOf(line);
    if (made_) makeRoom(names_, size_t(text.name.size() + text.pseudonym.size()) * 3 + 2);
    appendFolded(names_, text.name);
    names_.push_back(PieceEnd);
    if (!text.pseudonym.isEmpty()) {
        appendFolded(names_, text.pseudonym);
        names_.push_back(PieceEnd);
    }
    sliceStart_.push_back(uint32_t(names_.size()));
    sliceRecord_.push_back(record);
    return uint32_t(sliceRecord_.size() - 1);
}

void SearchIndex::retireSlice(uint32_t slice)
{
    sliceRecord_[slice] = -1;
    retiredBytes_ += sliceStart_[slice + 1] - sliceStart_[slice];
}

uint32_t SearchIndex::folderOf(QStringView folder)
{
    // Records added later mostly come one at a time or a folder at a time; a folder seen before
    // may be kept twice, which costs only its text.
    if (folder == lastFolder_) return lastFolderId_;
    makeRoom(folders_, size_t(folder.size()) * 3 + 1);
    appendFolded(folders_, folder);
    folders_.push_back(PieceEnd);
    folderStart_.push_back(uint32_t(folders_.size()));
    lastFolder_ = folder.toString();
    lastFolderId_ = uint32_t(folderStart_.size() - 2);
    return lastFolderId_;
}

bool SearchIndex::followInPlace(const QStringList& library)
{
    const qsizetype known = lines_.size(), count = library.size();
    if (count < known || count - known > FollowBudget) return false;
    std::vector<qsizetype> refold;
    int budget = FollowBudget;
    for (qsizetype i = 0; i < known; ++i) {
        if (sameLine(lines_.at(i), library.at(i))) continue;
        if (--budget < 0) return false;
        // Many records with other text in their places: records moved, and the other way finds them.
        if (!sameText(lines_.at(i), library.at(i)) && (refold.push_back(i), refold.size() > RemovedRun)) return false;
    }
    const auto fold = [&](qsizetype i) {
        recordFolder_[size_t(i)] = folderOf(textOf(library.at(i)).folder);
        recordSlice_[size_t(i)] = addSlice(library.at(i), int(i));
        if (searched_) changed_.push_back(int(i));
    };
    for (qsizetype i : refold) {
        retireSlice(recordSlice_[size_t(i)]);
        fold(i);
    }
    recordFolder_.resize(size_t(count));
    recordSlice_.resize(size_t(count));
    for (qsizetype i = known; i < count; ++i) fold(i);
    lines_ = library;
    return true;
}

bool SearchIndex::follow(const QStringList& library)
{
    const qsizetype known = lines_.size(), count = library.size();
    if (count == known && library.constData() == lines_.constData()) return true;
    // Most changes rewrite records where they are or add records at the end: the index changes only there.
    if (followInPlace(library)) {
        if (changed_.size() > recordSlice_.size() / 8) {
            searched_ = false;
            changed_.clear();
        }
        return retiredBytes_ <= names_.size() / 2;
    }
    int budget = FollowBudget;
    std::vector<uint32_t> slices, folders;
    slices.reserve(size_t(count));
    folders.reserve(size_t(count));
    bool moved = false;   // some record has another index now: the last results no longer hold
    const auto keep = [&](qsizetype from, qsizetype to) {
        slices.push_back(recordSlice_[size_t(from)]);
        folders.push_back(recordFolder_[size_t(from)]);
        sliceRecord_[recordSlice_[size_t(from)]] = int32_t(to);
        moved = moved || from != to;
    };
    qsizetype i = 0;   // the next record of the lines seen before
    for (qsizetype j = 0; j < count; ++j) {
        const QString& line = library.at(j);
        if (i < known && sameLine(lines_.at(i), line)) {
            keep(i++, j);
            continue;
        }
        // Records were removed before this one: its line is a little further on.
        qsizetype ahead = i + 1;
        while (ahead < known && ahead <= i + RemovedRun && !sameLine(lines_.at(ahead), line)) ++ahead;
        if (ahead < known && ahead <= i + RemovedRun) {
            while (i < ahead) retireSlice(recordSlice_[size_t(i++)]);
            keep(i++, j);
            continue;
        }
        if (--budget < 0) return false;
        // Rewritten in place (a play, a pin): most rewrites leave the text searched as it was.
        if (i < known && sameText(lines_.at(i), line)) {
            keep(i++, j);
            continue;
        }
        // Given another name or pseudonym, or a new record: its text is folded anew.
        if (i < known && count - j <= known - i) retireSlice(recordSlice_[size_t(i++)]);
        const RecordText text = textOf(line);
        folders.push_back(folderOf(text.folder));
        slices.push_back(addSlice(line, int(j)));
        if (searched_) changed_.push_back(int(j));
    }
    while (i < known) retireSlice(recordSlice_[size_t(i++)]);
    // Records gone from the end leave the others where they were: only the last results beyond the end go.
    found_.erase(std::lower_bound(found_.begin(), found_.end(), int(count)), found_.end());
    recordSlice_ = std::move(slices);
    recordFolder_ = std::move(folders);
    lines_ = library;
    if (moved || changed_.size() > recordSlice_.size() / 8) {
        searched_ = false;
        changed_.clear();
    }
    return retiredBytes_ <= names_.size() / 2;   // else most of the text is of lines gone: made again, it is smaller
}

void SearchIndex::keepMatching(std::vector<int>& records, bool everyRecord, const std::vector<std::string>& words)
{
    const size_t count = recordSlice_.size();
    for (const std::string& text : words) {
        const WordFinder word(text, frequency_);
        markPieces(folders_, folderStart_, word, folderHits_, [](size_t) { return true; });
        const auto inFolder = [&](int record) { return folderHits_[recordFolder_[size_t(record)]] != 0; };
        if (everyRecord || records.size() > count / 8) {
            // One pass through every name, past the records whose folder holds the word already.
            markPieces(names_, sliceStart_, word, sliceHits_, [&](size_t slice) {
                const int32_t record = sliceRecord_[slice];
                return record >= 0 && !inFolder(record);
            });
            const auto matches = [&](int record) { return inFolder(record) || sliceHits_[recordSlice_[size_t(record)]]; };
            if (everyRecord) {
                for (size_t record = 0; record < count; ++record)
                    if (matches(int(record))) records.push_back(int(record));
                everyRecord = false;
            } else {
                records.erase(std::remove_if(records.begin(), records.end(), [&](int record) { return !matches(record); }),
                              records.end());
            }
        } else {
            records.erase(std::remove_if(records.begin(), records.end(),
                                         [&](int record) {
                                             if (inFolder(record)) return false;
                                             const uint32_t slice = recordSlice_[size_t(record)];
                                             return !word.in(names_.data() + sliceStart_[slice], names_.data() + sliceStart_[slice + 1]);
                                         }),
                          records.end());
        }
        if (records.empty()) return;
    }
}

const std::vector<int>& SearchIndex::find(QStringView query)
{
    std::vector<std::string> words = SearchWords(query);
    if (words.empty()) {
        found_.clear();
        changed_.clear();
        lastWords_.clear();
        searched_ = false;
        return found_;
    }
    // The longest word first: it leaves the fewest records to look through for the others.
    std::stable_sort(words.begin(), words.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::vector<int> kept;
    if (searched_ && narrows(lastWords_, words)) {
        // The last results hold every word that a word of the last query holds: only the others are looked for,
        // and the records changed since are looked at whole.
        std::vector<std::string> added;
        for (const std::string& word : words)
            if (std::none_of(lastWords_.begin(), lastWords_.end(), [&](const std::string& old) { return old.find(word) != std::string::npos; }))
                added.push_back(word);
        std::sort(changed_.begin(), changed_.end());
        changed_.erase(std::unique(changed_.begin(), changed_.end()), changed_.end());
        kept.reserve(found_.size());
        std::set_difference(found_.begin(), found_.end(), changed_.begin(), changed_.end(), std::back_inserter(kept));
        keepMatching(kept, false, added);
        keepMatching(changed_, false, words);
        std::vector<int> both;
        both.reserve(kept.size() + changed_.size());
        std::merge(kept.begin(), kept.end(), changed_.begin(), changed_.end(), std::back_inserter(both));
        kept = std::move(both);
    } else {
        keepMatching(kept, true, words);
    }
    found_ = std::move(kept);
    lastWords_ = std::move(words);
    changed_.clear();
    searched_ = true;
    return found_;
}

size_t SearchIndex::bytes() const
{
    return names_.capacity() + folders_.capacity() +
           (sliceStart_.capacity() + recordSlice_.capacity() + recordFolder_.capacity() + folderStart_.capacity()) * 4 +
           sliceRecord_.capacity() * 4 + (found_.capacity() + changed_.capacity()) * sizeof(int) +
           folderHits_.capacity() + sliceHits_.capacity();
}

LibrarySearch::LibrarySearch(QObject* parent) : QObject(parent) {}

LibrarySearch::~LibrarySearch() { stop(); }

void LibrarySearch::stop()
{
    cancel_ = true;
    if (worker_.joinable()) worker_.join();
    cancel_ = false;
    made_.reset();
    ++generation_;
}

void LibrarySearch::drop()
{
    stop();
    index_.reset();
}

const std::vector<int>* LibrarySearch::find(const QStringList& library, const QString& query)
{
    static const std::vector<int> none;
    if (SearchWords(query).empty()) return &none;   // nothing to look for: no index is made for it
    if (building()) return nullptr;
    if (index_ && !index_->follow(library)) index_.reset();
    if (!index_) {
        if (library.size() > madeAtOnce) {
            build(library);
            return nullptr;
        }
        index_ = std::make_unique<SearchIndex>(library);
    }
    return &index_->find(query);
}

void LibrarySearch::build(const QStringList& library)
{
    worker_ = std::thread([this, snapshot = library, generation = generation_] {
        auto made = std::make_unique<SearchIndex>(snapshot, &cancel_);
        if (cancel_) return;
        made_ = std::move(made);
        QMetaObject::invokeMethod(this, [this, generation] { built(generation); }, Qt::QueuedConnection);
    });
}

void LibrarySearch::built(int generation)
{
    if (generation != generation_ || !worker_.joinable()) return;   // stopped since: a later build may be running
    worker_.join();
    index_ = std::move(made_);
    emit ready();
}
