// The flag that stops a document conversion under way: the program sets it
// to its signal handler's flag, so that a SIGTERM or SIGINT during a long
// conversion ends it at once instead of when the conversion is done.
#pragma once

#include <csignal>

// Null (the default) for none.
void SetDocumentConversionStop(const volatile std::sig_atomic_t* stop);
const volatile std::sig_atomic_t* DocumentConversionStop();
