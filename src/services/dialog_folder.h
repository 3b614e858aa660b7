#pragma once
// Where the open and save dialogs start: the folder last used, kept in the settings file under
// [Files] Directory. Every accepted open and every successful save remembers its folder, and so
// does a data file loaded from the command line or dropped on the main window. Before any has
// been used, or when that folder is gone, the dialogs start in the user's home folder, never in
// the working folder.
#include <QString>

class QWidget;

namespace plexwarp {

struct FileDialogRequest;

// [Files] Directory, one trailing separator removed (it stays after a drive's colon and for a
// root), when that folder exists; else the home folder.
QString DialogFolder();
// Stores the folder of fileName as the one last used.
void RememberDialogFolder(const QString& fileName);

// The file dialogs of Dialogs(), started in DialogFolder(). An accepted open remembers its
// folder; a save's folder is remembered by its command once the file is written. Empty when the
// user cancelled.
QString AskOpenFileName(QWidget* parent, FileDialogRequest request);
QString AskSaveFileName(QWidget* parent, FileDialogRequest request);

} // namespace plexwarp
