// The library line format, its lookups and the purge.
#include "platform/Utilities.h"
#include "library/LibraryRecord.h"
#include "support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Kept as a QString so that it can be appended to fields and counted with QString::count.
const QString nb = FieldSeparator;

// Ends every field with the separator, the last one included. Three fields give three separators,
// and an empty list gives empty text.
QString line(const QStringList& fields)
{
    QString text;
    for (const QString& field : fields) text += field + nb;
    return text;
}

TEST(LibraryRecord, RoundTripKeepsEveryFieldAndGrowsToAFullRecord)
{
    const QString chapters = QString("000010Intro") + ChapterPosition + "1000" + ChapterEnd;
    // Fourteen fields, with non-ASCII text, an empty field and a chapter string. SplitRecord must
    // pad the remaining fields.
    const QString original = line({"20260314150926", "/films/Amélie – ½.mkv", "12345", "01:42:10", "none", "3", "",
                                   "1", chapters, "12|30", "/subs/a.srt", "Amélie", LinkMark + QString("END"), "7"});
    const QStringList fields = SplitRecord(original);
    ASSERT_EQ(fields.size(), Field::Count);
    EXPECT_EQ(fields[Field::FileName], "/films/Amélie – ½.mkv");
    EXPECT_EQ(fields[Field::Chapters], chapters);
    EXPECT_EQ(fields[Field::ViewCount], "7");
    // A field past the fourteen given ones reads as empty after the split.
    EXPECT_EQ(fields[20], "");
    const QString joined = JoinRecord(fields);
    // A full record carries one separator per field, so joining pads the fourteen given fields up
    // to Field::Count.
    EXPECT_EQ(joined.count(nb), Field::Count);
    // Padding only appends: the original text stays unchanged at the start.
    EXPECT_TRUE(joined.startsWith(original));
    EXPECT_EQ(SplitRecord(joined), fields);

    QStringList library{"other" + nb, original};
    // The callback edits the split fields. The row is then written back, joined at full length, in
    // the same place.
    RewriteRecord(library, 1, [](QStringList& f) { f[Field::Elapsed] = "99"; });
    EXPECT_EQ(library[0], "other" + nb) << "the list order does not change";
    EXPECT_EQ(library[1].count(nb), Field::Count);
    EXPECT_EQ(SplitRecord(library[1])[Field::Elapsed], "99");
    EXPECT_EQ(SplitRecord(library[1])[Field::Pseudonym], "Amélie");
}

TEST(LibraryRecord, LookupByNameIsExactAndIgnoresLinks)
{
    // Record 0 is named linker.avi but links to b.avi. Only the name field counts, so the lookup
    // for b must pass over it.
    const QStringList library = {
        line({"1", "/films/linker.avi", "0", "", "none", "", "", "", "", "", "", "", LinkMark + QString("/films/b.avi")}),
        line({"2", "/Films/A.avi", "0"}),
        line({"3", "/films/b.avi", "0"}),
        line({"4", "/films/é.avi", "0"}),
    };
    EXPECT_EQ(FindRecordByName(library, "/Films/A.avi"), 1);
    EXPECT_EQ(FindRecordByName(library, "/films/a.AVI"), -1) << "names that differ in case are two files";
    EXPECT_EQ(FindRecordByName(library, "/films/b.avi"), 2) << "a link to b is not b's record";
    // Case is kept for accented letters too: é and É make different names.
    EXPECT_EQ(FindRecordByName(library, "/films/É.avi"), -1);
    EXPECT_EQ(FindRecordByName(library, "/films/a"), -1);
    EXPECT_EQ(FindRecordByName(library, "0"), -1) << "other fields are not names";
    // A stamp of 14 characters before a name field that never ends: the record reads as nameless.
    const QStringList unended = {"20230101100000" + QString(FieldSeparator) + "/films/a.avi", line({"20230101100000", "/films/a.avi", "0"})};
    EXPECT_EQ(FindRecordByName(unended, "/films/a.avi"), 1);
    EXPECT_EQ(FindRecordByName(unended, ""), 0);
    // Record 1's raw line does contain this text, the name followed by the separator and "0". But
    // only a whole name field is compared, and no name holds the separator.
    EXPECT_EQ(FindRecordByName(unended, "/films/a.avi" + QString(FieldSeparator) + "0"), -1) << "a name never holds the separator";
    // A line lookup compares the whole line exactly, so a change of case or one added character
    // finds nothing.
    EXPECT_EQ(FindRecordByLine(library, library[2]), 2);
    EXPECT_EQ(FindRecordByLine(library, library[2].toUpper()), -1);
    EXPECT_EQ(FindRecordByLine(library, library[2] + "x"), -1);
}

TEST(LibraryRecord, ImportStampsAreNeverPlayed)
{
    EXPECT_TRUE(IsImportStamp("12340314150000"));
    EXPECT_FALSE(IsImportStamp("20260314150926"));
}

TEST(LibraryRecord, SkipRangesPairFromThenTo)
{
    // Builds one chapter as key, label, ChapterPosition, position and ChapterEnd, the same form as
    // the chapter in the round-trip test.
    auto entry = [](const char* key, const char* label, const char* position) {
        return QString(key) + label + ChapterPosition + position + ChapterEnd;
    };
    const QString chapters = entry("000005", "Skip To Here", "500") + entry("000010", "Skip From Here", "1000") +
                             entry("000015", "Opening", "1500") + entry("000020", "Skip From Here", "2000") +
                             entry("000030", "Skip To Here", "3000");
    // Traced: the To at 500 has no From before it and is dropped. The From at 1000 is followed by
    // another From at 2000 before any To, and only 2000 pairs with the To at 3000.
    EXPECT_EQ(SkipRangesOf(chapters), (QStringList{"2000", "3000"}));
    EXPECT_TRUE(SkipRangesOf("").isEmpty());
}

