// The search over the whole library: its matching rules, the index following a library that
// changes between keystrokes, the index made away from the window, and the editor's "Search Results".
#include "app/MainWindow.h"
#include "app/PlaylistEditor.h"
#include "library/LibraryRecord.h"
#include "library/LibrarySearch.h"
#include "library/PlaylistStore.h"
#include "platform/TextFile.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"
#include "support/Wait.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Builds a full record through TestRecord, with elapsed "0" and a fixed duration, then sets the
// pseudonym. The playlist defaults to "none".
QString record(const QString& file, const QString& pseudonym = {}, const QString& playlist = "none")
{
    QStringList f = SplitRecord(TestRecord("20260101100000", file, "0", "00:42:10", playlist));
    f[Field::Pseudonym] = pseudonym;
    return JoinRecord(f);
}

// The file names (without folders) of the records found.
QStringList namesOf(const QStringList& library, const std::vector<int>& found)
{
    QStringList names;
    for (int i : found) names << NameOfPath(RecordField(library[i], Field::FileName).toString());
    return names;
}

TEST(LibrarySearch, TextFoldsToLowerCaseWithoutAccentsInEveryDirection)
{
    // FoldedForSearch returns a std::string, hence the conversion of each expected text below.
    const struct { QString text; QString folded; } cases[] = {
        {"Café", "cafe"},
        {"CAFÉ", "cafe"},
        {"cafe\u0301", "cafe"},   // already decomposed
        {"Ærø Çà", "ærø ca"},     // letters of their own keep their shape, only marks go
        {"Straße", "strasse"},
        {"STRAẞE", "strasse"},
        {"Ὀδυσσεύς", "οδυσσευσ"},   // final sigma as any sigma, breathing and accent dropped
        {"ΟΔΥΣΣΕΥΣ", "οδυσσευσ"},
        {"Ёлка", "елка"},
        {"МОЙ", "мой"},   // the short i stays itself
        {"İstanbul", "istanbul"},
        {"日本語", "日本語"},
    };
    // Traced through the cases: a decomposed acute is dropped just like a precomposed one, and ß
    // and ẞ both become "ss". A final sigma and a capital sigma both become σ, and Ё loses its
    // mark to become е. But й stays й, which is why "мои" finds nothing in the next test.
    for (const auto& c : cases) EXPECT_EQ(FoldedForSearch(c.text), c.folded.toStdString()) << c.text.toStdString();
}

TEST(LibrarySearch, EveryWordInNameFoldersOrPseudonymInAnyOrderWithoutCaseOrAccents)
{
    // The second and last records have pseudonyms. "CAFE" appears only in a folder, and Сериалы is
    // a folder whose name begins with сериал.
    const QStringList library = {
        record("/media/Films/Café Society/Café Society (2016).mkv"),
        record("/media/Series/The Office/Season 02/The Office - S02E01 - The Dundies.mkv", "Dundies night"),
        record("/home/me/Видео/Брат (1997).avi"),
        record("/home/me/Ταινίες/Ὀδυσσεύς.mkv"),
        record("/music/Straße/Die Straße.flac"),
        record("/media/CAFE/plain.mkv"),
        record("/media/Сериалы/Мой сериал.mkv"),
        record("/media/Series/Other/Pilot.mkv", "The Office pilot"),
    };
    // Every word of the query must occur in the folder path, the file name or the pseudonym, each
    // searched on its own. So "mkvdundies", which runs from the end of a name into the start of a
    // pseudonym, finds nothing. "office" finds Pilot.mkv only through its pseudonym.
    const struct { const char* query; QStringList found; } cases[] = {
        {"cafe", {"Café Society (2016).mkv", "plain.mkv"}},   // in a name, and in a folder only
        {"CAFÉ", {"Café Society (2016).mkv", "plain.mkv"}},
        {"society café 2016", {"Café Society (2016).mkv"}},   // any order
        {"  society   2016 ", {"Café Society (2016).mkv"}},
        {"dundies", {"The Office - S02E01 - The Dundies.mkv"}},
        {"night", {"The Office - S02E01 - The Dundies.mkv"}},   // the pseudonym alone
        {"season 02 dundies", {"The Office - S02E01 - The Dundies.mkv"}},   // folder and name together
        {"office", {"The Office - S02E01 - The Dundies.mkv", "Pilot.mkv"}},
        {"office pilot", {"Pilot.mkv"}},
        {"office zzz", {}},   // every word must occur
        {"mkvdundies", {}},   // name and pseudonym are apart
        {"", {}},
        {"   ", {}},
        {"брат", {"Брат (1997).avi"}},
        {"БРАТ видео", {"Брат (1997).avi"}},
        {"οδυσσευς", {"Ὀδυσσεύς.mkv"}},
        {"ΟΔΥΣΣΕΥΣ", {"Ὀδυσσεύς.mkv"}},
        {"strasse", {"Die Straße.flac"}},
        {"STRAẞE", {"Die Straße.flac"}},
        {"мой", {"Мой сериал.mkv"}},
        {"мои", {}},
        {"сериал", {"Мой сериал.mkv"}},   // "Сериалы" of the folder, and the name
    };
    for (const auto& c : cases) {
        SearchIndex index(library);   // each query afresh: none narrows the one before
        EXPECT_EQ(namesOf(library, index.find(QString::fromUtf8(c.query))), c.found) << c.query;
    }
}

