#pragma once
// The standard dialogs, behind one seam so that tests answer them.

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QDialog;

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Information box with one OK button.
    virtual void showInfo(const QString& text) = 0;
    // The platform's question box with Yes and No; true for Yes.
    virtual bool confirm(const QString& text) = 0;
    // One-line input; the edit's text on OK, "-1" on Cancel or close.
    virtual QString askText(const QString& caption, const QString& prompt, const QString& defaultText) = 0;
    // Open dialog with a filter of the form "Name|*.a;*.b|Name|*.c"; empty text when cancelled.
    virtual QString openFile(const QString& filter, const QString& fileName) = 0;
    // Runs one of the program's own dialog windows modally; returns its result code.
    virtual int exec(QDialog& dialog) = 0;
    // The font dialog; false when cancelled (font unchanged).
    virtual bool chooseFont(QFont& font) = 0;
    // The colour dialog; false when cancelled (colour unchanged).
    virtual bool chooseColour(QColor& colour, const QString& title) = 0;
    // Open dialog taking several files at once, with the same filter; none when cancelled.
    virtual QStringList openFiles(const QString& filter, const QString& folder) = 0;
    // The folder dialog; empty text when cancelled.
    virtual QString chooseFolder(const QString& caption, const QString& folder) = 0;
};

class QtDialogs : public Dialogs {
public:
    // The program is ending: every open dialog and menu closes as if cancelled, and from now on
    // each dialog answers at once as cancelled (an information's text goes to the error output).
    void dismissAll();

    void showInfo(const QString& text) override;
    bool confirm(const QString& text) override;
    QString askText(const QString& caption, const QString& prompt, const QString& defaultText) override;
    QString openFile(const QString& filter, const QString& fileName) override;
    int exec(QDialog& dialog) override;
    bool chooseFont(QFont& font) override;
    bool chooseColour(QColor& colour, const QString& title) override;
    QStringList openFiles(const QString& filter, const QString& folder) override;
    QString chooseFolder(const QString& caption, const QString& folder) override;

private:
    bool dismissed_ = false;
};

// Turns "Video Files|*.avi;*.mp4;|All Files|*.*;" into Qt's "Video Files (*.avi *.mp4)" lines.
QString qtNameFilters(const QString& filter);
