// The passing notice and the program's own dialogs, answered by simulated keys.
#include "app/MainWindow.h"
#include "app/PlaylistEditor.h"
#include "app/SubtitleWindow.h"
#include "app/flash/NoticeWindow.h"
#include "app/message/InputBox.h"
#include "app/message/MessageDialog.h"
#include "platform/Hints.h"
#include "platform/PictureButton.h"
#include "platform/ShadowLabel.h"
#include "support/ScriptedServices.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// Sends only a key press, synchronously, with no release; the text argument is what handlers that
// read the typed character see, for example "y" for Key_Y.
void press(QWidget* target, int key, const QString& text = {})
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
}

// Fixture with a fresh player, its main window and the message dialog the window uses for MsgDlg.
class Notices : public testing::Test {
protected:
    TestPlayer t;
    MainWindow& form() { return *t.app->mainWindow; }
    MessageDialog& message() { return t.app->messageDialog(); }
};

TEST_F(Notices, FlashSitsThirtyPixelsInFromTheRightEdgeBelowThePictureTop)
{
    // The window is placed at x 100, y 50 with a size of 714 by 408, so the notice's place can be
    // worked out from these numbers.
    form().setGeometry(100, 50, 714, 408);
    form().Flash("Volume 50%");
    const NoticeWindow& notice = *t.app->noticeWindow;
    // The notice window is the label's preferred width plus 20.
    const int width = notice.FlashLabel->sizeHint().width() + 20;
    EXPECT_TRUE(notice.isVisible());
    // Right edge 30 in from the window's right edge and top at 50 + 25 + 30 = 105, height 21; for
    // a width of 120 that puts x at 100 + 714 - 120 - 30 = 664.
    EXPECT_EQ(notice.geometry(), QRect(100 + 714 - width - 30, 50 + 25 + 30, width, 21));
    // A fresh flash resets the notice's age counter to zero.
    EXPECT_EQ(t.state().NoticeAge, 0);
}

TEST_F(Notices, LongFlashOnANarrowWindowKeepsItsRightEnd)
{
    // Only 300 wide, so the long text cannot fit in the notice.
    form().setGeometry(100, 50, 300, 408);
    form().Flash(QString("A very long notice that cannot fit in a narrow window at all, end"));
    const NoticeWindow& notice = *t.app->noticeWindow;
    // The notice is capped at the window width less 40, here 260, which gives x = 100 + 300 - 260
    // - 30 = 110.
    EXPECT_EQ(notice.width(), 300 - 40);
    EXPECT_EQ(notice.x(), 100 + 300 - 260 - 30);
    // The label keeps its full width and is pinned to the notice's right edge, so a negative x
    // trims the start of the text while its end stays readable.
    EXPECT_EQ(notice.FlashLabel->geometry().right(), notice.width() - 1) << "the label hugs the right edge";
    EXPECT_LT(notice.FlashLabel->x(), 0) << "the text's left part is cut";
}