// A library the size of a test that a search must follow through every kind of change.
struct Changing {
    QStringList library;
    QRandomGenerator random{20260314};
    // Numbers each new name, so no two generated records share a file name, even when their folder
    // and words coincide.
    int made = 0;
    QString newRecord()
    {
        static const char* words[] = {"Pilot", "Café", "Finale", "Série", "Episode", "Road", "Night", "Zebra"};
        // Each folder is one of eight words plus a number from 0 to 3. Many records therefore
        // share folder words, and a query word often matches through the folder alone.
        const QString folder = QString("/m/%1 %2/").arg(words[random.bounded(8)]).arg(random.bounded(4));
        // About one record in five (bounded(5) == 0) gets a pseudonym ending in "pseudonym", which
        // the query "café pseudonym" relies on.
        return record(folder + QString("%1 %2 %3.mkv").arg(words[random.bounded(8)], words[random.bounded(8)]).arg(made++),
                      random.bounded(5) == 0 ? QString(words[random.bounded(8)]) + " pseudonym" : QString());
    }
    // One change as the player makes them: a play's rewrite, a rename, a pseudonym, records gone, new, moved.
    void change()
    {
        // bounded needs a positive bound, so the library must hold at least one row here. The
        // typing loop adds a record whenever fewer than 50 remain.
        const int at = int(random.bounded(int(library.size())));
        switch (random.bounded(7)) {
        case 0: SetRecordField(library, at, Field::Elapsed, QString::number(random.bounded(9999))); break;
        case 1: RewriteRecord(library, at, [&](QStringList& f) { f[Field::FileName] = RecordField(newRecord(), Field::FileName).toString(); }); break;
        case 2: RewriteRecord(library, at, [&](QStringList& f) { f[Field::Pseudonym] = "Zebra crossing"; }); break;
        // Removes 1 to 100 rows starting at at, cut off at the end. With 60 rows, at = 55 and a
        // draw of 99, min(100, 5) removes 5 rows.
        case 3: library.remove(at, qMin(int(random.bounded(100)) + 1, int(library.size()) - at)); break;
        case 4: library << newRecord(); break;
        // A move keeps every record but changes the row of each record between the two places.
        case 5: library.move(at, int(random.bounded(int(library.size())))); break;
        // The count stays the same, but every row after at moves up by one and a new record ends
        // the list.
        case 6: library.removeAt(at); library << newRecord(); break;
        }
    }
};

