// The pop-up calculator of the payables program: a small box over the
// bottom right of the screen, opened with F10 wherever a key is read. Its
// result is left in the shared money variable, so a money field that was
// open takes it with Enter.
#pragma once

#include "common/ui.h"

namespace books {

// Runs the calculator until Enter on an empty entry or Esc; the accumulator
// ends in ui.shared_money and the screen under the box comes back.
void calculator(Ui& ui);

// Puts the calculator behind F10: read_key runs it unless it is already open
// (F10 inside the calculator then reads as "D", like any unused key).
void install_calculator(Ui& ui);

}  // namespace books
