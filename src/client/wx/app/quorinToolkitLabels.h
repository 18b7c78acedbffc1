// The toolkit's own labels (the print preview's buttons, the progress
// dialog's, stock buttons) in Japanese, as the rest of the program speaks,
// whatever language the user's session is in.
#pragma once

// Loads the toolkit's Japanese catalogue, once: the first call reads it and
// later calls do nothing. Without it (the translations package missing) the
// labels stay in English and the trace says why.
void UseJapaneseToolkitLabels();
