#!/usr/bin/env bash
# The program as the client of a session manager, in a real X session (run it
# through scripts/x11-session.sh): the tests' own session manager orders
# checkpoints, shutdowns and the end; the confirmation box is answered with
# real key strokes. Every wait is bounded.
set -u
manager=$1
program=$2
. "$(dirname "$0")/../support/checks.sh"

# True if no visible window matches within the next second.
no_window() { ! wait_window "$1" 10 >/dev/null; }

# The session manager's answers up to the first that matches the pattern,
# one a line, or all that come within the seconds given (10 by default).
answers_until() {
  local line lines= until=$((SECONDS + ${2:-10}))
  while [ "$SECONDS" -lt "$until" ] && read -r -t "${2:-10}" line <&"${manager_io[0]}"; do
    lines+="$line"$'\n'
    [[ $line =~ $1 ]] && { printf '%s' "$lines"; return; }
  done
  printf '%s' "$lines"
}

order() { echo "$1" >&"${manager_io[1]}"; }

# Closes the orders: the session manager ends, and the program with it.
end_manager() {
  local orders=${manager_io[1]}
  exec {orders}>&-
  wait
}

start() {
  coproc manager_io { exec "$manager" "$program" 2>&1; }
  expect_eq "the program registers and asks not to be restarted" \
    "$(answers_until '^restart-style-hint')" $'registered\nrestart-style-hint 3'
  wait_window '^Form1$' >/dev/null || fail "the window Form1 appears"
  timeout 10 xdotool search --onlyvisible --name '^Form1$' windowactivate --sync >/dev/null 2>&1
}

# Answers the confirmation box with a key.
answer_box() {
  if wait_window '^Confirm$' >/dev/null; then
    timeout 10 xdotool search --onlyvisible --name '^Confirm$' windowactivate --sync >/dev/null 2>&1
    xdotool key --clearmodifiers "$1"
  else
    fail "the confirmation box appears"
  fi
}

still_running() {
  expect_eq "$1: the program runs on" "$(answers_until '^exited' 1)" ""
  wait_window '^Form1$' >/dev/null && pass "$1: the window stays" || fail "$1: the window stays"
}

test_session() {
  start

  order "save checkpoint any"
  expect_eq "a checkpoint is done at once, without a question" \
    "$(answers_until '^save-yourself-done')" $'save-yourself-done success=1'
  no_window '^Confirm$' && pass "a checkpoint shows no box" || fail "a checkpoint shows no box"
  still_running "after a checkpoint"

  order "save shutdown none"
  expect_eq "a shutdown without leave to interact is done without a question" \
    "$(answers_until '^save-yourself-done')" $'save-yourself-done success=1'
  no_window '^Confirm$' && pass "no leave to interact, no box" || fail "no leave to interact, no box"

  order "save shutdown errors"
  expect_eq "a shutdown with leave to interact for errors only is done without a question" \
    "$(answers_until '^save-yourself-done')" $'save-yourself-done success=1'
  no_window '^Confirm$' && pass "leave for errors only, no box" || fail "leave for errors only, no box"
  still_running "after a shutdown with leave for errors only"

  order "save shutdown any"
  answer_box Escape
  expect_eq "Cancel refuses the end of the session" "$(answers_until '^save-yourself-done')" \
    $'interact-request normal\ninteract-done cancel-shutdown=1\nsave-yourself-done success=1'
  still_running "after Cancel"

  order "save shutdown any"
  answer_box Return
  expect_eq "OK agrees to the end of the session" "$(answers_until '^save-yourself-done')" \
    $'interact-request normal\ninteract-done cancel-shutdown=0\nsave-yourself-done success=1'
  no_window '^Confirm$' && pass "the box has gone after OK" || fail "the box has gone after OK"
  wait_window '^Form1$' >/dev/null && pass "after OK the window stays until the end" || fail "after OK the window stays until the end"

  order "die"
  expect_eq "the end of the session ends the program without a question" "$(answers_until '^exited')" \
    $'close-connection\nexited 0'
  end_manager
}

test_end_while_asking() {
  start
  order "save shutdown any"
  wait_window '^Confirm$' >/dev/null || fail "the confirmation box appears"
  order "die"
  local answers
  answers=$(answers_until '^exited')
  expect_eq "the end of the session while the box shows ends the program" "${answers##*$'\n'}" "exited 0"
  no_window '^Confirm$' && pass "the box has gone with the program" || fail "the box has gone with the program"
  end_manager
}

test_unreachable_manager() {
  SESSION_MANAGER=local/nowhere:/nonexistent/socket "$program" &
  local pid=$!
  wait_window '^Form1$' >/dev/null && pass "an unreachable session manager: the program starts" ||
    fail "an unreachable session manager: the program starts"
  kill -TERM "$pid"
  wait "$pid"
  expect_eq "an unreachable session manager: SIGTERM ends it with exit code 0" "$?" 0
}

# Starts the program beside a session manager that does not answer yet, and
# waits until the program waits for the answer. False, with the program
# ended, if the window does not appear: a start that waits for the answer
# would wait as long each time.
start_unanswered() {
  coproc manager_io { exec "$manager" --late "$program" 2>&1; }
  expect_eq "$1: the program asks to connect" "$(answers_until '^connecting')" "connecting"
  if wait_window '^Form1$' >/dev/null; then
    pass "$1: the window appears"
    return
  fi
  fail "$1: the window appears"
  order "signal KILL"
  end_manager
  return 1
}

# A session manager that takes the connection and never answers (hung or
# stopped): the window appears as without one, and each quit signal ends the
# program with exit code 0.
test_silent_manager() {
  local signal answers
  for signal in TERM INT HUP; do
    start_unanswered "a silent session manager" || return
    order "signal $signal"
    answers=$(answers_until '^exited')
    expect_eq "a silent session manager: SIG$signal ends the program with exit code 0" "$answers" "exited 0"
    [ -n "$answers" ] || order "signal KILL"
    end_manager
  done
}

# A session manager that answers only once the window shows: the program
# registers then, and follows the session from there on.
test_late_manager() {
  start_unanswered "a late session manager" || return
  order "answer"
  expect_eq "a late session manager: the program registers once it answers" \
    "$(answers_until '^restart-style-hint')" $'registered\nrestart-style-hint 3'
  order "save shutdown any"
  answer_box Return
  expect_eq "a late session manager: the end of the session asks the question" \
    "$(answers_until '^save-yourself-done')" \
    $'interact-request normal\ninteract-done cancel-shutdown=0\nsave-yourself-done success=1'
  order "die"
  expect_eq "a late session manager: its end ends the program" "$(answers_until '^exited')" \
    $'close-connection\nexited 0'
  end_manager
}

test_session
test_end_while_asking
test_unreachable_manager
test_silent_manager
test_late_manager

finish