TEST(LibraryRecord, PurgeKeepsFilesWhoseFolderIsGone)
{
    QTemporaryDir folder;
    const QString kept = folder.filePath("kept.mkv");
    // Leaves a file in the folder, so the folder of deleted.mkv exists and is not empty.
    QFile(kept).open(QIODevice::WriteOnly);
    QStringList library = {
        line({"1", folder.filePath("deleted.mkv"), "0"}),      // file gone, folder there: purged
        line({"2", kept, "0"}),                                // still there
        line({"3", "/media/unplugged/film.mkv", "0"}),        // drive not mounted: kept
        line({"4", "E:\\Films\\from windows.avi", "0"}),       // a Windows path: kept
    };
    PurgeMissingFiles(library);
    // Only deleted.mkv goes, and the kept records keep their order.
    ASSERT_EQ(library.size(), 3);
    EXPECT_EQ(SplitRecord(library[0])[Field::FileName], kept);
    EXPECT_EQ(SplitRecord(library[1])[Field::FileName], "/media/unplugged/film.mkv");
}

TEST(LibraryRecord, PurgeKeepsTheRecordsOfAnEmptyMountPoint)
{
    QTemporaryDir folder;
    // The record's folder exists but holds nothing.
    QDir(folder.path()).mkdir("usb");
    QStringList library = {line({"1", folder.filePath("usb/film.mkv"), "0"})};
    PurgeMissingFiles(library);
    EXPECT_EQ(library.size(), 1) << "an empty folder is a drive that is not mounted";
}

TEST(LibraryRecord, RecordableNames)
{
    // Accented letters and a trailing space are accepted. Newline, carriage return, tab, U+00A0,
    // U+00A1, U+2028, U+FFFD and the empty name are refused.
    const struct { QString name; bool recordable; } cases[] = {
        {"/films/Amélie – ½ (2001).mkv", true}, {"/films/ends with space .mkv", true},
        {"/films/two\nlines.mkv", false},       {"/films/carriage\rreturn.mkv", false},
        {"/films/a\u00a0b.mkv", false},         {"/films/a\u00a1b.mkv", false},
        {"/films/tab\there.mkv", false},        {"/films/line\u2028sep.mkv", false},
        {"/films/bad\ufffdbyte.mkv", false},    {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(RecordableName(c.name), c.recordable) << c.name.toStdString();
}

TEST(LibraryRecord, OneFieldSetInPlaceOrByAFullRewrite)
{
    QStringList library{line({"1234", "/a.mkv", "0", "no duration", "none"}), JoinRecord({"1", "/b.mkv", "5"})};
    // Playlist is the fifth field, holding "none" in this short record.
    SetRecordField(library, 0, Field::Playlist, "Films");
    // Link lies past the three fields of this record, so the record must grow to reach it.
    SetRecordField(library, 1, Field::Link, LinkMark + QString("END"));
    // JoinRecord pads to Field::Count, so the expected text is a full-length record: setting one
    // field of a five-field line grows it to full length.
    EXPECT_EQ(library[0], JoinRecord({"1234", "/a.mkv", "0", "no duration", "Films"})) << "a short record grows";
    EXPECT_EQ(SplitRecord(library[1])[Field::Link], LinkMark + QString("END"));
    EXPECT_EQ(SplitRecord(library[1])[Field::Elapsed], "5");
    EXPECT_EQ(library[1].count(nb), Field::Count);
    // The text after the last separator is not a field, and setting a field drops it.
    QStringList trailing{JoinRecord({"1", "/c.mkv"}) + "tail"};   // text after the last field goes, as in a rewrite
    SetRecordField(trailing, 0, Field::Elapsed, "7");
    EXPECT_EQ(trailing[0], JoinRecord({"1", "/c.mkv", "7"}));
}

TEST(LibraryRecord, AnIndexFollowsRewritesAndAppendsButNotRemovals)
{
    QStringList library{JoinRecord({"1", "/a.mkv"}), JoinRecord({"2", "/b.mkv"}), JoinRecord({"3", "/a.mkv"})};
    // Two records share "/a.mkv", and the index keeps the first of them.
    RecordIndex index(library);
    EXPECT_EQ(index.find(u"/a.mkv"), 0) << "the first record of a name";
    EXPECT_EQ(index.find(u"/c.mkv"), -1);
    SetRecordField(library, 1, Field::Elapsed, "99");
    library << JoinRecord({"4", "/c.mkv"});
    // Both a rewritten row and an appended row are taken in by update.
    ASSERT_TRUE(index.update(library));
    EXPECT_EQ(index.find(u"/c.mkv"), 3);
    SetRecordField(library, 3, Field::Elapsed, "7");
    EXPECT_TRUE(index.update(library)) << "again, after the appended record was rewritten";
    // Removing a row shifts every later row, so update returns false and the index has to be made
    // again.
    library.removeAt(0);
    EXPECT_FALSE(index.update(library)) << "the rows moved";
}

} // namespace
