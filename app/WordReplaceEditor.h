#pragma once
// The editor of the Word Replace library: the pairs in a list, two fields to
// type a word and its replacement, and the buttons that change the library.

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
struct Moravelle;

class WordReplaceEditor : public QWidget {
    Q_OBJECT
public:
    explicit WordReplaceEditor(Moravelle& app);

    // Loads the library and shows the editor; false when there is no library anywhere.
    bool loadAndShow();
    void addButtonClicked();
    void replaceButtonClicked();
    void removeSelectedButtonClicked();
    void clearButtonClicked();
    void findButtonClicked();
    void pairListClicked();
    QStringList entries() const;

    QListWidget* pairList;
    QLineEdit* wordEdit;
    QLineEdit* replacementEdit;
    QPushButton* addButton;
    QPushButton* replaceButton;
    QPushButton* removeSelectedButton;
    QPushButton* clearButton;
    QPushButton* findButton;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCount();
    void save();
    QWidget* panel_;
    bool readInPart_ = false;   // the library was far larger than any: never written
    Moravelle& app_;
};
