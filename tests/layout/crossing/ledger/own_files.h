// A file of the ledger that includes only its own and common/: accepted.
#pragma once
#include "common/ui.h"
#include "ledger/ledger_state.h"
