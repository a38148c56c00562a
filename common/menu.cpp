#include "common/menu.h"

#include <algorithm>
#include <string>

#include "common/platform.h"

namespace books {

namespace {
constexpr std::uint8_t highlight_attr = 112;  // black on light grey
}

void show_free_space(Ui& ui, int row, long count, int record_size, long limit, std::string_view record_name) {
    const Estimates& e = ui.estimates;
    long long n = 0;
    std::string_view resource;
    if (e.memory_remaining > e.disk_remaining) {
        n = (static_cast<long long>(e.disk_remaining) - 200) / record_size;
        resource = "Disk space";
    } else {
        n = (static_cast<long long>(e.memory_remaining) - 200) / record_cost(record_size);
        resource = "Internal memory";
    }
    n = std::max<long long>(std::min<long long>(n, limit - count), 0);
    ui.put_prompt(14, row, std::string(resource) + " available for " + std::to_string(n) + " " + std::string(record_name));
}

std::optional<std::size_t> main_menu(Ui& ui, const MenuLayout& m, std::span<const std::string_view> labels,
                                     std::size_t choice, bool esc_leaves, std::string_view company, long record_count) {
    ui.draw_frame();
    ui.put_prompt(m.title_at.column, m.title_at.row, m.title);
    ui.put_prompt(m.menu_word_at.column, m.menu_word_at.row, "MENU");
    const int n = static_cast<int>(labels.size());
    auto draw_entry = [&](int i, std::uint8_t attr) {
        ui.put_text(m.first_entry.column, m.first_entry.row + i, attr, labels[static_cast<std::size_t>(i)]);
    };
    for (int i = 0; i < n; ++i) draw_entry(i, ui.settings.prompt_attr);
    ui.put_prompt(m.hint_at.column, m.hint_at.row, "Use the up and down arrows to choose then press return");
    if (m.shows_company) ui.put_prompt(m.company_at.column, m.company_at.row, "Processing " + std::string(company));

    Estimates& e = ui.estimates;
    const std::int32_t free_now = ui.platform.free_memory();
    if (e.memory_baseline == 0) e.memory_baseline = free_now;
    // Whatever the run added to memory since the first menu is assumed to
    // need the same room on disk when saved.
    e.disk_remaining = cap_to_int32(static_cast<long long>(e.startup_disk_free) - e.memory_baseline + free_now);
    e.memory_remaining = free_now;
    show_free_space(ui, m.free_space_row, record_count, m.record_size, m.record_limit, m.record_name);

    int at = static_cast<int>(std::min(choice, labels.size() - 1));
    for (;;) {
        draw_entry(at, highlight_attr);
        const char key = ui.read_key();
        if (esc_leaves && key == key_esc) return std::nullopt;
        draw_entry(at, ui.settings.prompt_attr);
        switch (key) {
        case '8': --at; break;
        case '2': case ' ': ++at; break;
        case '7': at = 0; break;
        case '1': at = n - 1; break;
        default: break;
        }
        if (at >= n) at = 0;
        if (at < 0) at = n - 1;
        if (key == key_enter || key == '+') return static_cast<std::size_t>(at);
    }
}

bool refuse_new_record(Ui& ui, long count, int record_size, long limit) {
    Estimates& e = ui.estimates;
    e.memory_remaining = cap_to_int32(static_cast<long long>(e.memory_remaining) - record_cost(record_size));
    e.disk_remaining = cap_to_int32(static_cast<long long>(e.disk_remaining) - record_size);
    bool refuse = false;
    auto warn = [&](std::string_view text) {
        ui.clear_prompt_area();
        ui.beep();
        ui.put_prompt(30, 21, text);
        ui.delay(2500);
        refuse = true;
    };
    if (e.disk_remaining <= 200) warn("YOU ARE OUT OF DISK SPACE!");
    if (e.memory_remaining <= 200 || count >= limit) warn("YOU ARE OUT OF MEMORY!");
    return refuse;
}

}  // namespace books
