// The transfer's progress window: a modal progress dialog over the request's
// owner window with the request's title and message, the file being
// transferred and a Cancel button that stops the transfer.
#pragma once

// Makes the transfers of the program show this window.
void InstallVnfoProgressWx();
