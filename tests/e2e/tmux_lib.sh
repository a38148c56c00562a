# Shared helpers for the end-to-end tests: run a built program in a real
# 80x25 terminal (tmux), type keys, read the screen, wait for the exit.
# Source it after setting BUILD (the build directory).
set -euo pipefail
[ -n "${E2E_TRACE:-}" ] && set -x
BUILD="$(cd "$BUILD" && pwd)"

# Each program run gets a tmux server of its own: a new session right after
# kill-server on the same socket can meet the old server still exiting.
SOCKET_BASE="books-e2e-$$"
RUNS=0
SOCKET="$SOCKET_BASE-0"
WORK="$(mktemp -d)"
EXIT_FILE="$WORK/exit-code"
cleanup() {
  local i
  for ((i = 0; i <= RUNS; i++)); do tmux -L "$SOCKET_BASE-$i" kill-server 2>/dev/null || true; done
  tmux -L "$SOCKET" kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "---- screen ----" >&2
  screen_text >&2 || true
  exit 1
}

# start_program COLUMNS ROWS PROGRAM ARGS...: starts it in a fresh session;
# its exit code lands in $EXIT_FILE and its error output in $WORK/stderr.
start_program() {
  local cols="$1" rows="$2"
  shift 2
  tmux -L "$SOCKET" kill-server 2>/dev/null || true
  RUNS=$((RUNS + 1))
  SOCKET="$SOCKET_BASE-$RUNS"
  rm -f "$EXIT_FILE"
  local cmd
  cmd="$(printf '%q ' "$@")"
  tmux -L "$SOCKET" -f /dev/null new-session -d -s e2e -x "$cols" -y "$rows" \
    "env TERM=tmux-256color LANG=C.UTF-8 $cmd 2>$WORK/stderr; echo \$? > $EXIT_FILE; sleep 600"
}

screen_text() { tmux -L "$SOCKET" capture-pane -p -t e2e; }

# wait_for TEXT [SECONDS]: until the screen shows TEXT.
wait_for() {
  local text="$1" limit="${2:-10}" i
  for ((i = 0; i < limit * 20; i++)); do
    screen_text | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  fail "the screen never showed: $text"
}

# wait_change BEFORE [SECONDS]: until the screen differs from BEFORE (a
# screen_text taken earlier); a screen that never changes fails the test.
wait_change() {
  local before="$1" limit="${2:-10}" i
  for ((i = 0; i < limit * 20; i++)); do
    [ "$(screen_text)" != "$before" ] && return 0
    sleep 0.05
  done
  fail "the screen never changed"
}

# send KEY...: tmux key names (Enter, Escape, Up, KP8 ...) or literal text.
send() { tmux -L "$SOCKET" send-keys -t e2e "$@"; }

# wait_exit [SECONDS]: until the program ends; prints its exit code.
wait_exit() {
  local limit="${1:-10}" i
  for ((i = 0; i < limit * 20; i++)); do
    if [ -s "$EXIT_FILE" ]; then cat "$EXIT_FILE"; return 0; fi
    sleep 0.05
  done
  fail "the program did not end"
}

file_size() { stat -c %s "$1"; }

# record KIND FILE [N [FIELD | FIELD=VALUE...]]: the number of records of a
# book file, or the fields of record N read or set by name (books-record,
# tests/tools/books_record.cpp, through the records' own field tables).
record() { "$BUILD/books-record" "$@"; }
