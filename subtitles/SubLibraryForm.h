#pragma once
// The editor of the Word Replace library: the pairs in a list, two fields to
// type a word and its replacement, and the buttons that change the library.

#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
struct Moravelle;

class TSubLibraryForm : public QWidget {
    Q_OBJECT
public:
    explicit TSubLibraryForm(Moravelle& app);

    // Loads the library and shows the editor; false when there is no library anywhere.
    bool AddtoLibrary1Click();
    void Button1Click();   // Add
    void Button2Click();   // Replace
    void Button3Click();   // Remove Selected
    void Button4Click();   // Clear
    void Button5Click();   // Find
    void ListBox1Click();
    QStringList entries() const;

    QListWidget* ListBox1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showCount();
    void save();
    QWidget* panel_;
    Moravelle& app_;
};