// The label as it paints itself, on a see-through ground.
QImage drawnPixels(ShadowLabel& label)
{
    // Premultiplied ARGB filled with transparent pixels, so any alpha above zero afterwards is a
    // pixel the label painted.
    QImage image(label.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Rendering with DrawChildren but no DrawWindowBackground leaves the widget's ground out of
    // the image.
    label.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

TEST_F(Notices, ShadowedTextIsOneLayoutDrawnTwiceAndTheCutFollowsItExactly)
{
    form().Flash("Skip Forward: 00:20");
    // The subtitle and outline labels get two lines of text and a shadow mode, so they have a size
    // and something to draw.
    t.app->subtitleWindow->showText("Two lines of the film's\nsubtitles, Wide and narrow", 2, false);
    t.app->subtitleWindow->applyShadowMode(5);
    ShadowLabel* overlay = form().TimeLeftLabel;
    overlay->setText("01:23:45");
    // The overlay is resized to its size hint so the label is not empty and fits its text.
    overlay->resize(overlay->sizeHint());
    struct Case { const char* name; ShadowLabel* label; };
    const Case cases[] = {{"notice", t.app->noticeWindow->FlashLabel},
                          {"subtitle", t.app->subtitleWindow->subtitleLabel},
                          {"subtitle outline", t.app->subtitleWindow->outlineLabel},
                          {"remaining time", overlay}};
    for (const Case& c : cases) {
        ShadowLabel& label = *c.label;
        ASSERT_FALSE(label.size().isEmpty()) << c.name;
        // Without a compositor the window is cut to coverage(): a pixel let through but not
        // painted shows black, a painted one cut off is lost.
        const QImage drawn = drawnPixels(label);
        // coverage() is a bitmap; after conversion a let-through pixel equals the rgb of
        // Qt::color1, and the image must match the drawing's size.
        const QImage cut = label.coverage().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(cut.size(), drawn.size()) << c.name;
        int painted = 0, mismatched = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const bool isPainted = qAlpha(drawn.pixel(x, y)) > 0;
                const bool isLetThrough = cut.pixel(x, y) == QColor(Qt::color1).rgb();
                painted += isPainted;
                // A pixel counts as a mismatch when it is painted but cut away, or let through but
                // left unpainted.
                mismatched += isPainted != isLetThrough;
            }
        // Over 100 painted pixels proves the label really drew something, so zero mismatches is
        // not an empty check.
        EXPECT_GT(painted, 100) << c.name;
        EXPECT_EQ(mismatched, 0) << c.name << ": pixels where the cut and the drawing disagree";

        // In pure red on a pure blue shadow, the blue wherever no red covers it is the red moved by the offset.
        const QColor text = label.textColor();
        const QPoint offset = label.shadowOffset();
        // The shadow keeps its offset and only the colours change, so red can only come from text
        // and blue only from shadow.
        label.setTextColor(QColor(255, 0, 0));
        label.setShadow(QColor(0, 0, 255), offset);
        const QImage twoColours = drawnPixels(label);
        int shadowPixels = 0, misplaced = 0;
        for (int y = 0; y < twoColours.height(); ++y)
            for (int x = 0; x < twoColours.width(); ++x) {
                const QPoint from = QPoint(x, y) - offset;
                // Pixels under red text hide the shadow, and pixels whose source would lie outside
                // the image cannot be compared, so both are skipped.
                if (qRed(twoColours.pixel(x, y)) > 0 || !twoColours.rect().contains(from)) continue;
                const int shadow = qBlue(twoColours.pixel(x, y)), textThere = qRed(twoColours.pixel(from));
                shadowPixels += shadow > 0;
                // With an offset of (2, 2), a blue value of 255 at (10, 10) needs a red value of
                // 255 at (8, 8); any other value counts as misplaced.
                misplaced += shadow != textThere;
            }
        // The text colour comes back as it was, and the shadow is put back as black with the same
        // offset.
        label.setTextColor(text);
        label.setShadow(Qt::black, offset);
        EXPECT_GT(shadowPixels, 20) << c.name;
        EXPECT_EQ(misplaced, 0) << c.name << ": shadow pixels that are not the text's own, moved";
    }
}

// The hint window on show, drawn as the user sees it; null when no hint shows.
QWidget* shownHint()
{
    // Qt's tooltip window is a top-level widget of class QTipLabel, found here by class name
    // rather than through a public type.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("QTipLabel") && window->isVisible()) return window;
    return nullptr;
}

TEST_F(Notices, HintsAskForFortyTwoSecondsAndShowBlackOnCream)
{
    PlaylistEditor& editor = *t.app->playlistEditor;
    editor.CatBox->resize(200, 100);
    // Over the list's icon column the list itself takes the hint; the event reaches the inner viewport first.
    QMouseEvent overIcons(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(editor.CatBox->viewport(), &overIcons);
    struct Case { const char* name; QWidget* pointed; QWidget* holder; };
    // pointed is the widget that gets the event and holder the one whose toolTip and duration are
    // expected; for the playlist list the viewport is pointed at but CatBox holds the hint.
    const Case cases[] = {{"title label", form().programNameLabel, form().programNameLabel},
                          {"button", form().lockButton, form().lockButton},
                          {"playlist list", editor.CatBox->viewport(), editor.CatBox}};
    for (const Case& c : cases) {
        ASSERT_FALSE(c.holder->toolTip().isEmpty()) << c.name;
        // Any earlier tip is hidden first, so shownHint can only find the one this case brings up.
        QToolTip::hideText();
        // A ToolTip help event at local (5, 5), with the global point mapped from the same widget,
        // is what Qt sends when the pointer rests there.
        QHelpEvent ask(QEvent::ToolTip, QPoint(5, 5), c.pointed->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(c.pointed, &ask);
        EXPECT_EQ(c.holder->toolTipDuration(), HintDuration) << c.name;
        EXPECT_EQ(QToolTip::text(), c.holder->toolTip()) << c.name;
        QWidget* hint = shownHint();
        ASSERT_NE(hint, nullptr) << c.name;
        const QImage drawn = hint->grab().toImage();
        // Inside the frame: the ground is cream and the darkest pixel is the text's black.
        EXPECT_EQ(QColor(drawn.pixel(2, 2)), HintColour) << c.name;
        int darkest = 255;
        // The two-pixel border is left out of the scan so the frame lines cannot pass for text.
        for (int y = 2; y < drawn.height() - 2; ++y)
            for (int x = 2; x < drawn.width() - 2; ++x) darkest = qMin(darkest, qGray(drawn.pixel(x, y)));
        // A grey value below 60 somewhere inside shows dark text on the light ground.
        EXPECT_LT(darkest, 60) << c.name << ": the text does not stand out from the cream";
    }
    QToolTip::hideText();
}

// Shows the dialog as exec would, presses the key and returns whether it closed.
bool answerWithKey(QDialog& dialog, int key, const QString& text)
{
    // The dialog is shown without a nested loop; it counts as closed if the key hid it, and hide()
    // afterwards leaves it hidden for the next case.
    dialog.show();
    press(&dialog, key, text);
    const bool closed = !dialog.isVisible();
    dialog.hide();
    return closed;
}

TEST_F(Notices, MessageKeysAnswerYesOrNoAndEscapeDoesNothing)
{
    // For each key: the character it types, whether it closes the dialog and the answer MsgDlg
    // should give; Escape leaves the dialog open and the answer is no.
    struct Case { int key; QString text; bool closes, yes; };
    const Case cases[] = {{Qt::Key_Return, "\r", true, true}, {Qt::Key_Y, "y", true, true},
                          {Qt::Key_N, "n", true, false},     {Qt::Key_Escape, "", false, false}};
    for (const Case& c : cases) {
        bool closed = false;
        // t.dialogs.answer stands in for exec: it gets the dialog and returns its result code as
        // exec would.
        t.dialogs.answer = [&](QDialog& dialog) {
            closed = answerWithKey(dialog, c.key, c.text);
            return dialog.result();
        };
        EXPECT_EQ(form().MsgDlg("Delete the file?", "It goes for good."), c.yes) << c.key;
        EXPECT_EQ(closed, c.closes) << c.key;
    }
}

TEST_F(Notices, MessageCloseBoxAnswersNo)
{
    t.dialogs.answer = [](QDialog& dialog) {
        dialog.show();
        // Closing a shown QDialog rejects it, so its result is Rejected and MsgDlg answers no.
        dialog.close();
        return dialog.result();
    };
    EXPECT_FALSE(form().MsgDlg("Really?", "Sure?"));
}

TEST_F(Notices, MessageButtonsAnswer)
{
    t.dialogs.answer = [this](QDialog& dialog) {
        dialog.show();
        // The clicked signal is emitted directly, so the dialog's handler runs without any mouse
        // event.
        emit message().yesButton->clicked();
        return dialog.result();
    };
    EXPECT_TRUE(form().MsgDlg("Really?", "Sure?"));
    t.dialogs.answer = [this](QDialog& dialog) {
        dialog.show();
        emit message().noButton->clicked();
        return dialog.result();
    };
    EXPECT_FALSE(form().MsgDlg("Really?", "Sure?"));
}

TEST_F(Notices, InformationModeHidesButtonsAndCutsTo150Characters)
{
    bool buttonsShown = true;
    QString caption;
    t.dialogs.answer = [&](QDialog& dialog) {
        dialog.show();
        // Read while the dialog is shown: in information mode the yes and no buttons and the
        // question icon must all be hidden.
        buttonsShown = message().yesButton->isVisible() || message().noButton->isVisible() || message().questionIcon->isVisible();
        caption = dialog.windowTitle();
        press(&dialog, Qt::Key_Return, "\r");
        return dialog.result();
    };
    // A leading "#" selects information mode, and it is dropped from the label's text.
    EXPECT_TRUE(form().MsgDlg("#Some text", "About this player."));
    EXPECT_FALSE(buttonsShown);
    EXPECT_EQ(caption, "About Moravelle..");
    EXPECT_EQ(message().QuestionLabel->text(), "Some text");
    // "#" and 200 characters come out as exactly 150 characters in the label.
    form().MsgDlg("#" + QString(200, 'x'), "");
    EXPECT_EQ(message().QuestionLabel->text().size(), 150);
    // A question without "#" brings back the buttons and the "Confirmation.." caption; the same
    // answer function presses Return.
    form().MsgDlg("Question", "Body");
    EXPECT_EQ(caption, "Confirmation..");
    EXPECT_TRUE(buttonsShown);
}

TEST_F(Notices, TheProgramsNameIsDrawnInAFaceForTextNeverInSymbols)
{
    // QFontInfo gives the family actually resolved for the label, not just the family that was
    // asked for.
    const QString family = QFontInfo(message().logoLabel->font()).family();
    EXPECT_FALSE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)) << family.toStdString();
}

TEST_F(Notices, MessageHeightFollowsTheBody)
{
    // The answer returns 0 without showing the dialog; the sizes checked are the ones MsgDlg set
    // before asking.
    t.dialogs.answer = [](QDialog&) { return 0; };
    form().MsgDlg("Q", "one line");
    const int shortHeight = message().height();
    // A one-line body makes the dialog the statement label's height plus 132.
    EXPECT_EQ(shortHeight, message().StatementLabel->height() + 132);
    form().MsgDlg("Q", QString("many words ").repeated(60));
    EXPECT_GT(message().height(), shortHeight);
    // The statement label keeps a width of 401 while the dialog grows taller for the long body.
    EXPECT_EQ(message().StatementLabel->width(), 401);
}

TEST_F(Notices, AskLineReturnsTheTextOnEnterAndMinusOneOnClose)
{
    InputBox& form8 = *t.app->inputBox;
    t.dialogs.answer = [&](QDialog& dialog) {
        dialog.show();
        // The typed text is set and Return is pressed in the edit, which accepts the dialog, so
        // AskLine returns that text.
        form8.answerEdit->setText("My pseudonym");
        press(form8.answerEdit, Qt::Key_Return, "\r");
        return dialog.result();
    };
    EXPECT_EQ(AskLine(form8, t.dialogs, "Pseudonym", "Name this file:", "old"), "My pseudonym");

    bool openAfterEscape = false;
    t.dialogs.answer = [&](QDialog& dialog) {
        dialog.show();
        // Escape does not close the input box; it is then closed by hand, which rejects it, and
        // AskLine answers "-1".
        press(&dialog, Qt::Key_Escape);
        openAfterEscape = dialog.isVisible();
        dialog.close();
        return dialog.result();
    };
    EXPECT_EQ(AskLine(form8, t.dialogs, "Pseudonym", "Name this file:", "old"), "-1");
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(form8.windowTitle(), "Pseudonym");
    // The edit shows the "old" default from this call again even though the previous call accepted
    // a different text.
    EXPECT_EQ(form8.answerEdit->text(), "old");
}

} // namespace
