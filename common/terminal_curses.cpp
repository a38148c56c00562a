/*
 * Shows the Console's 80x25 cells on a curses screen and turns the terminal's keys into the byte
 * stream of PC keys. start must run first: it opens the terminal (through /dev/tty when standard
 * input or output is redirected), checks its size, sets raw key mode, registers keypad sequences
 * and builds the colour pairs. present redraws only when the console's version has changed since
 * the last draw. read_char, wait_for_key and key_waiting share the pending_ queue that fetch_key
 * fills: an ordinary key is one byte, and an extended key is a 0 followed by its scan code. Each
 * wait also ends the run by throwing RunInterrupted when a signal has come or the terminal has
 * gone. The file-scope flags are set by start and read by the drawing and key code.
 */
#include "common/terminal.h"

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "common/cp437.h"
#include "common/end_signals.h"
#include "common/failure.h"

namespace books {

namespace {

// Mirrors started_ for the static bell, which has no object to ask.
bool g_active = false;
// Set by start when the locale's codeset is UTF-8; draw then writes Unicode characters, and
// otherwise the fallback glyphs.
bool g_unicode = false;
// False means monochrome: attributes_of then uses reverse and bold in place of colour pairs.
bool g_colour = false;
// True when there are pairs for all 16 foregrounds, so bright text needs no bold.
bool g_16_colours = false;
// The terminal itself, opened when standard input or output is redirected:
// the screen never goes into a redirected output (which may be collecting
// a report) and keys never come from a redirected input.
std::FILE* g_tty_in = nullptr;
std::FILE* g_tty_out = nullptr;
// The descriptor wait_for_input polls; it is the same file newterm reads from.
int g_input_fd = -1;  // where keys come from

// Closes only the files opened from /dev/tty, never stdin or stdout, and nulls them so a second
// call does nothing.
void close_tty_files() {
    for (std::FILE** f : {&g_tty_in, &g_tty_out}) {
        if (*f != nullptr) std::fclose(*f);
        *f = nullptr;
    }
}

// The PC colour numbers 0 to 7 in order, mapped to curses' own numbering, which differs (for
// example, PC 1 is blue and PC 4 is red).
constexpr short kPcToCurses[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Our own key codes for the keypad sequences that terminfo leaves undefined.
constexpr int kKeypadBase = KEY_MAX + 1;  // + the character the key types

// A monotonic clock, so a change of the wall clock cannot stall key_waiting's 20 ms spacing.
long long now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);  // vDSO: no system call
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// The keypad's keys arrive as codes above KEY_MAX, which fetch_key turns back into the character
// they type by subtracting kKeypadBase. For example, ESC O r is keypad 2: 'p' + 2 is 'r', so its
// code is kKeypadBase + '2', and the byte queued is '2'.
void define_keypad_sequences() {
    // Application-mode keypad: ESC O p..y are 0-9; + - * / . and Enter.
    for (char d = '0'; d <= '9'; ++d) {
        // For d = '3' the final letter is 's'; the trailing 0 ends the string that define_key
        // reads.
        const char seq[] = {'\033', 'O', static_cast<char>('p' + (d - '0')), 0};
        define_key(seq, kKeypadBase + d);
    }
    // Each escape-sequence letter paired with the character the key types; keypad Enter types
    // '\r', the same as key_enter.
    const struct { char letter; char types; } ops[] = {{'k', '+'}, {'m', '-'}, {'j', '*'}, {'o', '/'}, {'n', '.'}, {'M', '\r'}, {'X', '='}};
    for (auto op : ops) {
        const char seq[] = {'\033', 'O', op.letter, 0};
        define_key(seq, kKeypadBase + op.types);
    }
    // Several sequences that terminals send for the keypad centre all become KEY_B2, which scan_of
    // maps to scan::centre.
    define_key("\033Ou", KEY_B2);  // keypad 5 in application mode
    define_key("\033OE", KEY_B2);
    define_key("\033[E", KEY_B2);
    define_key("\033[G", KEY_B2);
    // Terminals differ in what Home and End send, so each known form is mapped to curses' KEY_HOME
    // or KEY_END.
    for (const char* s : {"\033[1~", "\033[7~", "\033OH", "\033[H"}) define_key(s, KEY_HOME);
    for (const char* s : {"\033[4~", "\033[8~", "\033OF", "\033[F"}) define_key(s, KEY_END);
}

// Scan code of a curses function key; 0 when it has none.
int scan_of(int key) {
    // The keypad corners A1, A3, C1 and C3 behave like Home, Page Up, End and Page Down, as on a
    // PC keypad.
    switch (key) {
    case KEY_UP: return scan::up;
    case KEY_DOWN: return scan::down;
    case KEY_LEFT: return scan::left;
    case KEY_RIGHT: return scan::right;
    case KEY_HOME: case KEY_A1: return scan::home;
    case KEY_END: case KEY_C1: return scan::end;
    case KEY_PPAGE: case KEY_A3: return scan::page_up;
    case KEY_NPAGE: case KEY_C3: return scan::page_down;
    case KEY_IC: return scan::insert;
    case KEY_DC: return scan::del;
    case KEY_B2: return scan::centre;
    case KEY_F(11): return 133;
    case KEY_F(12): return 134;
    default:
        // F1 to F10 have consecutive scan codes; F3, for example, gives scan::f1 + 2.
        if (key >= KEY_F(1) && key <= KEY_F(10)) return scan::f1 + (key - KEY_F(1));
        return 0;
    }
}

// Plain-ASCII and line-drawing stand-ins for terminals without Unicode.
chtype fallback_glyph(std::uint8_t b) {
    // Printable ASCII passes through unchanged. Other code-page values become curses line-drawing
    // characters or near ASCII forms, and several values share one glyph: 179 and 186, for
    // example, both draw ACS_VLINE. Any unlisted value draws '?'.
    if (b >= 32 && b < 127) return b;
    switch (b) {
    case 16: return ACS_RARROW;
    case 17: return ACS_LARROW;
    case 24: return ACS_UARROW;
    case 25: return ACS_DARROW;
    case 26: return '>';
    case 27: return '<';
    case 175: return '>';
    case 174: return '<';
    case 176: case 177: case 178: return ACS_CKBOARD;
    case 219: case 220: case 221: case 222: case 223: return ACS_BLOCK;
    case 179: case 186: return ACS_VLINE;
    case 196: case 205: return ACS_HLINE;
    case 218: case 201: case 213: case 214: return ACS_ULCORNER;
    case 191: case 187: case 184: case 183: return ACS_URCORNER;
    case 192: case 200: case 212: case 211: return ACS_LLCORNER;
    case 217: case 188: case 190: case 189: return ACS_LRCORNER;
    case 195: case 204: case 198: case 199: return ACS_LTEE;
    case 180: case 185: case 181: case 182: return ACS_RTEE;
    case 193: case 202: case 207: case 208: return ACS_BTEE;
    case 194: case 203: case 209: case 210: return ACS_TTEE;
    case 197: case 206: case 215: case 216: return ACS_PLUS;
    case 0: case 255: return ' ';
    default: return '?';
    }
}

// The attribute byte keeps the foreground in its low four bits, bit 3 marking a bright colour, and
// the background in bits 4 to 6; bit 7 is ignored. The pair number matches init_colours'
// numbering. With 16 colours, 0x1E gives fg 14 and bg 1, so pair 1 + 16 + 14 = 31. With 8 colours
// it gives pair 1 + 8 + 6 = 15, plus bold.
attr_t attributes_of(std::uint8_t a, short& pair) {
    const int fg = a & 0x0F, bg = (a >> 4) & 0x07;
    attr_t extra = A_NORMAL;
    if (!g_colour) {
        pair = 0;
        // Black and blue backgrounds draw as normal text and any other background as reverse.
        if (bg != 0 && (bg & 7) != 1) extra |= A_REVERSE;  // light backgrounds
        if (fg & 8) extra |= A_BOLD;
        return extra;
    }
    if (g_16_colours) {
        // Pair 0 is curses' default pair, so numbering starts at 1.
        pair = static_cast<short>(1 + bg * 16 + fg);
    } else {
        pair = static_cast<short>(1 + bg * 8 + (fg & 7));
        if (fg & 8) extra |= A_BOLD;
    }
    return extra;
}

// 16-colour mode needs 1 + 8*16 = 129 pairs. With fewer, 8-colour mode needs 65 pairs and shows
// bright foregrounds as bold, and below that the display falls back to monochrome. A bright
// foreground takes the curses colour 8 above its base colour.
void init_colours() {
    g_colour = has_colors() && start_color() == OK;
    if (!g_colour) return;
    g_16_colours = COLORS >= 16 && COLOR_PAIRS >= 1 + 8 * 16;
    if (!g_16_colours && COLOR_PAIRS < 1 + 8 * 8) {
        g_colour = false;
        return;
    }
    const int fgs = g_16_colours ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < fgs; ++fg)
            init_pair(static_cast<short>(1 + bg * fgs + fg),
                      static_cast<short>(kPcToCurses[fg & 7] + ((fg & 8) ? 8 : 0)), kPcToCurses[bg]);
}

}  // namespace