TEST(LibrarySearch, TypingOnFollowsEveryChangeOfTheLibraryBetweenKeystrokes)
{
    Changing changing;
    for (int i = 0; i < 400; ++i) changing.library << changing.newRecord();
    SearchIndex index(changing.library);
    const QString typed[] = {"zebra", "café pseudonym", "pilot 1", "série night"};
    // Sixty rounds over the four queries, each typed letter by letter, so every prefix is searched
    // right after one change of the library.
    for (int round = 0; round < 60; ++round) {
        const QString& query = typed[round % 4];
        for (int letters = 1; letters <= query.size(); ++letters) {
            // Tops the library up by one record whenever it falls below 50. Even after a removal
            // of up to 100 rows, change() then always has a row to draw.
            if (changing.library.size() < 50) changing.library << changing.newRecord();
            changing.change();
            // follow returns false when it cannot bring the index up to date. The index is then
            // made again from scratch.
            if (!index.follow(changing.library)) index = SearchIndex(changing.library);   // too much changed at once
            const std::vector<int> found = index.find(query.left(letters));
            // A fresh index over the same library is the reference: the followed index must give
            // the same rows in the same order.
            SearchIndex fresh(changing.library);
            ASSERT_EQ(found, fresh.find(query.left(letters))) << "round " << round << ", typed \"" << query.left(letters).toStdString() << "\"";
        }
    }
}

TEST(LibrarySearch, TypingOnFindsTheRecordGivenAPseudonymMeanwhile)
{
    QStringList library = {record("/m/Road/Pilot.mkv"), record("/m/Road/Second.mkv"), record("/m/Sea/Third.mkv")};
    SearchIndex index(library);
    EXPECT_EQ(namesOf(library, index.find(u"pil")), QStringList{"Pilot.mkv"});
    // The third record gains a pseudonym containing "Pilot", and the first gets a rewrite that
    // leaves its searched text alone. follow must take in both.
    RewriteRecord(library, 2, [](QStringList& f) { f[Field::Pseudonym] = "Pilot, the real one"; });
    RewriteRecord(library, 0, [](QStringList& f) { f[Field::Elapsed] = "1200"; });   // the tick's rewrite
    ASSERT_TRUE(index.follow(library));
    // Results come in library order, so Pilot.mkv at row 0 comes before Third.mkv at row 2.
    EXPECT_EQ(namesOf(library, index.find(u"pilo")), (QStringList{"Pilot.mkv", "Third.mkv"}));
    RewriteRecord(library, 0, [](QStringList& f) { f[Field::FileName] = "/m/Road/Renamed.mkv"; });   // a moved file
    library << record("/m/New/Pilot again.mkv");
    ASSERT_TRUE(index.follow(library));
    // The renamed record no longer matches. The appended one does, and it comes after Third.mkv.
    EXPECT_EQ(namesOf(library, index.find(u"pilot")), (QStringList{"Third.mkv", "Pilot again.mkv"}));
}

TEST(LibrarySearch, ALargeLibraryIsIndexedAwayFromTheWindowAndAStopLeavesNothingBehind)
{
    QStringList library;
    for (int i = 0; i < 3000; ++i) library << record(QString("/m/Show %1/Episode %2.mkv").arg(i / 50).arg(i));
    LibrarySearch search;
    // With 3000 records, above madeAtOnce, find returns null while the index is being made and
    // signals ready once it is done.
    search.madeAtOnce = 1000;
    // A query of spaces has no words: an empty result comes back at once, and no build starts.
    const std::vector<int>* none = search.find(library, "   ");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
    EXPECT_FALSE(search.building()) << "nothing to look for needs no index";
    EXPECT_EQ(search.find(library, "episode 2999"), nullptr) << "the index is being made";
    bool ready = false;
    QObject::connect(&search, &LibrarySearch::ready, [&] { ready = true; });
    // Appended after the build has begun. The results after ready must still include it.
    library << record("/m/Late/Episode 2999 again.mkv");   // played while the index was made
    ASSERT_TRUE(waitUntil([&] { return ready; }, 10000));
    const std::vector<int>* found = search.find(library, "episode 2999");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(namesOf(library, *found), (QStringList{"Episode 2999.mkv", "Episode 2999 again.mkv"}));
    // The index is ready by now, so this find is expected to return a result and is not checked
    // for null.
    EXPECT_EQ(namesOf(library, *search.find(library, "again 2999")), QStringList{"Episode 2999 again.mkv"});

    // drop discards the index, so the next find returns null and starts another build.
    search.drop();
    EXPECT_EQ(search.find(library, "show"), nullptr);
    search.drop();   // stopped while it builds: its thread ends, and no late result arrives
    ready = false;
    // Delivers any queued signal, so a ready emitted by the stopped build would set the flag here.
    QCoreApplication::processEvents();
    EXPECT_FALSE(search.building());
    EXPECT_FALSE(ready);
    auto abandoned = std::make_unique<LibrarySearch>();
    // With madeAtOnce at 0, find returns null and a build is still running when the object is
    // reset.
    abandoned->madeAtOnce = 0;
    EXPECT_EQ(abandoned->find(library, "show"), nullptr);
    abandoned.reset();   // destroyed while it builds
}

