#pragma once
// The panel over the picture where the user picks the file types the desktop opens
// with the player, and edits the video and audio extension lists.

#include <QFrame>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
struct Moravelle;

class AssociationPanel : public QFrame {
    Q_OBJECT
public:
    AssociationPanel(Moravelle& app, QWidget* pictureArea);

    // (Re)builds one check box per extension from the lists and the last selection.
    void buildExtensionBoxes();
    void selectAllOrNoneClicked(bool all);
    void cancelAssociationButtonClicked();
    void associateButtonClicked();
    void addVideoExtensionButtonClicked();
    void addAudioExtensionButtonClicked();
    void deleteExtensionsButtonClicked();

    QPushButton* selectAllButton;
    QPushButton* selectNoneButton;
    QPushButton* addVideoExtensionButton;
    QPushButton* addAudioExtensionButton;
    QPushButton* deleteExtensionsButton;
    QPushButton* associateButton;
    QPushButton* cancelAssociationButton;
    QScrollArea* extensionScrollBox;
    QLabel* VideoLabel;
    QLabel* AudioLabel;
    QList<QCheckBox*> extensionBoxes;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStringList checkedExtensions() const;
    void addExtension(QString& list, const QString& caption, const QString& prompt);

    Moravelle& app_;
    QWidget* boxArea_;   // the scroll box's white content
};
