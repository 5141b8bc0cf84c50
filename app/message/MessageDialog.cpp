/*
 * Builds the Yes/No dialog with hand-placed children: a question icon and a drawn speaker picture
 * on the left, the question and a wrapped statement to their right, and two picture buttons and a
 * shadowed logo along the bottom. prepare must run before each showing, because it switches
 * between the question look and the information look and sets the height from the statement.
 * resizeEvent then pins the buttons and logo to the bottom edge. Answer is reset to 0 on every
 * showing and set by answer, which also ends the dialog with that value.
 */
#include "app/message/MessageDialog.h"
#include "platform/KeyboardAccess.h"
#include "platform/PictureButton.h"
#include "platform/ShadowLabel.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>

namespace {

QFont arial(int pixels)
{
    QFont font("Arial");
    font.setPixelSize(pixels);
    return font;
}

// A 32 by 48 picture drawn at run time: a dark red rounded body with a large and a small light
// circle.
QPixmap speakerPicture()
{
    QPixmap picture(32, 48);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(128, 0, 0));
    painter.drawRoundedRect(QRectF(6, 4, 20, 40), 4, 4);
    painter.setBrush(QColor(230, 230, 230));
    painter.drawEllipse(QPointF(16, 30), 7, 7);
    painter.drawEllipse(QPointF(16, 13), 4, 4);
    return picture;
}

// Impact where it is installed, else a heavy sans: fontconfig answers a family it lacks with
// whatever it aliases, which for Impact can be a symbol font that draws the name as dingbats.
QFont logoFont()
{
    QFont font;
    if (QFontDatabase::writingSystems("Impact").contains(QFontDatabase::Latin)) font.setFamily("Impact");
    else font.setWeight(QFont::Black);
    font.setPixelSize(21);
    return font;
}

} // namespace

MessageDialog::MessageDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("messageDialog");
    setWindowTitle("Confirmation..");
    // Only a starting size; prepare sets the height for each text.
    setFixedSize(528, 191);

    questionIcon = new QLabel(this);
    questionIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    questionIcon->setGeometry(12, 12, 32, 32);
    decorationImage = new QLabel(this);
    decorationImage->setPixmap(speakerPicture());
    decorationImage->setGeometry(12, 56, 32, 48);

    QuestionLabel = new QLabel(this);
    QuestionLabel->setFont(arial(12));
    QuestionLabel->setGeometry(52, 14, 469, 17);
    StatementLabel = new QLabel(this);
    StatementLabel->setFont(arial(12));
    StatementLabel->setWordWrap(true);
    StatementLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only moved here, because prepare sets the statement's width and height.
    StatementLabel->move(52, 40);

    yesButton = new PictureButton(this);
    yesButton->setLooks(drawButtonFace("Yes", {89, 26}, false), drawButtonFace("Yes", {89, 26}, true));
    noButton = new PictureButton(this);
    noButton->setLooks(drawButtonFace("No", {89, 26}, false), drawButtonFace("No", {89, 26}, true));
    // A click and the keyboard access set up by MakePressable both lead to the same answer call.
    connect(yesButton, &PictureButton::clicked, this, [this] { answer(true); });
    connect(noButton, &PictureButton::clicked, this, [this] { answer(false); });
    MakePressable(yesButton, "Yes", [this] { answer(true); });
    MakePressable(noButton, "No", [this] { answer(false); });

    logoLabel = new ShadowLabel(this);
    logoLabel->setFont(logoFont());
    logoLabel->setTextColor(QColor(128, 0, 0));
    logoLabel->setShadow(Qt::lightGray, {2, 2});
    logoLabel->setText("Moravelle Media Player");
}

void MessageDialog::prepare(const QString& q, const QString& t)
{
    QString question = q;
    const bool information = question.startsWith('#');
    // A leading '#' marks information: it is dropped, the question is cut to 150 characters, and
    // Yes, No and the icon are hidden, so "#About" shows "About".
    if (information) question = question.mid(1, 150);
    yesButton->setVisible(!information);
    noButton->setVisible(!information);
    questionIcon->setVisible(!information);
    setWindowTitle(information ? "About Moravelle.." : "Confirmation..");
    QuestionLabel->setText(question);
    StatementLabel->setFixedWidth(401);
    StatementLabel->setText(t);
    // The statement gets its wrapped height at 401 pixels and the dialog adds 132; a statement of
    // 51 pixels makes the dialog 183 high, and the resize re-places the buttons.
    StatementLabel->setFixedHeight(StatementLabel->heightForWidth(401));
    setFixedSize(528, StatementLabel->height() + 132);
}

void MessageDialog::resizeEvent(QResizeEvent*)
{
    // No sits 12 pixels from the right and bottom and Yes 10 pixels to its left: at 528 by 191, No
    // is at 427,153 and Yes at 328.
    noButton->setGeometry(width() - 89 - 12, height() - 26 - 12, 89, 26);
    yesButton->setGeometry(noButton->x() - 89 - 10, noButton->y(), 89, 26);
    const QSize caption = logoLabel->sizeHint();
    // The logo is drawn at its own size hint, 12 pixels from the left and 8 above the bottom edge.
    logoLabel->setGeometry(12, height() - caption.height() - 8, caption.width(), caption.height());
}

void MessageDialog::showEvent(QShowEvent* event)
{
    // Cleared so that an answer from an earlier showing is not read as this one's.
    Answer = 0;
    QDialog::showEvent(event);
}

void MessageDialog::answer(bool yes)
{
    Answer = yes ? 1 : 0;
    // exec returns 1 for Yes and 0 for No, the same values as QDialog::Accepted and
    // QDialog::Rejected.
    done(Answer);
}

void MessageDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // Y, Return and Enter all mean Yes, and the base handler is never called.
    case Qt::Key_Y: answer(true); break;
    case Qt::Key_N: answer(false); break;
    default: break;   // Escape included: only an answer closes the dialog
    }
}
