/*
 * Shows a panel centred over the picture area. There the user ticks the file extensions to
 * associate with the player and adds or deletes video and audio extensions. The extension lists
 * and the last selection live in the shared player state. buildExtensionBoxes turns them into
 * check boxes through LayOutExtensionBoxes, and each edit changes the state first and then
 * rebuilds the boxes. Associate writes the ticked extensions to a request file in the data folder
 * and runs a helper program on it. The helper's outcome is reported when it exits.
 */
#include "app/AssociationPanel.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "desktop/Associations.h"
#include "platform/Dialogs.h"
#include "platform/Shell.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>

namespace {
// The helper program that registers the file types, built and installed beside the player.
const QString HelperName = QStringLiteral("moravelle-filetypes");
} // namespace

AssociationPanel::AssociationPanel(Moravelle& app, QWidget* pictureArea) : QFrame(pictureArea), app_(app)
{
    setObjectName("associationPanel");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette standard = QApplication::palette();
    standard.setResolveMask(~QPalette::ResolveMask(0));   // every role its own, not the picture area's black
    setPalette(standard);
    setAutoFillBackground(true);
    setFixedSize(222, 232);
    // Buttons stack in the left column 31 pixels apart: row 6 lands at y = 5 + 186 = 191, with its
    // bottom at 215 inside the 232-pixel panel.
    auto button = [this](const QString& name, const QString& caption, int row) {
        auto made = new QPushButton(caption, this);
        made->setObjectName(name);
        made->setGeometry(5, 5 + row * 31, 80, 24);
        return made;
    };
    selectAllButton = button("selectAllButton", "Select All", 0);
    selectNoneButton = button("selectNoneButton", "Select None", 1);
    addVideoExtensionButton = button("addVideoExtensionButton", "Add Video", 2);
    addAudioExtensionButton = button("addAudioExtensionButton", "Add Audio", 3);
    deleteExtensionsButton = button("deleteExtensionsButton", "Del Selected", 4);
    associateButton = button("associateButton", "Associate", 5);
    cancelAssociationButton = button("cancelAssociationButton", "Cancel", 6);
    connect(selectAllButton, &QPushButton::clicked, this, [this] { selectAllOrNoneClicked(true); });
    connect(selectNoneButton, &QPushButton::clicked, this, [this] { selectAllOrNoneClicked(false); });
    connect(addVideoExtensionButton, &QPushButton::clicked, this, &AssociationPanel::addVideoExtensionButtonClicked);
    connect(addAudioExtensionButton, &QPushButton::clicked, this, &AssociationPanel::addAudioExtensionButtonClicked);
    connect(deleteExtensionsButton, &QPushButton::clicked, this, &AssociationPanel::deleteExtensionsButtonClicked);
    connect(associateButton, &QPushButton::clicked, this, &AssociationPanel::associateButtonClicked);
    connect(cancelAssociationButton, &QPushButton::clicked, this, &AssociationPanel::cancelAssociationButtonClicked);

    // The scroll box fills the right part from x = 90 and scrolls only vertically, which
    // buildExtensionBoxes relies on when it sizes the content.
    extensionScrollBox = new QScrollArea(this);
    extensionScrollBox->setObjectName("extensionScrollBox");
    extensionScrollBox->setGeometry(90, 5, 127, 222);
    extensionScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    extensionScrollBox->setBackgroundRole(QPalette::Base);
    // Created without a parent; setWidget below makes the scroll area its owner.
    boxArea_ = new QWidget;
    boxArea_->setObjectName("extensionBoxArea");
    boxArea_->setStyleSheet("QCheckBox { spacing: 2px; font-size: 11px; }");   // ".mpeg" fits the 50-pixel column
    boxArea_->setBackgroundRole(QPalette::Base);
    boxArea_->setAutoFillBackground(true);
    extensionScrollBox->setWidget(boxArea_);
    VideoLabel = new QLabel("Video Files", boxArea_);
    VideoLabel->setObjectName("VideoLabel");
    AudioLabel = new QLabel("Audio Files", boxArea_);
    AudioLabel->setObjectName("AudioLabel");
    for (QLabel* heading : {VideoLabel, AudioLabel}) {
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->adjustSize();
    }
    VideoLabel->move(10, 3);
    AudioLabel->move(10, 182);   // under the default video list
    // The panel starts hidden and is shown on demand, and each show centres it again.
    hide();
}

void AssociationPanel::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    const QWidget* area = parentWidget();
    // The panel is centred in the parent and clamped at 0. A 200-pixel-wide area gives (200 - 222)
    // / 2 = -11, so the panel sits at x = 0 and its right side runs past the area.
    move(qMax(0, (area->width() - width()) / 2), qMax(0, (area->height() - height()) / 2));
    raise();   // over the player's picture
}

