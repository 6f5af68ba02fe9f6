#pragma once

// Whether another program of this PC still runs: a claim in the print history stays its
// program's while it does.
#include <QtGlobal>

namespace zelvora {

// Whether a process pid runs on this PC (one of another user counts too). A pid the system has
// given again to another program reads as running: the caller then errs on the side of a claim
// still counting as claimed.
bool ProcessRunning(qint64 pid);

}  // namespace zelvora
