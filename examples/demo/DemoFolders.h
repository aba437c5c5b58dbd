#pragma once

#include <QString>

/// Where the demo's pages write files: "demo" in the user's private temporary folder, which only the user can enter.
/// A folder of that name that others could enter is closed to them; one that is a link or someone else's is refused.
/// Empty when no such folder can be had.
QString demoScratchFolder();
