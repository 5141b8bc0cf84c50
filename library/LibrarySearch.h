#pragma once
// The search over the whole library: a record matches when every word of the query occurs in its
// file name, its folders or its pseudonym, in any order, case and accents ignored ("cafe" finds
// "Café"). The index keeps each record's text folded once, in UTF-8, a folder once for all its
// files, and follows the library as its records are rewritten, added, removed or moved.

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Text as the search compares it, in UTF-8: decomposed with the accents dropped, then case folded,
// "ß" as "ss". The Cyrillic short i keeps its mark: "й" is a letter of its own, not "и".
std::string FoldedForSearch(QStringView text);
// The query's words, folded; none for an empty query or one of spaces.
std::vector<std::string> SearchWords(QStringView query);

class SearchIndex {
public:
    // Made over these records; a build stopped by `cancel` leaves an index of no use.
    explicit SearchIndex(const QStringList& library, const std::atomic<bool>* cancel = nullptr);
    // Takes in the library as it is now. False when so much changed that making the index again
    // is quicker; the index must then not be used.
    bool follow(const QStringList& library);
    // The records of the library last followed that match every word of the query, in the library's
    // order. A query that only adds to the last one looks among the last results and the records
    // changed since.
    const std::vector<int>& find(QStringView query);
    qsizetype records() const { return qsizetype(recordSlice_.size()); }
    // Memory held, besides the copy of the lines (which shares their text with the library).
    size_t bytes() const;

private:
    // The slice (folded name and pseudonym) of record `record`, made anew for this line.
    uint32_t addSlice(const QString& line, int record);
    // Follows records rewritten where they are and records added at the end; false for other changes.
    bool followInPlace(const QStringList& library);
    void retireSlice(uint32_t slice);
    uint32_t folderOf(QStringView folder);
    // Leaves the records (or, with everyRecord, puts in those of the whole library) that hold every word.
    void keepMatching(std::vector<int>& records, bool everyRecord, const std::vector<std::string>& words);

    QStringList lines_;                  // the library as last followed; its text is shared, not copied
    std::string names_;                  // each slice: the folded file name, "\n", the folded pseudonym, "\n"
    std::vector<uint32_t> sliceStart_;   // where each slice starts, and where the text ends
    std::vector<int32_t> sliceRecord_;   // the record of each slice; -1 once the record's text changed or went
    std::vector<uint32_t> recordSlice_;
    std::vector<uint32_t> recordFolder_;
    std::string folders_;                // each folder folded once, ending with "\n"
    std::vector<uint32_t> folderStart_;
    QString lastFolder_;                 // the folder of the record added last, and its number
    uint32_t lastFolderId_ = 0;
    size_t retiredBytes_ = 0;
    std::array<uint32_t, 256> frequency_{};   // how common each byte of the folded text is
    bool made_ = false;   // after the build the text grows by little steps

    std::vector<std::string> lastWords_;   // of the last search that found with words
    bool searched_ = false;
    std::vector<int> found_;
    std::vector<int> changed_;           // records changed or added since the last search
    std::vector<uint8_t> folderHits_, sliceHits_;
};

// The search as the editor runs it: a large library is indexed away from the window thread (a
// small one at once), and the index then follows the library; `ready` comes once a search that
// had to wait for the index can run.
class LibrarySearch : public QObject {
    Q_OBJECT
public:
    explicit LibrarySearch(QObject* parent = nullptr);
    ~LibrarySearch() override;   // stops a build and waits for its thread

    // The records of `library` that match, by index, in its order; nullptr while the index is being made.
    const std::vector<int>* find(const QStringList& library, const QString& query);
    bool building() const { return worker_.joinable(); }
    // Lets the index and its memory go; the next search makes it again.
    void drop();
    // Libraries up to this many records are indexed at once, on the calling thread.
    int madeAtOnce = 20000;

signals:
    void ready();

private:
    void build(const QStringList& library);
    void built(int generation);
    void stop();

    std::unique_ptr<SearchIndex> index_, made_;   // made_: handed over by the build's thread
    std::atomic<bool> cancel_ = false;
    std::thread worker_;
    int generation_ = 0;   // builds stopped before their end are not taken
};
