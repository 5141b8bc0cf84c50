#pragma once
// The editor of the Word Replace library.

#include <QWidget>

class TSubLibraryForm : public QWidget {
    Q_OBJECT
public:
    TSubLibraryForm();
};