CursesTerminal::CursesTerminal(Console& console) : console_(console) {}

CursesTerminal::~CursesTerminal() { stop(); }

bool CursesTerminal::start(std::string& message) {
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    g_unicode = codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
    // A lone Escape is delivered after 25 ms of silence; an ESCDELAY set in the environment is
    // left to curses.
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
    std::FILE* out = stdout;
    std::FILE* in = stdin;
    // The 'e' in the mode opens the terminal close-on-exec, a glibc extension, so programs this
    // one starts do not inherit it.
    if (::isatty(STDOUT_FILENO) == 0 && (g_tty_out = std::fopen("/dev/tty", "we")) != nullptr) out = g_tty_out;
    if (::isatty(STDIN_FILENO) == 0 && (g_tty_in = std::fopen("/dev/tty", "re")) != nullptr) in = g_tty_in;
    g_input_fd = ::fileno(in);
    // A null terminal type makes newterm use TERM.
    if (newterm(nullptr, out, in) == nullptr) {
        close_tty_files();
        message = "This program needs a terminal (TERM is not set to a known terminal type).";
        return false;
    }
    // Checked once here; a later shrink arrives as KEY_RESIZE and is handled by wait_for_size.
    if (COLS < Console::width || LINES < Console::height) {
        message = "This program needs a terminal of at least 80 columns and 25 rows; this one has " +
                  std::to_string(COLS) + " columns and " + std::to_string(LINES) + " rows.";
        // endwin undoes newterm before the failure is reported, so the terminal is left as it was
        // found.
        endwin();
        close_tty_files();
        return false;
    }
    started_ = g_active = true;
    // raw passes control keys through as keys rather than signals, and nonl makes Enter arrive as
    // '\r'.
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    define_keypad_sequences();
    init_colours();
    return true;
}

