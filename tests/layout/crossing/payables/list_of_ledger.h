// A file of the payables that includes the ledger's: refused.
#pragma once
#include "common/ui.h"
#include "payables/payables_state.h"
#include "ledger/editor_list.h"
