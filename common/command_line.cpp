#include "common/command_line.h"

#include <sys/stat.h>

#include <algorithm>

#include "common/failure.h"
#include "common/number_text.h"

namespace books {

namespace {
bool is_directory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

void read_command_line(const std::vector<std::string>& args, ScreenSettings& settings) {
    int colours_given = 0;
    bool monochrome = false;
    for (const std::string& p : args) {
        if (auto n = text_to_integer(p)) {
            if (colours_given < 4) settings.colour[colours_given++] = *n;
        } else if (!p.empty() && p[0] == '/' &&
                   (p.size() == 1 || (p.find('/', 1) == std::string::npos && !is_directory(p)))) {
            monochrome = true;
        } else {
            settings.data_path = p;
        }
    }
    if (monochrome) {
        settings.colour[0] = 7;
        settings.colour[1] = 15;
        settings.colour[2] = 7;
        settings.colour[3] = 0;
    }
    std::string& path = settings.data_path;
    if (!path.empty() && path.back() != '/') path += '/';
    settings.compute_attributes();
}

void apply_screen_settings(Ui& ui) { ui.use_text_colours(); }

void apply_start_options(Ui& ui, std::span<const int, 4> colours, std::string_view default_data_path,
                         const std::vector<std::string>& args, DataLock& lock) {
    std::copy(colours.begin(), colours.end(), ui.settings.colour);
    ui.settings.data_path = std::string(default_data_path);
    read_command_line(args, ui.settings);
    apply_screen_settings(ui);
    take_books(ui, lock);
}

void measure_free_space(Ui& ui) {
    ui.estimates.startup_disk_free = ui.platform.free_disk(ui.settings.data_path);
}

}  // namespace books
