// The test before a user dictionary of the dictionary page is written (its
// rename): other clients must let go of it, and a downloaded copy of a
// shared dictionary needs the right and the chance to write the network
// file. Without a shared-file service a dictionary is a plain local file.
#pragma once

class CmsgApi;
class CoptDictParam;

// True when the user dictionary of entry may be written: false without an
// entry, true for a kind other than 2 and 3. Other clients are asked to
// close their user dictionaries first; a dictionary another client keeps
// busy, a shared one the user may not write or one that cannot be opened for
// writing is refused with a message through msg.
bool CheckSharedWrite(const CoptDictParam* entry, int direction, CmsgApi& msg);
