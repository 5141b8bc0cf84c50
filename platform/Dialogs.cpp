/*
 * Implements Dialogs with Qt's standard dialogs. Each call checks dismissed_ first, so once
 * dismissAll() has run, every dialog returns its cancelled answer without showing anything.
 * qtNameFilters turns the pipe-separated filter text used by callers into the ";;" list that
 * QFileDialog expects.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

void QtDialogs::dismissAll()
{
    // Set before anything closes, so any dialog requested by code that resumes after these close
    // is answered at once as cancelled.
    dismissed_ = true;
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible()) dialog->reject();
}

void QtDialogs::showInfo(const QString& text)
{
    // A dismissed information box does not vanish silently; its text goes to the warning output
    // instead.
    if (dismissed_) return qWarning("%s", qUtf8Printable(text));
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
    box.exec();
}

bool QtDialogs::confirm(const QString& text)
{
    if (dismissed_) return false;
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::askText(const QString& caption, const QString& prompt, const QString& defaultText)
{
    if (dismissed_) return QStringLiteral("-1");
    QInputDialog dialog;
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    // Caps the input at 255 characters and selects the default text, so typing replaces it.
    if (auto edit = dialog.findChild<QLineEdit*>()) {
        edit->setMaxLength(255);
        edit->selectAll();
    }
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QStringLiteral("-1");
}

QString qtNameFilters(const QString& filter)
{
    const QStringList parts = filter.split('|');
    QStringList lines;
    // Reads the parts in name and pattern pairs; a trailing name without patterns is ignored.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        if (patterns == QStringList{"*.*"}) patterns = {"*"};
        else for (const QString& pattern : QStringList(patterns)) patterns << pattern.toUpper();   // FILM.AVI too
        lines << parts[i] + " (" + patterns.join(' ') + ")";
    }
    return lines.join(";;");
}

QString QtDialogs::openFile(const QString& filter, const QString& fileName)
{
    if (dismissed_) return {};
    return QFileDialog::getOpenFileName(nullptr, QString(), fileName, qtNameFilters(filter));
}

int QtDialogs::exec(QDialog& dialog) { return dismissed_ ? int(QDialog::Rejected) : dialog.exec(); }

bool QtDialogs::chooseFont(QFont& font)
{
    if (dismissed_) return false;
    bool chosen = false;
    const QFont picked = QFontDialog::getFont(&chosen, font);
    // The passed font is changed only when the user accepts.
    if (chosen) font = picked;
    return chosen;
}

bool QtDialogs::chooseColour(QColor& colour, const QString& title)
{
    if (dismissed_) return false;
    const QColor picked = QColorDialog::getColor(colour, nullptr, title);
    // An invalid colour is the cancelled answer and leaves the colour as it was.
    if (picked.isValid()) colour = picked;
    return picked.isValid();
}

QStringList QtDialogs::openFiles(const QString& filter, const QString& folder)
{
    if (dismissed_) return {};
    return QFileDialog::getOpenFileNames(nullptr, QString(), folder, qtNameFilters(filter));
}

QString QtDialogs::chooseFolder(const QString& caption, const QString& folder)
{
    if (dismissed_) return {};
    return QFileDialog::getExistingDirectory(nullptr, caption, folder);
}
