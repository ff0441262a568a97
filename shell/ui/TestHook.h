#pragma once

#include <QString>

class MainWindow;

// For the program's own tests, which run the built or installed program as
// a user would and cannot click in it. The environment variable
// KELVANE_TEST_HOOK holds comma-separated words; without it nothing here
// happens. Nothing a user does depends on it.
//
//   tasks  every task row placed in the list is printed to standard output
//          as "task: <input path>", so a test sees what the window holds.
//   save   once the window shows, the settings dialog opens on the chosen
//          profile, saves it "as" "Saved by test.kvp" in the folder the
//          dialog offers, is confirmed with OK (which stores the preferences
//          and the profile), and the window closes as the user would.
//   convert  once the window shows, the display platform is printed as
//          "platform: <name>" and Start is pressed; the end of each batch
//          is printed as "batch: <failed> of <total> failed".
void installTestHook(MainWindow &window, const QString &hook);
