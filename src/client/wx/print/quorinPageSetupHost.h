// The page setup command's dialog (57605) for the file commands: the page
// setup dialog over the program's main window and printer settings.
#pragma once

class CcmdPageSetupApi;

// The program's one page setup dialog host.
CcmdPageSetupApi& PageSetupDialog();
