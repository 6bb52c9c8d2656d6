#pragma once

// Program start once the application object exists: the single-instance
// guard, the process-wide formats, the title, the login window, and the
// message loop. Returns the exit code, 0 in every case.
int programiBaslat();
