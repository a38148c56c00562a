#include "common/keyboard.h"

namespace books {

char fold_scan_code(std::uint8_t s) {
    switch (s) {
    case scan::del: return '.';
    case scan::insert: return '0';
    case scan::end: return '1';
    case scan::down: return '2';
    case scan::page_down: return '3';
    case scan::left: return '4';
    case scan::centre: return '5';
    case scan::right: return '6';
    case scan::home: return '7';
    case scan::up: return '8';
    case scan::page_up: return '9';
    default: return static_cast<char>(s);
    }
}

}  // namespace books
