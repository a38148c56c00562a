// Everything an in-process program test needs: a console, scripted keys, a
// fixed platform and the Ui over them.
#pragma once

#include "common/console.h"
#include "common/ui.h"
#include "tests/support/scripted_keys.h"
#include "tests/support/screen_assert.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_platform.h"

namespace books::test {

struct Harness {
    explicit Harness(ProgramKind kind = ProgramKind::ledger) : ui(con, keys, platform, kind) {
        ui.settings.compute_attributes();
        ui.use_text_colours();
    }
    Console con;
    ScriptedKeys keys;
    TestPlatform platform;
    Ui ui;
};

}  // namespace books::test
