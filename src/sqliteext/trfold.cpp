// The store's text comparison as a loadable SQLite extension, for outside
// tools: `.load /path/to/libtrfold` in the sqlite3 shell. A tool that
// compares names by another rule would write the name indexes in an order
// the till cannot search; with this, both use the very same rule.

#include "platform/store/AdAramasi.h"
#include "platform/store/TurkishFold.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

extern "C" __attribute__((visibility("default"))) int sqlite3_trfold_init(sqlite3 *db, char **errorMessage,
                                                                          const sqlite3_api_routines *api)
{
    SQLITE_EXTENSION_INIT2(api);
    // The registration calls the engine the host process runs (the shared
    // libsqlite3 that the shell and this module both use).
    // trkatla() too: the triggers that keep the name search table run it on
    // every product a tool adds or renames.
    if (!TurkishFold::registerWithSqlite(db) || !AdAramasi::registerWithSqlite(db)) {
        if (errorMessage)
            *errorMessage = sqlite3_mprintf("trfold: the collation could not be registered");
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}
