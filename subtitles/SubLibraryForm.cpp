#include "subtitles/SubLibraryForm.h"

TSubLibraryForm::TSubLibraryForm() : QWidget(nullptr, Qt::Window)
{
    setObjectName("SubLibraryForm");
    setWindowTitle("Edit Word Replace Library");
    setGeometry(0, 0, 284, 412);
}
