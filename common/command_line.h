// Start-up options: colour numbers, the monochrome switch and the data
// directory, and the free space of the data disk.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/data_lock.h"
#include "common/ui.h"

namespace books {

// Applies the parameters to `settings`, whose colours and data path hold the
// program's defaults on entry. A parameter that converts to an integer is
// the next colour (four at most); one starting with "/" is the monochrome
// switch unless it names an existing directory (other than "/" itself) or
// holds a second "/", in which case it is the data path like any other. The path is
// kept whole, whatever its length (a cut path would put the books in another
// directory), and gets a trailing "/".
void read_command_line(const std::vector<std::string>& args, ScreenSettings& settings);

// Console colours for ordinary output after the command line was read.
void apply_screen_settings(Ui& ui);

// The first steps of every program: the built-in colours and data path, the
// command line over them, the console colours, and the books taken
// (take_books: the lock, a writable directory, an interrupted step settled).
void apply_start_options(Ui& ui, std::span<const int, 4> colours, std::string_view default_data_path,
                         const std::vector<std::string>& args, DataLock& lock);

// Stores the free bytes of the data disk as the start-up figure.
void measure_free_space(Ui& ui);

}  // namespace books