// The started_ guard makes repeated calls, and the destructor's call after an explicit stop, do
// nothing. The cursor is made visible again before the terminal is given back.
void CursesTerminal::stop() {
    if (!started_) return;
    started_ = g_active = false;
    curs_set(1);
    endwin();
    close_tty_files();
}

// Static, so it can be called without the object; g_active keeps it silent before start and after
// stop.
void CursesTerminal::bell() {
    if (g_active) ::beep();
}

// Writes all 2000 cells after erase. The last drawn version is recorded so present can skip
// redrawing an unchanged console.
void CursesTerminal::draw() {
    erase();
    for (int y = 0; y < Console::height; ++y) {
        for (int x = 0; x < Console::width; ++x) {
            const Cell& c = console_.at(x, y);
            short pair = 0;
            const attr_t a = attributes_of(c.attr, pair);
            if (g_unicode) {
                // A one-character wide string, with the terminating 0 that setcchar needs.
                wchar_t wc[2] = {static_cast<wchar_t>(cp437_to_unicode(c.ch)), 0};
                cchar_t cc;
                setcchar(&cc, wc, a, pair, nullptr);
                mvadd_wch(y, x, &cc);
            } else {
                mvaddch(y, x, fallback_glyph(c.ch) | a | COLOR_PAIR(pair));
            }
        }
    }
    drawn_version_ = console_.version();
}

void CursesTerminal::present() {
    if (!started_) return;
    // drawn_version_ starts as all ones, so the first present always draws.
    if (drawn_version_ != console_.version()) draw();
    curs_set(console_.cursor_visible() ? 1 : 0);
    // The cursor is placed last, so after refresh the terminal's cursor stands at the console's
    // cursor.
    move(console_.cursor_row(), console_.cursor_column());
    refresh();
}

