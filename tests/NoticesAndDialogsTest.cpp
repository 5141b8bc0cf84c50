// The passing notice and the program's own dialogs, answered by simulated keys.
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "app/message/InputBox.h"
#include "app/message/MessageDialog.h"
#include "platform/PictureButton.h"
#include "platform/ShadowLabel.h"
#include "support/ScriptedServices.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

void press(QWidget* target, int key, const QString& text = {})
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
}

class Notices : public testing::Test {
protected:
    TestPlayer t;
    MainWindow& form() { return *t.app->mainWindow; }
    MessageDialog& message() { return t.app->messageDialog(); }
};

TEST_F(Notices, FlashSitsThirtyPixelsInFromTheRightEdgeBelowThePictureTop)
{
    form().setGeometry(100, 50, 714, 408);
    form().Flash("Volume 50%");
    const NoticeWindow& notice = *t.app->noticeWindow;
    const int width = notice.FlashLabel->sizeHint().width() + 20;
    EXPECT_TRUE(notice.isVisible());
    EXPECT_EQ(notice.geometry(), QRect(100 + 714 - width - 30, 50 + 25 + 30, width, 21));
    EXPECT_EQ(t.state().NoticeAge, 0);
}

TEST_F(Notices, LongFlashOnANarrowWindowKeepsItsRightEnd)
{
    form().setGeometry(100, 50, 300, 408);
    form().Flash(QString("A very long notice that cannot fit in a narrow window at all, end"));
    const NoticeWindow& notice = *t.app->noticeWindow;
    EXPECT_EQ(notice.width(), 300 - 40);
    EXPECT_EQ(notice.x(), 100 + 300 - 260 - 30);
    EXPECT_EQ(notice.FlashLabel->geometry().right(), notice.width() - 1) << "the label hugs the right edge";
    EXPECT_LT(notice.FlashLabel->x(), 0) << "the text's left part is cut";
}

// Shows the dialog as exec would, presses the key and returns whether it closed.
bool answerWithKey(QDialog& dialog, int key, const QString& text)
{
    dialog.show();
    press(&dialog, key, text);
    const bool closed = !dialog.isVisible();
    dialog.hide();
    return closed;
}

TEST_F(Notices, MessageKeysAnswerYesOrNoAndEscapeDoesNothing)
{
    struct Case { int key; QString text; bool closes, yes; };
    const Case cases[] = {{Qt::Key_Return, "\r", true, true}, {Qt::Key_Y, "y", true, true},
                          {Qt::Key_N, "n", true, false},     {Qt::Key_Escape, "", false, false}};
    for (const Case& c : cases) {
        bool closed = false;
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
        dialog.close();
        return dialog.result();
    };
    EXPECT_FALSE(form().MsgDlg("Really?", "Sure?"));
}

TEST_F(Notices, MessageButtonsAnswer)
{
    t.dialogs.answer = [this](QDialog& dialog) {
        dialog.show();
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
        buttonsShown = message().yesButton->isVisible() || message().noButton->isVisible() || message().questionIcon->isVisible();
        caption = dialog.windowTitle();
        press(&dialog, Qt::Key_Return, "\r");
        return dialog.result();
    };
    EXPECT_TRUE(form().MsgDlg("#Some text", "About this player."));
    EXPECT_FALSE(buttonsShown);
    EXPECT_EQ(caption, "About Moravelle..");
    EXPECT_EQ(message().QuestionLabel->text(), "Some text");
    form().MsgDlg("#" + QString(200, 'x'), "");
    EXPECT_EQ(message().QuestionLabel->text().size(), 150);
    form().MsgDlg("Question", "Body");
    EXPECT_EQ(caption, "Confirmation..");
    EXPECT_TRUE(buttonsShown);
}

TEST_F(Notices, TheProgramsNameIsDrawnInAFaceForTextNeverInSymbols)
{
    const QString family = QFontInfo(message().logoLabel->font()).family();
    EXPECT_FALSE(QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol)) << family.toStdString();
}

TEST_F(Notices, MessageHeightFollowsTheBody)
{
    t.dialogs.answer = [](QDialog&) { return 0; };
    form().MsgDlg("Q", "one line");
    const int shortHeight = message().height();
    EXPECT_EQ(shortHeight, message().StatementLabel->height() + 132);
    form().MsgDlg("Q", QString("many words ").repeated(60));
    EXPECT_GT(message().height(), shortHeight);
    EXPECT_EQ(message().StatementLabel->width(), 401);
}

TEST_F(Notices, AskLineReturnsTheTextOnEnterAndMinusOneOnClose)
{
    InputBox& form8 = *t.app->inputBox;
    t.dialogs.answer = [&](QDialog& dialog) {
        dialog.show();
        form8.answerEdit->setText("My pseudonym");
        press(form8.answerEdit, Qt::Key_Return, "\r");
        return dialog.result();
    };
    EXPECT_EQ(AskLine(form8, t.dialogs, "Pseudonym", "Name this file:", "old"), "My pseudonym");

    bool openAfterEscape = false;
    t.dialogs.answer = [&](QDialog& dialog) {
        dialog.show();
        press(&dialog, Qt::Key_Escape);
        openAfterEscape = dialog.isVisible();
        dialog.close();
        return dialog.result();
    };
    EXPECT_EQ(AskLine(form8, t.dialogs, "Pseudonym", "Name this file:", "old"), "-1");
    EXPECT_TRUE(openAfterEscape);
    EXPECT_EQ(form8.windowTitle(), "Pseudonym");
    EXPECT_EQ(form8.answerEdit->text(), "old");
}

} // namespace
