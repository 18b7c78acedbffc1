// The page setup command's dialog (57605) for the file commands: the page
// setup dialog over the program's main window and printer settings.
#pragma once

// Registers the dialog with the file commands (once; later calls do
// nothing).
void RegisterPageSetupDialog();