namespace {

// The run ends when a signal has come or the terminal has gone away.
void end_if_asked() {
    // The signal number travels with the exception out of whichever key read was waiting.
    if (const int sig = end_signal_pending()) throw RunInterrupted{sig};
}

// Waits until the terminal has input, a signal comes or the terminal goes.
void wait_for_input() {
    for (;;) {
        end_if_asked();
        // The signal descriptor is polled only when end_signal_fd is not negative; a timeout of -1
        // waits with no limit.
        pollfd fds[2] = {{g_input_fd, POLLIN, 0}, {end_signal_fd(), POLLIN, 0}};
        const int n = ::poll(fds, end_signal_fd() >= 0 ? 2 : 1, -1);
        // Any other failure of poll also just tries again.
        if (n < 0) continue;  // a signal: looked at above
        end_if_asked();
        if (fds[0].revents & POLLIN) return;
        // A hang-up or error on the terminal with no input to read ends the run as SIGHUP would.
        if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) throw RunInterrupted{SIGHUP};
    }
}

}  // namespace

// fetch_key has already set nodelay, so get_wch returns at once and the wait happens in
// wait_for_input. A key typed while the message is shown is thrown away. Afterwards, resetting
// drawn_version_ forces a full draw, and clearok makes the next refresh repaint the whole
// terminal.
void CursesTerminal::wait_for_size() {
    // Too small: say so and wait until the terminal is large enough again.
    while (COLS < Console::width || LINES < Console::height) {
        erase();
        mvaddstr(0, 0, "Please make the terminal at least 80x25.");
        refresh();
        wint_t ch;
        if (get_wch(&ch) == ERR) wait_for_input();
    }
    drawn_version_ = ~std::uint64_t{0};
    clearok(stdscr, TRUE);
}

// Each call queues at most one key, which is one or two bytes. With wait false, it returns once
// the terminal has nothing usable. Keys with no PC meaning, and characters code page 437 lacks,
// are dropped.
void CursesTerminal::fetch_key(bool wait) {
    // Keys are taken without blocking; the wait is a poll that a signal or
    // a terminal that went away also ends.
    nodelay(stdscr, TRUE);
    for (;;) {
        end_if_asked();
        wint_t ch = 0;
        const int kind = get_wch(&ch);
        if (kind == ERR) {
            if (!wait) return;
            wait_for_input();
            continue;
        }
        if (kind == KEY_CODE_YES) {
            const int key = static_cast<int>(ch);
            if (key == KEY_RESIZE) {
                wait_for_size();
                present();
                if (!wait) return;
                continue;
            }
            if (key > KEY_MAX) {
                // The code is kKeypadBase plus the typed character, so keypad '+' queues '+'.
                pending_.push_back(static_cast<std::uint8_t>(key - kKeypadBase));
                return;
            }
            if (key == KEY_ENTER) {
                pending_.push_back(key_enter);
                return;
            }
            if (key == KEY_BACKSPACE) {
                pending_.push_back(key_backspace);
                return;
            }
            if (const int s = scan_of(key)) {
                // Two bytes, 0 and then the scan code, which Ui::read_key reads as a pair.
                pending_.push_back(0);
                pending_.push_back(static_cast<std::uint8_t>(s));
                return;
            }
            if (!wait) return;
            continue;  // a key with no PC meaning
        }
        // With nonl, Enter arrives as '\r'; both it and '\n' become key_enter, and DEL (127)
        // becomes key_backspace.
        if (ch == '\n' || ch == '\r') ch = key_enter;
        if (ch == 127) ch = key_backspace;
        if (ch < 128) {
            pending_.push_back(static_cast<std::uint8_t>(ch));
            return;
        }
        // A character outside ASCII is kept only when code page 437 has it.
        if (auto b = unicode_to_cp437(static_cast<char32_t>(ch))) {
            pending_.push_back(*b);
            return;
        }
        if (!wait) return;
    }
}

// Blocks until a byte is queued; an extended key's two bytes come from two calls.
std::uint8_t CursesTerminal::read_char() {
    wait_for_key();
    const std::uint8_t c = pending_.front();
    pending_.pop_front();
    return c;
}

// The screen is presented before blocking, so the user sees the latest console while the program
// waits. When a key is already queued, nothing is presented.
void CursesTerminal::wait_for_key() {
    end_if_asked();
    if (!pending_.empty()) return;
    present();
    while (pending_.empty()) fetch_key(true);
}

// Spaced at least 20 ms apart. Within 20 ms of the last check it returns false without asking the
// terminal, even if a key has been typed meanwhile, unless a key is already queued.
bool CursesTerminal::key_waiting() {
    end_if_asked();
    if (!pending_.empty()) return true;
    // Asking the terminal costs a system call: do it at most every 20 ms.
    const long long t = now_ns();
    if (t < next_poll_ns_) return false;
    next_poll_ns_ = t + 20'000'000;
    fetch_key(false);
    return !pending_.empty();
}

}  // namespace books
