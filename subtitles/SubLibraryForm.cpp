#include "subtitles/SubLibraryForm.h"

TSubLibraryForm::TSubLibraryForm() : QWidget(nullptr, Qt::Window)
{
    setObjectName("SubLibraryForm");
    setWindowTitle("Edit Word Replace Library");
    resize(500, 400);
}