class SearchResults : public testing::Test {
protected:
    TestPlayer t;
    PlaylistEditor& editor() { return *t.app->playlistEditor; }
    QStringList files()
    {
        QStringList names;
        // The file names of the rows the editor shows, without folders, in row order.
        for (const QString& line : editor().rows()) names << NameOfPath(RecordField(line, Field::FileName).toString());
        return names;
    }
    // The name of the entry currently chosen in CatBox, parsed from the item's text.
    QString shownEntry() { return ParseEntry(editor().CatBox->currentItem()->text()).name; }
    // Reads a field straight from the library, so it shows what a command wrote, not what the list
    // displays.
    QString field(int record, int index) { return SplitRecord(t.state().LibraryList[record])[index]; }
    void SetUp() override
    {
        t.ticks(1);
        for (const char* folder : {"Café", "Road"}) QDir(t.folder.path()).mkpath(folder);
        // Café and Road each hold a Pilot.mkv, so a search for "pilot" lists two rows with the
        // same name.
        for (const char* name : {"Café/Pilot.mkv", "Café/Second.mkv", "Road/Pilot.mkv", "Road/Finale.mkv"})
            paths << t.makeFile(name);
        // In library order: Café/Pilot and Café/Second are in Films, Road/Pilot has no playlist,
        // and Road/Finale has a pseudonym holding "Café". So "cafe" finds three records, through
        // the folder or the pseudonym.
        t.state().LibraryList = {record(paths[0], {}, "Films"), record(paths[1], {}, "Films"), record(paths[2]),
                                 record(paths[3], "Café ending")};
        RewriteRecord(t.state().LibraryList, 1, [](QStringList& f) {
            // Gives Café/Second one chapter, which the chapter list shows when that result is
            // chosen.
            f[Field::Chapters] = QString("000100Intro") + ChapterPosition + "6000" + ChapterEnd;
        });
        t.app->store.entries << EntryLine("Films", "0", "0");
        editor().ShowEntries();
        // Chooses the Films entry just added. The search entry then takes row 4, after it.
        editor().CatBox->setCurrentRow(3);
        editor().CatBoxClicked();
        editor().show();
    }
    // Key clicks go through the line edit like real typing, so the edit reacts after each letter.
    void type(const QString& text) { QTest::keyClicks(editor().searchEdit, text); }
    // The four film paths, in the library's order.
    QStringList paths;
};

TEST_F(SearchResults, TypingListsTheWholeLibrarysMatchesUnderTheirOwnEntry)
{
    editor().searchLibraryAction->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    EXPECT_TRUE(editor().searchPanel->isVisible());
    EXPECT_TRUE(editor().searchEdit->hasFocus());
    EXPECT_EQ(shownEntry(), "Films") << "nothing typed: the list stays";
    EXPECT_EQ(ParseEntry(editor().CatBox->item(editor().searchRow())->text()).name, "Search Results");
    EXPECT_EQ(editor().searchRow(), 4) << "after the folder's entries";

    type("cafe");
    EXPECT_EQ(shownEntry(), "Search Results");
    EXPECT_EQ(files(), (QStringList{"Pilot.mkv", "Second.mkv", "Finale.mkv"})) << "folders and pseudonyms, in the library's order";
    EXPECT_EQ(editor().searchCountLabel->text(), "3");
    EXPECT_EQ(editor().itemIndex(), 0);
    // Typing appends to the query: "cafe pil" keeps only Café/Pilot.
    type(" pil");
    EXPECT_EQ(files(), QStringList{"Pilot.mkv"});
    EXPECT_EQ(RecordField(editor().rows()[0], Field::FileName), paths[0]);
    // "cafe pilx" matches nothing, and the count reads "None".
    type("x");
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(editor().searchCountLabel->text(), "None");
    // setText replaces the whole query at once. Emptying it clears both the rows and the count.
    editor().searchEdit->setText("finale");
    editor().searchEdit->setText("");
    EXPECT_TRUE(files().isEmpty()) << "an empty query shows nothing";
    EXPECT_EQ(editor().searchCountLabel->text(), "");
}

