# Shared helpers of the kill-point tests of the built programs: strace stops
# the program (SIGKILL) at one file system call of a step, the next start
# must find the books as before the step or as after it, never a mix, and
# the step done again as a user would must end with the books as after.
# Source it after tmux_lib.sh.
command -v strace >/dev/null || { echo "FAIL: strace is needed (scripts/install-deps installs it)" >&2; exit 1; }

# The calls watched: everything the books' files go through.
TRACED="openat,pwrite64,fsync,rename,unlink,link,fchmod,mkdir"

# state DIR: the books' files and their checksums (not the lock, the
# copies or the kept work).
state() {
  (cd "$1" && find . -type f ! -name .books.lock ! -path './backups/*' ! -path './recovery/*' | sort | xargs -r md5sum)
}

# leftovers DIR: stages and step records a stop left behind.
leftovers() { find "$1" \( -name '*.new' -o -name .books.step \) -print; }

# shows_or_ends TEXT: 0 when the screen shows TEXT, 1 when the program ended.
shows_or_ends() {
  local i
  for ((i = 0; i < 200; i++)); do
    screen_text | grep -qF -- "$1" && return 0
    [ -s "$EXIT_FILE" ] && return 1
    sleep 0.05
  done
  fail "the screen never showed \"$1\" and the program did not end"
}

# kill_points TRACE K: "SYSCALL N" for each watched call of the K-th step in
# the trace (from the making of its step record to its removal), N counting
# the calls of that name from the start of the program, as strace's
# when=N does.
kill_points() {
  awk -v k="$2" '
    $2 ~ /^[a-z0-9_]+\(/ {
      name = $2; sub(/\(.*/, "", name); n[name]++
      if ($0 ~ /\.books\.step", O_WRONLY[|]O_CREAT/ && ++steps == k) inside = 1
      if (inside) print name, n[name]
      if (inside && name == "unlink" && $0 ~ /\.books\.step"/) inside = 0
    }' "$1"
}

# kill_and_start CALL N PROGRAM SCREEN: the script's `fresh` books, its
# `session` stopped by SIGKILL at the N-th CALL, then PROGRAM started again
# on the books until it shows SCREEN, with no stage or step record left.
# Sets FOUND to "before" or "after" for the books it found (a mixed set
# fails), and counts both in found_before and found_after.
kill_and_start() {
  local code left now
  fresh
  session strace -f -o /dev/null -e trace="$1" -e inject="$1:signal=SIGKILL:when=$2"
  code="$(last_exit)"
  [ "$code" = 137 ] || fail "not killed at $1 #$2 (exit code $code)"
  start_program 80 25 "$3" "$books/"
  wait_for "$4"
  left="$(leftovers "$books")"
  [ -z "$left" ] || fail "killed at $1 #$2: left over: $left"
  now="$(state "$books")"
  if [ "$now" = "$before_state" ]; then FOUND=before found_before=$((found_before + 1))
  elif [ "$now" = "$after_state" ]; then FOUND=after found_after=$((found_after + 1))
  else fail "killed at $1 #$2: a mixed set of books"
  fi
}

# last_exit: the exit code of the program run that has ended.
last_exit() {
  local i
  for ((i = 0; i < 200; i++)); do
    if [ -s "$EXIT_FILE" ]; then cat "$EXIT_FILE"; return 0; fi
    sleep 0.05
  done
  fail "the program did not end"
}

# program_pid: the process id of the program running in the terminal (the
# child of the pane's shell).
program_pid() {
  local shell
  shell="$(tmux -L "$SOCKET" display -p -t e2e '#{pane_pid}')"
  pgrep -P "$shell" | head -1
}
