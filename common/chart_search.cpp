#include "common/chart_search.h"

#include "common/keyboard.h"

namespace books {

long search_chart(const std::vector<AccountRecord>& accounts, std::string_view number) {
    const CountedText<3> key(number);
    const auto slot = [&](long i) -> const AccountRecord& { return accounts[static_cast<std::size_t>(i)]; };
    long low = 0, high = static_cast<long>(accounts.size()), middle = 0;
    bool found = true;
    do {
        middle = (low + high) / 2;
        if (middle == low) found = false;
        if (key < slot(middle).number) high = middle;
        else low = middle;
    } while (found && !(key == slot(middle).number));
    return found && !slot(middle).is_title() ? middle : 0;
}

bool has_regular_account(const std::vector<AccountRecord>& accounts) {
    for (std::size_t i = 1; i < accounts.size(); ++i)
        if (!accounts[i].is_title()) return true;
    return false;
}

char browse_chart(Ui& ui, const std::vector<AccountRecord>& accounts, long& slot, char pending, Position number_at,
                  Position description_at) {
    const long n = static_cast<long>(accounts.size()) - 1;
    const auto account = [&](long i) -> const AccountRecord& { return accounts[static_cast<std::size_t>(i)]; };
    bool travelling_up = pending == '8';
    for (;;) {
        if (pending == '8' && slot > 1) --slot;
        else if (pending == '2' && slot < n) ++slot;
        if (account(slot).is_title()) {
            // Passed over in the direction of travel, turning at either end.
            if (slot == n) travelling_up = true;
            else if (slot == 1) travelling_up = false;
            pending = travelling_up ? '8' : '2';
            continue;
        }
        ui.put_normal(number_at.column, number_at.row, account(slot).number.str());
        ui.put_prompt(description_at.column, description_at.row, account(slot).description.str());
        pending = ui.read_key();
        if (pending == '8') travelling_up = true;
        if (pending == '2') travelling_up = false;
        if (pending == key_enter || pending == key_esc || pending == '+') return pending;
    }
}

}  // namespace books