TEST_F(SearchResults, ManyResultsAreCountedAtOnceAndListedWhenTheTypingPauses)
{
    // Up to two rows are listed at once. With more, the count updates at once but the rows wait
    // for a pause in typing.
    editor().searchRowsAtOnce = 2;
    editor().showLibrarySearch();
    editor().searchEdit->setText("pilot");
    EXPECT_EQ(files(), (QStringList{"Pilot.mkv", "Pilot.mkv"})) << "few: listed at once";
    editor().searchEdit->setText("mkv");
    EXPECT_EQ(editor().searchCountLabel->text(), "4");
    EXPECT_EQ(files().size(), 2) << "many: the list waits";
    // The four rows appear once typing pauses, within two seconds.
    ASSERT_TRUE(waitUntil([&] { return files().size() == 4; }, 2000));
    editor().searchEdit->setText("pilot");
    // "pilot" lists two rows at once. "mk" finds four, whose listing would wait, but Enter lists
    // them first and then plays the first row, paths[0].
    editor().searchEdit->setText("mk");
    QTest::keyClick(editor().searchEdit, Qt::Key_Return);
    EXPECT_EQ(files().size(), 4) << "Enter lists what was typed before it plays";
    EXPECT_EQ(t.state().PendingFile, paths[0]);
    // A query with four results starts the wait, and another entry is chosen before the wait ends.
    editor().searchEdit->setText("mkv ");
    editor().CatBox->setCurrentRow(3);   // another entry chosen during the pause
    editor().CatBoxClicked();
    QTest::qWait(300);
    EXPECT_EQ(shownEntry(), "Films") << "the pause does not take the list back";
}

TEST_F(SearchResults, EnterPlaysTheChosenResultAndTheRowsTakeTheUsualCommands)
{
    editor().showLibrarySearch();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    editor().searchEdit->setText("pilot");
    // Down in the edit box moves the chosen result from 0 to 1. Up brings it back to 0, so Enter
    // plays paths[0].
    QTest::keyClick(editor().searchEdit, Qt::Key_Down);
    EXPECT_EQ(editor().itemIndex(), 1) << "the arrows choose among the results from the box";
    QTest::keyClick(editor().searchEdit, Qt::Key_Up);
    QTest::keyClick(editor().searchEdit, Qt::Key_Return);
    EXPECT_EQ(t.state().PendingFile, paths[0]);
    t.ticks(7);
    ASSERT_TRUE(t.state().FileLoaded);
    EXPECT_EQ(t.state().CurrentFile, paths[0]);
    EXPECT_EQ(shownEntry(), "Search Results") << "the results stay listed through the play";
    EXPECT_EQ(files(), (QStringList{"Pilot.mkv", "Pilot.mkv"}));

    editor().setItemIndex(1);
    // Result row 1 is Road/Pilot, which is library record 2. The pin lands on that record, not on
    // record 0.
    editor().selectRows({1});
    t.state().AspectMode = 1;
    editor().pinAspectOrZoomToSelected(false);
    EXPECT_EQ(field(2, Field::AspectPin), "1");
    EXPECT_EQ(field(0, Field::AspectPin), "");
    EXPECT_EQ(shownEntry(), "Search Results");
    EXPECT_EQ(editor().selectedRows(), QList<int>{1});
    editor().fileListMenuAboutToShow();
    EXPECT_FALSE(editor().removeSelectedAction->isEnabled()) << "the results are no list to remove from";
    // Remove is disabled in the menu, and calling it directly still leaves both rows.
    editor().removeSelectedFiles();
    EXPECT_EQ(files().size(), 2);
    // Queueing takes the selected result, Road/Pilot, which is paths[2].
    editor().queueSelectedFiles(false);
    EXPECT_EQ(t.state().QueuedList.size(), 1);
    EXPECT_EQ(RecordField(t.state().QueuedList[0], Field::FileName), paths[2]);

    // One result, Café/Second, whose single chapter the chapter panel then lists.
    editor().searchEdit->setText("second");
    editor().setItemIndex(0);
    editor().FileBoxClicked();
    EXPECT_TRUE(editor().ChapPanel->isVisibleTo(&editor())) << "a result's chapters are listed";
    EXPECT_EQ(editor().ChapBox->count(), 1);
    editor().FileBoxDoubleClicked();
    EXPECT_EQ(t.state().PendingFile, paths[1]);
    // Dropping files onto the results is refused with an info message.
    editor().filesDropped({paths[3]});
    EXPECT_TRUE(t.dialogs.infos.last().contains("Cannot drop files to this category")) << t.dialogs.infos.last().toStdString();
}

