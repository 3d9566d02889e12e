# Sourced by the tests that start spacegame-service on its own. start_service_logged LOG CMD...
# starts CMD in the background with its output in LOG and waits up to 10 s for its "listening
# on" line; it sets $pid and $url, and returns 1 (showing the log) when the service never said it.
start_service_logged() {
  local log=$1
  shift
  # Emptied here, not by the redirection: the background shell may open the log only after the
  # first look below, which would then read a line an earlier start left in it.
  : >"$log"
  "$@" >>"$log" 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    url=$(sed -n 's/^spacegame-service listening on //p' "$log")
    [ -n "$url" ] && return 0
    sleep 0.1
  done
  cat "$log"
  return 1
}