void AssociationPanel::buildExtensionBoxes()
{
    // Old boxes are deleted and the list is emptied before any new box is made, so extensionBoxes
    // never holds a deleted box.
    qDeleteAll(extensionBoxes);
    extensionBoxes.clear();
    const PlayerState& state = app_.state;
    const ExtensionLayout layout = LayOutExtensionBoxes(state.VideoExtensions, state.AudioExtensions, state.AssociationSelection);
    // Only a non-negative heading top moves the Audio Files label; otherwise the label keeps its
    // place.
    if (layout.audioHeadingTop >= 0) AudioLabel->move(AudioLabel->x(), layout.audioHeadingTop);
    // The content height starts from the audio heading, so even with no boxes the content reaches
    // below that label.
    int bottom = AudioLabel->geometry().bottom();
    for (const ExtensionBox& place : layout.boxes) {
        auto box = new QCheckBox(place.extension, boxArea_);
        box->setObjectName("extensionBox");
        box->setChecked(place.checked);
        box->move(place.at);
        box->resize(box->sizeHint());
        // Qt does not show a child added to an already visible widget by itself, hence the
        // explicit show.
        box->show();
        extensionBoxes << box;
        bottom = qMax(bottom, box->geometry().bottom());
    }
    // The width is the scroll box inside its frame, less a vertical scroll bar, so the boxes never
    // need the horizontal bar that is turned off. The extra 10 pixels leave a margin below the
    // lowest box.
    const int width = extensionScrollBox->width() - 2 * extensionScrollBox->frameWidth() -
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    boxArea_->resize(width, bottom + 10);
}

QStringList AssociationPanel::checkedExtensions() const
{
    // Collects the captions of the ticked boxes, in box order.
    QStringList chosen;
    for (const QCheckBox* box : extensionBoxes)
        if (box->isChecked()) chosen << box->text();
    return chosen;
}

void AssociationPanel::selectAllOrNoneClicked(bool all)
{
    for (QCheckBox* box : extensionBoxes) box->setChecked(all);
    // The choice is also stored in state, which buildExtensionBoxes passes to the layout.
    app_.state.AssociationSelection = all ? "all" : "";
}

void AssociationPanel::cancelAssociationButtonClicked() { hide(); }

void AssociationPanel::associateButtonClicked()
{
    PlayerState& state = app_.state;
    const QStringList request =
        AssociationRequest(QCoreApplication::applicationFilePath(), checkedExtensions(), state.AssociationSelection);
    // With an empty selection nothing is written and the panel stays open.
    if (state.AssociationSelection.isEmpty()) return;
    // The request goes to the data folder: only our own helper reads it.
    const QString requestFile = state.DataFolder + "associations";
    if (!writeTextLines(requestFile, request)) return app_.dialogs().showInfo("Cannot write " + requestFile + ".");
    // The panel is hidden before the helper starts; the helper's result arrives later through the
    // callback.
    hide();
    // The callback may run after the panel is gone, so it holds a QPointer and does nothing once
    // that pointer is null.
    QPointer<AssociationPanel> self(this);
    app_.services.shell->runProgram(state.ProgramFolder + HelperName, {requestFile}, [self](int exitCode, const QString& errorText) {
        if (!self) return;
        if (exitCode == 0) return self->app_.mainWindow->Flash("File Associations Set..");
        // A non-zero exit shows the helper's error text when there is any; otherwise the message
        // just ends with a full stop.
        self->app_.dialogs().showInfo("The file associations could not be set" +
                                      (errorText.isEmpty() ? QString(".") : ":\n\n" + errorText));
    });
}

void AssociationPanel::addExtension(QString& list, const QString& caption, const QString& prompt)
{
    // The limit counts the boxes now built, and these match the lists after every rebuild.
    if (extensionBoxes.size() >= MaxExtensionBoxes)
        return app_.dialogs().showInfo("Maximum number of file associations already reached..");
    const QString typed = app_.dialogs().askText(caption, prompt, QString());
    // An empty answer or "-1" leaves the list unchanged.
    if (typed.isEmpty() || typed == "-1") return;
    // AddExtension edits the list in place and returns a refusal. Only an empty refusal means the
    // extension was added, and only then are the boxes rebuilt.
    const QString refusal = AddExtension(list, typed, app_.state.UserName);
    if (!refusal.isEmpty()) return app_.dialogs().showInfo(refusal);
    buildExtensionBoxes();
}

void AssociationPanel::addVideoExtensionButtonClicked()
{
    addExtension(app_.state.VideoExtensions, "Add New Video Format", "Video extension, e.g. mp4");
}

void AssociationPanel::addAudioExtensionButtonClicked()
{
    addExtension(app_.state.AudioExtensions, "Add New Audio Format", "Audio extension, e.g. mp3");
}

void AssociationPanel::deleteExtensionsButtonClicked()
{
    // Both lists are passed, because a ticked box may belong to either one.
    DeleteExtensions(app_.state.VideoExtensions, app_.state.AudioExtensions, checkedExtensions());
    buildExtensionBoxes();
}