TEST_F(SearchResults, EscClosesTheBoxAndAnEmptiedSearchGivesTheListBack)
{
    editor().showLibrarySearch();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    editor().searchEdit->setText("road");
    // Esc hides the box but keeps "Search Results" chosen, with its rows.
    QTest::keyClick(editor().searchEdit, Qt::Key_Escape);
    EXPECT_FALSE(editor().searchPanel->isVisible());
    EXPECT_EQ(shownEntry(), "Search Results") << "the results stay for the commands";
    // After a new entry is added and the entries are rebuilt, the search entry must still be there
    // and still be chosen.
    t.app->store.entries << EntryLine("More", "0", "0");
    editor().ShowEntries();   // the folder's entries listed again
    EXPECT_EQ(shownEntry(), "Search Results");
    editor().CatBox->setCurrentRow(0);
    editor().CatBoxClicked();
    // Choosing another entry and then the search entry again runs "road" once more, giving
    // Road/Pilot and Road/Finale.
    editor().CatBox->setCurrentRow(editor().searchRow());
    editor().CatBoxClicked();
    EXPECT_EQ(files(), (QStringList{"Pilot.mkv", "Finale.mkv"})) << "the entry lists the query's results again";

    // A double-click on the search entry reopens the box with the old query selected.
    editor().CatBoxDoubleClicked(editor().searchRow());
    EXPECT_TRUE(editor().searchPanel->isVisible()) << "a double-click on the entry opens the box, not a rename";
    EXPECT_EQ(editor().searchEdit->selectedText(), "road");
    editor().searchEdit->clear();
    // Closing with an empty query removes the search entry. Five entries remain, "More" included,
    // and Films, the entry chosen before the search, is shown again.
    editor().closeLibrarySearch();
    EXPECT_EQ(editor().searchRow(), -1);
    EXPECT_EQ(editor().CatBox->count(), 5);
    EXPECT_EQ(shownEntry(), "Films") << "the entry shown before the search";
    EXPECT_EQ(files(), (QStringList{"Pilot.mkv", "Second.mkv"}));

    editor().showLibrarySearch();
    editor().searchEdit->setText("finale");
    // Saving while results are shown writes "0" as the eleventh config line (value(10)), the value
    // the message gives for History.
    t.app->mainWindow->SaveConfig();
    EXPECT_EQ(readTextLines(t.state().DataFolder + "config").value(10), "0") << "the next start shows History, not the results";
    // Delete on the search entry ends the search without showing any dialog.
    editor().deleteEntry();   // Delete on "Search Results" ends the search
    EXPECT_EQ(editor().searchRow(), -1);
    EXPECT_TRUE(t.dialogs.infos.isEmpty());
}

} // namespace
