#pragma once

// Writes the online services' settings of a machine without remote services
// (every endpoint on 127.0.0.1, a fresh key), only ever in the test
// program's own settings folder.  The main of the test programs that reach
// the online services makes every new program folder do it.
void writeTestOnlineSettings();
